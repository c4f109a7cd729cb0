// The screen model as text: each cell as its code page 437 glyph, or, on the
// canvas, as the braille character of its 8×8 pixels.
#pragma once

#include <optional>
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

// Shown dim while the program waits for the space bar; at the wait after
// which the program ends, the second.
inline constexpr char kSpaceHint[] = "espaco: continuar";
inline constexpr char kSpaceEndsHint[] = "espaco: terminar";
// Added to it, or shown alone while an answer is typed, where F10 gives up
// what is asked for the menu.
inline constexpr char kF10Hint[] = "F10: menu";
// What the hint row says while the program waits for a key: the space bar's
// hint at its wait, and where F10 leads to the menu, that too; empty where
// there is nothing to say.
std::string hint_text(const console::Screen& screen);
// What follows that hint on a row below the screen: the labels of the
// failing checks the screen shows, joined as a table joins them; empty where
// none fails.
std::string failed_checks_hint(const console::Screen& screen);
// The row of the hint, counted from 0, on a display of `rows` rows: a row
// below the 25 of the screen, else row 25 of the text screen while it is
// blank (the program never writes it), else none.
std::optional<int> space_hint_row(const console::Screen& screen, int rows);

// What a display too small for the screen shows instead, `width` columns by
// `height` rows as it is now: two lines, "\n" between them.
std::string size_notice(int width, int height);

}  // namespace devices
