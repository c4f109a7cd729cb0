// Shared test fixtures: a console over a scripted display, and running the
// built program through its headless screen log.
#pragma once

#include <array>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "design_basis/materials.h"
#include "devices/canvas_image.h"

namespace testing_support {

// A display whose keys come from a script and which records what the headless
// log would show: rows scrolled off and each screen before it is cleared.
class ScriptedDisplay : public console::Display {
 public:
  void type(std::string_view keys);  // one key per character; '\n' is Enter
  void press(console::Key key) { keys.push_back(key); }
  std::optional<console::Key> next_key(const console::Screen&, bool wait) override;
  void row_scrolling_off(const console::Screen& screen) override;
  void screen_clearing(const console::Screen& screen) override;

  std::deque<console::Key> keys;
  std::vector<std::string> scrolled_rows;
  std::vector<std::string> cleared_screens;
};

// A console set up as the program's console for the life of the fixture.
struct ConsoleFixture {
  ConsoleFixture() : console(display) {}
  // Row 1..25 as shown, without trailing blanks.
  std::string row(int r) const;
  // The whole screen as the headless log would write it.
  std::string text() const;

  ScriptedDisplay display;
  console::Console console;
};

// Materials as the material dialogue takes them, steel type "a", the working
// values set with the design strengths.
design_basis::Materials materials(int fck, int steel_class);

// The menu as the headless log shows it, up to the choice's "? " marker.
extern const std::string kMenuScreen;

struct RunResult {
  std::string output;
  int exit_status;
};

// Runs the built program with `input` as its standard input and these
// command-line arguments, started without a shell. A sanitizer report makes
// it exit with kSanitizerExitStatus, apart from the fault stop. What it
// writes on standard error goes to `error_output` when one is given.
RunResult run_program(const std::string& input, const std::vector<std::string>& arguments = {},
                      std::string* error_output = nullptr);
inline constexpr int kSanitizerExitStatus = 86;

// The error a file written where a directory stands meets, on every
// system: the finished file cannot take the directory's place.
inline constexpr int kDirectoryInTheWay = EISDIR;

// What the platforms do differently, as each platform's support defines it.
// The device that takes whatever is written to it.
extern const char* const kNullDevice;
// The device that refuses every write as full, empty where there is none.
extern const std::string kFullDevice;
// A directory no file can be made in, whoever runs the test.
extern const std::string kUnwritableDirectory;
// A pipe, as `pipe` makes it, whose reading end is left non-blocking where
// the system has that flag (as whoever starts the program may leave it).
void open_pipe(int fds[2]);

// A command started from its argument vector (no shell line between), as a
// child process of the test: on POSIX by fork and exec, on Windows with a
// command line that the C runtime splits back into the same vector.
struct Command {
  std::vector<std::string> arguments;  // the program (searched on PATH) first
  // Standard input: this text, or the file `input_file` names.
  std::string input;
  std::string input_file;
  bool input_closed = false;
  // Standard output is kept unless it goes to `output_file` or is closed; a
  // reader that keeps only `output_kept` bytes closes its end after them (one
  // that keeps none has gone before the program starts).
  std::string output_file;
  bool output_closed = false;
  std::size_t output_kept = std::string::npos;
  bool errors_with_output = false;  // standard error joins standard output
  std::vector<std::string> environment;  // NAME=value settings added; a NAME alone is removed
  std::filesystem::path directory;       // where it runs; empty: here
  int seconds = 20;                      // then it is killed
};
struct Finished {
  std::string output;
  std::string errors;
  int exit_status = -1;  // -1 when ended by a signal or, on Windows, killed at the time limit
  int signal = 0;        // POSIX only
};
Finished run_command(const Command& command);

// What a command writes on its standard output and error.
std::string output_of(const std::vector<std::string>& arguments, int* exit_status = nullptr);

// A fresh directory under the system's temporary directory for one test,
// removed with all it holds.
struct ScratchDirectory {
  ScratchDirectory();
  ~ScratchDirectory();
  std::filesystem::path path;
};

// The bytes of a file, empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The names in a directory, sorted.
std::vector<std::string> names_in(const std::filesystem::path& directory);

// The screens of a headless log (split at the form-feed lines), each without
// its form feed; rows scrolled off stay with the screen they scrolled from.
std::vector<std::string> screens_of(const std::string& log);

// The screen lines of one pass of the material dialogue with these answers,
// each ended by "\n".
std::string material_dialogue_transcript(const std::string& fck, const std::string& steel_class,
                                         const std::string& type);

// The line after a type letter the material dialogue refuses, before it is
// asked again.
inline const std::string kSteelTypeRefused = "tipo de aco: a ou b (minuscula)\n";

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text);

