// The interactive terminal: the 80×25 screen drawn at the top left of the
// terminal in light grey on black, and keys read from the keyboard. Used when
// standard input and standard output are both terminals.
//
// The terminal is restored when the program ends and on Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT and SIGABRT; the last screen is then printed as text, so it
// stays visible after the terminal leaves its full-screen mode.
#pragma once

#include <memory>
#include <string>

#include "console/screen.h"

namespace devices {

// The terminal cannot be driven: its description lacks cursor addressing, or
// no description can be found at all. The program says why on standard error
// and ends with exit status 2, before anything is drawn.
struct TerminalUnusable {
  std::string message;
};

class Terminal : public console::Display {
 public:
  // Takes over the terminal on standard input and output. A terminal type
  // without a description is driven as a standard xterm-compatible terminal,
  // which is noted on standard error when the program ends. Throws
  // `TerminalUnusable`. Only one may exist at a time.
  static std::unique_ptr<Terminal> open();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Draws the screen, then reads one key.
  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override;
  void program_ending(const console::Screen& screen) override;

 private:
  Terminal() = default;
  // Draws the screen, or the size notice; with the hint for the space bar.
  void render(const console::Screen& screen, bool space_hint);
  static bool too_small();
  void restore();

  bool active_ = true;
};

}  // namespace devices
