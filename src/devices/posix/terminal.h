// The interactive terminal: the 80×25 screen drawn at the top left of the
// terminal in light grey on black, and keys read from the keyboard. Used when
// standard input and standard output are both terminals.
//
// In a terminal that shows images (Sixel or the kitty graphics protocol,
// asked at the start or named by the settings) the sketch canvas is
// one image over the 80×25 cells; elsewhere its cells are braille
// characters, as in the headless log.
//
// The terminal is restored when the program ends and on Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT and SIGABRT; the last screen is then printed as text, so it
// stays visible after the terminal leaves its full-screen mode.
#pragma once

#include <memory>
#include <string>

#include "console/screen.h"
#include "devices/device_io.h"
#include "devices/settings.h"

struct screen;  // ncurses's SCREEN

namespace devices {

class Terminal : public console::Display {
 public:
  // Takes over the terminal on standard input and output. A terminal type
  // without a description is driven as a standard xterm-compatible terminal,
  // which is noted on standard error when the program ends. Throws
  // `TerminalUnusable`. Only one may exist at a time.
  static std::unique_ptr<Terminal> open(DeviceSettings::Graphics graphics);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Draws the screen, then reads one key.
  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override;
  void program_ending(const console::Screen& screen) override;

 private:
  enum class Graphics { braille, sixel, kitty };

  explicit Terminal(screen* curses_screen) : curses_screen_(curses_screen) {}
  void find_graphics(DeviceSettings::Graphics setting, bool may_ask_kitty);
  // Draws the screen, or the size notice; with the hint row when asked (the
  // space bar's hint at its wait, F10's where it leads to the menu).
  void render(const console::Screen& screen, bool hint);
  static bool too_small();
  // Whether the screen is shown as an image: the canvas, in a terminal that
  // shows images and is large enough.
  bool as_image(const console::Screen& screen) const;
  // Sends the canvas as an image when it is not already showing as it is.
  void show_image(const console::Screen& screen);
  void remove_image();
  void update_cell_size();
  // An Esc that starts an answer to the queries at the start, come too late.
  bool drop_late_answer();
  void restore();

  screen* curses_screen_;
  bool active_ = true;
  Graphics graphics_ = Graphics::braille;
  int cell_width_ = 0;  // in pixels
  int cell_height_ = 0;
  bool late_answers_ = false;  // the terminal did not answer in time
  bool image_shown_ = false;
  decltype(console::Screen::pixels) shown_pixels_{};
  int shown_width_ = 0;
  int shown_height_ = 0;
};

}  // namespace devices
