// Shared test fixtures: a console over a scripted display, and running the
// built program through its headless screen log.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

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
  ConsoleFixture() : console(display) { console::set_console(&console); }
  ~ConsoleFixture() { console::set_console(nullptr); }
  // Row 1..25 as shown, without trailing blanks.
  std::string row(int r) const;
  // The whole screen as the headless log would write it.
  std::string text() const;

  ScriptedDisplay display;
  console::Console console;
};

// The menu as the headless log shows it, up to the choice's "? " marker.
extern const std::string kMenuScreen;

struct RunResult {
  std::string output;
  int exit_status;
};

// Runs the built program with `input` as its standard input. A sanitizer
// report makes it exit with kSanitizerExitStatus, apart from the fault stop.
RunResult run_program(const std::string& input);
inline constexpr int kSanitizerExitStatus = 86;

// What a shell command writes on its standard output.
std::string output_of(const std::string& command, int* status = nullptr);

// The screens of a headless log (split at the form-feed lines), each without
// its form feed; rows scrolled off stay with the screen they scrolled from.
std::vector<std::string> screens_of(const std::string& log);

// The screen lines of one pass of the material dialogue with these answers,
// each ended by "\n".
std::string material_dialogue_transcript(const std::string& fck, const std::string& steel_class,
                                         const std::string& type);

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

// A fixed sketch as the headless log must show it, built from the drawing's
// own terms rather than by the canvas: axis-parallel segments (both end
// pixels included), circles of radius 10 (rx = 10, ry = 4: the 21 × 9 pixel
// outline of the midpoint ellipse), then the labels (ASCII) over their cells.
// Every other cell shows its pixels as braille, or a blank.
struct Segment {
  int x1, y1, x2, y2;
};
struct Centre {
  int x, y;
};
std::string sketch_screen(const std::vector<Segment>& segments, const std::vector<Centre>& circles_of_radius_10,
                          const std::vector<Label>& labels);

// The four sides of the rectangle outline with corners (x1, y1) and (x2, y2).
std::vector<Segment> box_sides(int x1, int y1, int x2, int y2);

}  // namespace testing_support