// The `length` cells of a logged screen from row, column on (one character a
// cell, blanks past the end of a row), as UTF-8.
std::string cells(const std::string& screen, int row, int column, std::size_t length);

// A text written at a row and column of a screen.
struct Label {
  int row, column;
  std::string text;
};

// Each label's text stands in the cells from its row and column.
void expect_labels(const std::string& screen, const std::vector<Label>& labels);

// A sketch canvas as the program must draw it, by the canvas rules in their
// own terms: a line sets, after k steps along its major axis from the end
// with the smaller x, the pixel whose minor offset is k·minor/major rounded
// half up; a circle of radius r is the outline of the ellipse of horizontal
// radius r and vertical radius r·5/12 (rounded, at least 1) chosen by the
// midpoint test, the pixel nearer the true ellipse at each step. A written
// character replaces its cell's pixels and shows unless a pixel is set there
// later, which this canvas does not model (it fails the test instead).
class ExpectedCanvas {
 public:
  ExpectedCanvas();
  void line(int x1, int y1, int x2, int y2);
  void polyline(const std::vector<std::array<int, 2>>& points);
  void box(int x1, int y1, int x2, int y2);
  void circle(int x, int y, int radius);
  void pixel(int x, int y);
  // A text written from a row and column; it must fit on the row.
  void label(int row, int column, const std::string& utf8_text);
  void label(const Label& l) { label(l.row, l.column, l.text); }
  // The screen as the log writes it.
  std::string screen() const;
  // Where a screen of the canvas differs from this one, pixel for pixel
  // outside the written cells and character for character (with the
  // character's glyph) in them; empty when nowhere.
  std::string differences(const console::Screen& screen) const;

 private:
  std::vector<std::vector<bool>> lit_;
  std::vector<std::u32string> characters_;
  std::vector<std::vector<bool>> shows_character_;
};

// The screens of the sketch canvas as they stand when their waits end, in a
// run of the menu in this process with these keys ('\n' is Enter).
std::vector<console::Screen> sketch_screens(const std::string& keys);

// Images read back from what the devices write. A pixel is 1 for white and
// 0 for black; kNotPainted where an image leaves the pixel as it was, and
// kOtherColour where it paints any other colour.
inline constexpr std::uint8_t kNotPainted = 2;
inline constexpr std::uint8_t kOtherColour = 3;

// A PNG file, through libpng (on Windows through the system's decoder);
// `error` says why not, if it cannot be read. The bit depth and colour type
// are those of its header.
inline constexpr int kPngGreyscale = 0;  // the colour type of a greyscale image
struct PngRead {
  devices::Bitmap bitmap;
  int bit_depth = 0;
  int colour_type = -1;
  std::string error;
};
PngRead png_read(const std::string& bytes);
// The grey rows a decoder gives, as pixels: 0 black, 255 white, anything
// else kOtherColour.
devices::Bitmap bitmap_of_grey(int width, int height, const std::vector<std::uint8_t>& grey);

// The first Sixel image in `text`: its size from the raster attributes, the
// pixels from the sixels. `error` says what could not be decoded.
struct SixelRead {
  devices::Bitmap bitmap;
  std::string error;
};
SixelRead sixel_read(const std::string& text);

// The first image the kitty graphics commands in `text` transmit: the keys
// of its first command and the PNG of its joined payload.
struct KittyRead {
  std::string keys;  // "a=T,f=100,..." as sent
  PngRead png;
  std::string error;
};
KittyRead kitty_read(const std::string& text);

// The Sixel images (device control strings ending in 'q' data) in a text.
std::vector<std::string> sixel_images_in(const std::string& text);

// The rows of a CSV text (fields split at the separator, quotes as CSV has
// them; each row ended by a line feed).
std::vector<std::vector<std::string>> csv_rows(const std::string& csv, char separator = ',');

}  // namespace testing_support
