// The screen model as text: each cell as its code page 437 glyph, or, on the
// canvas, as the braille character of its 8×8 pixels.
#pragma once

#include <string>

#include "console/screen.h"

namespace devices {

// Whether a cell shows the character written into it (in text mode always;
// on the canvas unless a pixel was set in it since).
bool shows_glyph(const console::Screen& screen, int row, int column);

// The Unicode character a cell shows.
char32_t cell_character(const console::Screen& screen, int row, int column);

// Row 1..25 as UTF-8, without trailing blanks, appended to `out`.
void append_row_text(std::string& out, const console::Screen& screen, int row);
// The rows as UTF-8 lines, each ended by "\n", without the empty rows at the
// bottom, appended to `out`; nothing when the whole screen is blank.
void append_screen_text(std::string& out, const console::Screen& screen);

// The same as texts of their own.
std::string row_text(const console::Screen& screen, int row);
std::string screen_text(const console::Screen& screen);

}  // namespace devices
