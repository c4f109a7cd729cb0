// What both devices do alike: turn a typed character into a key of the
// console's queue, and write bytes out in full.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/screen.h"

namespace devices {

// A line feed or carriage return is Enter, 8 and 127 are Backspace; other
// characters are their code page 437 code (an accented letter without a glyph
// is its unaccented letter). NUL and characters without a code are no key.
std::optional<console::Key> key_of_character(char32_t c);

// Writes all the bytes, going on after interruptions. Returns 0, or the error
// number of a write the output refused.
int write_all(int fd, const char* data, std::size_t length);

// The screen log cannot be written, or the answers cannot be read: the
// program stops at once, saying why on standard error (nothing when the
// reader of the log has simply gone), with exit status 3.
struct StreamFailure {
  std::string message;  // empty for a reader that has gone
};

}  // namespace devices
