// The calculation memo's pages laid out on A4 sheets as plain data: the
// lines of text on a monospaced grid with their weight and ink, the rules,
// and the sketch's place and pixels. A writer draws the sheets as they stand
// (the PDF writer, memo_pdf.h); nothing here draws, nor measures a font.
//
// Every sheet is headed by what identifies the memo (the work, the engineer
// in charge, the date of the run) and its number of the memo's whole count.
// A memo of elements opens with a summary of them all. A page shows its
// heading (the module's code and title, the element), the answers, how an element that was not designed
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
  // Where the sheet's number goes (number_sheet): its baseline, and the
  // grid's right end, where it ends.
  double number_baseline = 0, number_right = 0;
};

// What heads every sheet: the work and the engineer in charge as given
// (UTF-8; either may be empty) and the date of the run (console characters,
// "04/01/2027"; empty for none).
struct MemoHeading {
  std::string obra, responsavel;
  std::string date;
};

// The sheets of one page, each headed. A line longer than the grid breaks at its last blank that fits. The
// sketch is as wide as the grid, or smaller where the texts leave less room
// on the sheet, down to half as wide; a page that does not fit one sheet
// even so goes on over further sheets, each headed as the page's
// continuation.
std::vector<MemoSheet> memo_sheets(const console::DesignPage& page, const MemoHeading& heading, const MemoFont& font);

// An element of the memo as its summary lists it.
struct SummaryRow {
  int number = 0;                    // the batch's line, or the design's number in the run
  std::string code;                  // console characters, as the rest but the name
  std::string name;                  // UTF-8, as typed
  std::string estado, verificacao;   // "ok", "nao atendida"; no verificacao where not designed
  std::string governing_check, governing_utilisation;
  int sheet = 0;                     // the first sheet of its page in the memo, 0 for none
};
SummaryRow summary_row_of(const console::DesignPage& page);

// The summary's sheets: a table of the elements in their order, those that
// fail a check red; for a batch, the totals of its rows. A row keeps to the
// grid's 80 columns: a long name, then a long governing check, is cut to the
// room left.
std::vector<MemoSheet> summary_sheets(const std::vector<SummaryRow>& rows, bool batch, const MemoHeading& heading,
                                      const MemoFont& font);

// Writes the sheet's number of the memo's count in its heading.
void number_sheet(MemoSheet& sheet, int number, int count, const MemoFont& font);

// The one page of a memo that holds no design, which says so.
console::DesignPage no_design_page();

}  // namespace devices
