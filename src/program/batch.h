// Batch design: a file of elements in, a table of designs per module and a
// summary of every row out.
//
// The file is CSV as spreadsheets write it (see csv_file.h): the first row a
// header, comma- or semicolon-separated, UTF-8 or Windows-1252. Each row
// names its module in the column `item` (the menu item or the module code)
// and gives the module's answers in columns named as the modules name them.
// Every row runs the module's own pieces: the answers, read as they would be
// typed and checked by the entry rule as the dialogue checks them, the
// design, its checks, and the quantities of its report as the screen shows
// them. Nothing is drawn and nothing is asked. Rows are designed and written
// as they are read, so a file of any length takes the same memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "program/design_pages.h"

namespace program {

// What the batch takes from the devices: how its files meet the console's
// characters (code page 437), and the sketch as an image.
struct BatchDevices {
  // The keys a field types, one character each (Enter as 13, Backspace as 8).
  std::string (*keys_typed_by)(std::string_view utf8);
  // Console characters as UTF-8 text.
  std::string (*utf8_of)(std::string_view characters);
  // A file's Windows-1252 text as UTF-8.
  std::string (*utf8_of_windows_1252)(std::string_view text);
  // A sketch screen as the bytes of a PNG file; empty when it cannot be made.
  std::string (*sketch_png)(const console::Screen& screen);
};

// The summary table's file, beside the modules' tables "<code>.csv".
inline constexpr char kSummaryFile[] = "resumo.csv";

// `fundacoes --batch FILE --out DIR [--sketches DIR2]`: reads FILE ("-" for
// standard input) and writes DIR/<code>.csv for each module its rows use,
// DIR/resumo.csv, and DIR2/<code>-<nome>.png for each design (each directory
// made if it does not exist); a module table of an earlier run that this
// run has no rows for is removed. Returns the exit status: 0 when all is
// written; 2 when FILE cannot be read, is malformed (each faulty line
// reported on standard error, nothing written) or a directory cannot be
// made; 3 when a file cannot be written or removed.
// With pages, each row of the file makes a page of the calculation memo, in
// the file's order: a designed row its report, sketch and checks, any other
// its answers and how it ended.
int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& devices, const DesignPages* pages = nullptr);

}  // namespace program
