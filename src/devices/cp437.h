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
// An accented Latin letter's letter without the accent (ç: c, ã: a).
std::optional<char> unaccented(char32_t c);
void append_utf8(std::string& out, char32_t c);
// Character codes as the UTF-8 text of their glyphs, or of the characters
// typed for them where given (console::TypedText).
std::string utf8_of(std::string_view codes, std::u32string_view typed = {});
// The same characters in ASCII: ASCII as it stands, each other letter without
// its accent, any other character '?'.
std::string unaccented_of(std::string_view codes, std::u32string_view typed);
// Windows-1252 text as UTF-8 (the five bytes the code page leaves undefined
// as the control characters of the same codes).
std::string utf8_of_windows_1252(std::string_view text);

}  // namespace devices
