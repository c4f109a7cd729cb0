// The interactive device on Windows: the 80×25 screen drawn at the top left
// of the console window in light grey on black, and keys read as the
// console's input records. Used when standard input and standard output are
// both the console.
//
// The console takes escape sequences where it can (Windows 10 and later,
// Windows Terminal): the screen is then written as UTF-8 text in the
// console's alternate buffer. Elsewhere the cells are written in place with
// the classic console calls, in a screen buffer of the program's own. The
// canvas shows as braille characters, as in the headless log.
//
// Ctrl-C ends the program at once (exit status 0xC000013A, the console's own
// for Ctrl-C); the console's modes and code pages are given back at every end
// (Ctrl-Break and the closing of the window too), and the last screen is
// then written as text, so it stays visible.
#pragma once

#include <windows.h>

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "devices/device_io.h"
#include "devices/settings.h"

namespace devices {

// What one input record means to the program: keys for the queue (a key held
// down repeats), a change of the window, or Ctrl-C.
struct ConsoleInput {
  std::vector<console::Key> keys;
  bool window_changed = false;
  bool interrupted = false;
};
ConsoleInput decode_input_record(const INPUT_RECORD& record);

// The console as the device uses it: the real one through the console API,
// or in tests one that replays recorded input records and keeps what is
// written.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // The records waiting; with `wait`, blocks (using no CPU) until one is.
  // Throws `console::InputEnded` when the console is gone.
  virtual std::vector<INPUT_RECORD> read_input(bool wait) = 0;
  // The visible window: X columns, Y rows.
  virtual COORD window_size() = 0;
  // Whether the console takes escape sequences: then the screen goes through
  // write_text, else through write_row and place_cursor.
  virtual bool virtual_terminal() = 0;
  virtual void write_text(const std::string& utf8) = 0;
  // The 80 cells of a row of the window, counted from 0.
  virtual void write_row(int row, const std::vector<CHAR_INFO>& cells) = 0;
  // The cursor at a cell of the window, or hidden.
  virtual void place_cursor(std::optional<COORD> cell) = 0;
  // Gives the console back as the program found it and writes the last
  // screen (UTF-8 lines) where the program was started.
  virtual void give_back(const std::string& last_screen) = 0;
  [[noreturn]] virtual void end_process(unsigned status) = 0;
};

class WindowsConsole : public console::Display {
 public:
  // The exit status of a program Ctrl-C ends.
  static constexpr unsigned kInterruptedStatus = 0xC000013A;
  // Light grey on black, the dark grey of the hint for the space bar, and
  // the bright red of the values (and names) of the checks a design fails.
  static constexpr WORD kScreenColours = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  static constexpr WORD kDimColours = FOREGROUND_INTENSITY;
  static constexpr WORD kFailingColours = FOREGROUND_RED | FOREGROUND_INTENSITY;

  // Takes over the console on standard input and output, written as the
  // setting asks. Throws `TerminalUnusable`. Only one may exist at a time.
  static std::unique_ptr<WindowsConsole> open(DeviceSettings::ConsoleWriting writing);
  // On a console of the caller's (the tests').
  explicit WindowsConsole(ConsoleHost& host) : host_(host) {}
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // Draws the screen, then reads one key.
  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override;
  void program_ending(const console::Screen& screen) override;

  // Gives the console back, once (also from the console's control handler).
  void give_back();

 private:
  // How a cell is shown: as the screen, dim (the hint), or as a failing
  // check's value.
  enum class Look { plain, dim, failing };
  // One cell as shown: the character and its look.
  struct Cell {
    char32_t character = U' ';
    Look look = Look::plain;
    bool operator==(const Cell&) const = default;
  };
  // The escape sequence from one look to another, and a look's colours for
  // the classic console calls.
  static std::string look_change(Look from, Look to);
  static WORD colours_of(Look look);
  // The 25 rows of the screen and the row below them.
  static constexpr int kShownRows = console::kRows + 1;
  using Cells = std::array<std::array<Cell, console::kColumns>, kShownRows>;

  explicit WindowsConsole(std::unique_ptr<ConsoleHost> host) : owned_host_(std::move(host)), host_(*owned_host_) {}
  // Draws the screen, or the size notice; with the hint for the space bar.
  void render(const console::Screen& screen, bool space_hint);
  Cells cells_of(const console::Screen& screen, bool space_hint) const;
  void send_text(const Cells& cells, bool repaint, std::optional<COORD> cursor);
  void send_rows(const Cells& cells, bool repaint, std::optional<COORD> cursor);
  bool too_small() const;
  // Ctrl-C: the console given back, the program ends.
  void end_on_interrupt(const console::Screen& screen);

  std::unique_ptr<ConsoleHost> owned_host_;
  ConsoleHost& host_;
  std::mutex giving_back_;  // render and give_back, which the control handler may call
  bool given_back_ = false;
  std::string last_screen_;
  std::deque<INPUT_RECORD> records_;
  std::deque<console::Key> keys_;
  bool drawn_ = false;
  COORD drawn_size_{};
  Cells drawn_cells_{};
};

}  // namespace devices
