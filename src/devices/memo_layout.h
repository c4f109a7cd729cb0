// The calculation memo's pages laid out on A4 sheets as plain data: the
// lines of text on a monospaced grid with their weight and ink, the rules,
// and the sketch's place and pixels. A writer draws the sheets as they stand
// (the PDF writer, memo_pdf.h); nothing here draws, nor measures a font.
//
// A page shows its heading (the module's code and title, the element, the
// date of the run), the answers, how an element that was not designed
// ended, the report row for row as its screen prints it, the sketch, and the
// checks with their values and references, the failing ones in red.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/design_page.h"
#include "console/screen.h"

namespace devices {

// A4, in points.
inline constexpr double kSheetWidth = 595.2756;
inline constexpr double kSheetHeight = 841.8898;

// The text of every page is one grid of 80 columns, as on the screen, in one
// size (points) of the monospaced font, so that a text extraction at the
// grid's pitch (pdftotext -layout -fixed) gives back each line as it stands.
inline constexpr char kMemoFontFamily[] = "DejaVu Sans Mono";
inline constexpr double kMemoFontSize = 9;

// What the layout needs of that font, per point of its size: the advance of
// every character, and its height above and below the baseline.
struct MemoFont {
  double advance = 0;
  double ascent = 0;
  double descent = 0;
};

// A colour of ink, each part from 0 to 1.
struct Ink {
  double red = 0, green = 0, blue = 0;
  bool operator==(const Ink&) const = default;
};
inline constexpr Ink kBlackInk{};
inline constexpr Ink kFailedCheckInk{0.8, 0, 0};

// A line of text from its left end on its baseline, in points from the
// sheet's top left corner.
struct MemoText {
  std::string text;  // UTF-8
  double x = 0, baseline = 0;
  bool bold = false;
  Ink ink = kBlackInk;
};

// A black line across the grid, this wide.
struct MemoRule {
  double x1 = 0, x2 = 0, y = 0;
};
inline constexpr double kRuleWidth = 0.5;

// The sketch: its rectangle, 4:3 like the display the canvas was made for,
// which the canvas fills, each of its lit pixels inked and the rest paper.
struct MemoSketch {
  double x = 0, y = 0, width = 0, height = 0;
  console::Screen canvas;
};

struct MemoSheet {
  std::vector<MemoText> texts;
  std::vector<MemoRule> rules;
  std::optional<MemoSketch> sketch;
};

// The sheets of one page, in the date of the run (none on a page without
// one). A line longer than the grid breaks at its last blank that fits. The
// sketch is as wide as the grid, or smaller where the texts leave less room
// on the sheet, down to half as wide; a page that does not fit one sheet
// even so goes on over further sheets, each headed as the page's
// continuation.
std::vector<MemoSheet> memo_sheets(const console::DesignPage& page, std::string_view date, const MemoFont& font);

// The one page of a memo that holds no design, which says so.
console::DesignPage no_design_page();

// Each sheet's number in the memo, in the regular weight of this size,
// centred on this baseline.
std::string memo_footer(int sheet_number);
inline constexpr double kFooterSize = 7;
inline constexpr double kFooterBaseline = kSheetHeight - 28.3;

}  // namespace devices
