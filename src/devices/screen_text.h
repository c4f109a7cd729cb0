// The screen model as text: each cell as its code page 437 glyph, or, on the
// canvas, as the braille character of its 8×8 pixels.
#pragma once

#include <string>

#include "console/screen.h"

namespace devices {

// The Unicode character a cell shows.
char32_t cell_character(const console::Screen& screen, int row, int column);
// Row 1..25 as UTF-8, without trailing blanks.
std::string row_text(const console::Screen& screen, int row);
// The rows as UTF-8 lines, each ended by "\n", without the empty rows at the
// bottom; empty when the whole screen is blank.
std::string screen_text(const console::Screen& screen);

}  // namespace devices
