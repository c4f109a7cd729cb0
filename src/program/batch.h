// Batch design: a table of elements in, a table of designs per module out.
//
// The file is CSV (comma-separated, first row a header, quoted fields as
// usual, UTF-8). Each row names its module in the column `item` (the menu
// item or the module code) and gives the module's answers in columns named as
// the modules name them. Every row runs the module's own pieces: the answers,
// read as they would be typed and checked by the entry rule as the dialogue
// checks them, the design, and the quantities of its report as the screen
// shows them. Nothing is drawn and nothing is asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {
struct Screen;
}

namespace program {

// What the batch takes from the devices: how its files meet the console's
// characters (code page 437), and the sketch as an image.
struct BatchDevices {
  // The keys a field types, one character each (Enter as 13, Backspace as 8).
  std::string (*keys_typed_by)(std::string_view utf8);
  // Console characters as UTF-8 text.
  std::string (*utf8_of)(std::string_view characters);
  // A sketch screen as the bytes of a PNG file; empty when it cannot be made.
  std::string (*sketch_png)(const console::Screen& screen);
};

// A line that makes the file malformed, and why.
struct BatchFault {
  int line;
  std::string message;
};

struct BatchFile {
  std::string name;  // "KEP2.csv"
  std::string text;
};

struct BatchResult {
  std::vector<BatchFault> faults;  // the file is malformed: nothing is designed
  std::vector<BatchFile> tables;   // one per module the rows use, in the menu's order
  std::vector<BatchFile> sketches;  // with sketches: one PNG file per design, in input order
};

// Designs every row of the file; with sketches, draws each design's sketch
// too, named "<code>-<nome>.png" (the name with every character but ASCII
// letters, digits, '-', '_' and '.' as '_', and numbered from "-2" on when
// repeated).
BatchResult design_batch(std::string_view csv, const BatchDevices& devices, bool with_sketches = false);

// `fundacoes --batch FILE --out DIR [--sketches DIR2]`: reads FILE ("-" for
// standard input), writes DIR/<code>.csv and DIR2/<code>-<nome>.png (each
// directory made if it does not exist) and returns the exit status: 0 when
// all is written; 2 when FILE cannot be read, is malformed (each faulty line
// reported on standard error, nothing written) or a directory cannot be made;
// 3 when a file cannot be written.
int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& devices);

}  // namespace program
