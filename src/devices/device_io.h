// What both devices do alike: turn a typed character into a key of the
// console's queue, and write bytes out in full.
#pragma once

#include <cstddef>
#include <optional>

#include "console/screen.h"

namespace devices {

// A line feed or carriage return is Enter, 8 and 127 are Backspace; other
// characters are their code page 437 code (an accented letter without a glyph
// is its unaccented letter). NUL and characters without a code are no key.
std::optional<console::Key> key_of_character(char32_t c);

// Writes all the bytes, going on after interruptions; false when the output
// refuses them.
bool write_all(int fd, const char* data, std::size_t length);

}  // namespace devices
