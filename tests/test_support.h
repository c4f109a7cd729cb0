// Shared test fixtures: a console over a scripted display, and running the
// built program through its headless screen log.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "shell/console.h"

namespace testing_support {

// A display whose keys come from a script and which records what the headless
// log would show: rows scrolled off and each screen before it is cleared.
class ScriptedDisplay : public shell::Display {
 public:
  void type(std::string_view keys);  // one key per character; '\n' is Enter
  void press(shell::Key key) { keys.push_back(key); }
  std::optional<shell::Key> next_key(const shell::Screen&, bool wait) override;
  void row_scrolling_off(const shell::Screen& screen) override;
  void screen_clearing(const shell::Screen& screen) override;

  std::deque<shell::Key> keys;
  std::vector<std::string> scrolled_rows;
  std::vector<std::string> cleared_screens;
};

// A console set up as the program's console for the life of the fixture.
struct ConsoleFixture {
  ConsoleFixture() : console(display) { shell::set_console(&console); }
  ~ConsoleFixture() { shell::set_console(nullptr); }
  // Row 1..25 as shown, without trailing blanks.
  std::string row(int r) const;
  // The whole screen as the headless log would write it.
  std::string text() const;

  ScriptedDisplay display;
  shell::Console console;
};

struct RunResult {
  std::string output;
  int exit_status;
};

// Runs the built program with `input` as its standard input.
RunResult run_program(const std::string& input);

// The screens of a headless log (split at the form-feed lines), each without
// its form feed; rows scrolled off stay with the screen they scrolled from.
std::vector<std::string> screens_of(const std::string& log);

// The screen lines of one pass of the material dialogue with these answers,
// each ended by "\n".
std::string material_dialogue_transcript(const std::string& fck, const std::string& steel_class,
                                         const std::string& type);

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace testing_support
