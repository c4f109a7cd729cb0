// Code page 437 on a Unicode device, and the Windows-1252 text of files
// read as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devices {

// The glyph of a character code (controls as their pictures, 0 as a blank).
char32_t unicode_of(std::uint8_t code);
// The code a typed character gives: ASCII as it is, a code page glyph as its
// code, an accented letter without a glyph as its unaccented letter.
std::optional<std::uint8_t> cp437_of(char32_t c);
void append_utf8(std::string& out, char32_t c);
// Character codes as the UTF-8 text of their glyphs.
std::string utf8_of(std::string_view codes);
// Windows-1252 text as UTF-8 (the five bytes the code page leaves undefined
// as the control characters of the same codes).
std::string utf8_of_windows_1252(std::string_view text);

}  // namespace devices
