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

#include <string>
#include <string_view>
#include <vector>

namespace program {

// How the batch's files meet the console's characters (code page 437); the
// devices know both.
struct BatchText {
  // The keys a field types, one character each (Enter as 13, Backspace as 8).
  std::string (*keys_typed_by)(std::string_view utf8);
  // Console characters as UTF-8 text.
  std::string (*utf8_of)(std::string_view characters);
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
  std::vector<BatchFile> files;    // one per module the rows use, in the menu's order
};

// Designs every row of the file.
BatchResult design_batch(std::string_view csv, const BatchText& text);

// `fundacoes --batch FILE --out DIR`: reads FILE ("-" for standard input),
// writes DIR/<code>.csv (the directory made if it does not exist) and returns
// the exit status: 0 when the tables are written; 2 when FILE cannot be read,
// is malformed (each faulty line reported on standard error, nothing
// written) or DIR cannot be made; 3 when a table cannot be written.
int run_batch(const std::string& file, const std::string& directory, const BatchText& text);

}  // namespace program
