#include "devices/posix/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>  // tputs
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/canvas_image.h"
#include "devices/device_io.h"
#include "devices/kitty_image.h"
#include "devices/posix/graphics_probe.h"
#include "devices/screen_text.h"
#include "devices/sixel_image.h"

namespace devices {
namespace {

constexpr int kEscapeDelayMs = 25;
constexpr int kNeededColumns = console::kColumns;
// Row 25 of the text screen is never written, so 24 rows show all of it.
constexpr int kNeededRows = console::kTextRows;
// The colour pair of the values of failing checks: bold red on black.
constexpr short kFailingPair = 1;

// How long the terminal has to say whether it shows images. Every terminal
// answers the device attributes, and that answer ends the wait, so only one
// that answers nothing waits it all; a slow link or a loaded machine can
// take a good part of a second to answer.
constexpr std::chrono::milliseconds kProbeTime{1000};
// The cell size when the terminal tells none: the cell of the first
// terminals that showed Sixel images.
constexpr int kDefaultCellWidth = 10;
constexpr int kDefaultCellHeight = 20;
// The id of the canvas image in the kitty graphics protocol.
constexpr int kKittyImageId = 6413;

// Keys without a character: ncurses key code → PC scan code.
struct ScanCodeOf {
  int curses_key;
  std::uint8_t scan_code;
};
constexpr ScanCodeOf kScanCodes[] = {
    {KEY_HOME, 71},   {KEY_UP, 72},      {KEY_PPAGE, 73},   {KEY_LEFT, 75},    {KEY_RIGHT, 77},
    {KEY_END, 79},    {KEY_DOWN, 80},    {KEY_NPAGE, 81},   {KEY_IC, 82},      {KEY_DC, 83},
    // The keypad's corner and centre keys, where the terminal tells them apart.
    {KEY_A1, 71},     {KEY_A3, 73},      {KEY_B2, 76},      {KEY_C1, 79},      {KEY_C3, 81},
    // Home and End of terminals that send them as the Find and Select keys.
    {KEY_FIND, 71},   {KEY_SELECT, 79},
    {KEY_F(1), 59},   {KEY_F(2), 60},    {KEY_F(3), 61},    {KEY_F(4), 62},    {KEY_F(5), 63},
    {KEY_F(6), 64},   {KEY_F(7), 65},    {KEY_F(8), 66},    {KEY_F(9), 67},    {KEY_F(10), 68},
    {KEY_F(11), 133}, {KEY_F(12), 134},
};

// What gives the terminal back, at the program's end or from a signal
// handler: the mode the shell left it in, the control sequences that end the
// full-screen mode, the screen as last drawn and the note for standard
// error. The handler reaches it at file scope; only one terminal exists.
struct RestoreState {
  volatile std::sig_atomic_t taken = 0;
  termios shell_mode{};
  std::string sequence;
  bool has_alternate_screen = false;
  // The line for standard error after the program ends, when the terminal is
  // driven by a description other than its own.
  std::string ending_note;
  // 25 rows of 80 cells of up to 3 UTF-8 bytes, and their line ends.
  char last_screen[console::kRows * (console::kColumns * 3 + 1)]{};
  volatile std::sig_atomic_t last_screen_length = 0;

  void remember(const console::Screen& screen) {
    const std::string text = screen_text(screen);
    last_screen_length = 0;
    const std::size_t length = std::min(text.size(), sizeof last_screen);
    std::memcpy(last_screen, text.data(), length);
    last_screen_length = static_cast<std::sig_atomic_t>(length);
  }

  // After the full-screen mode has ended: the last screen, where the mode
  // had a screen of its own that took it away, and the note.
  void write_after_the_screen() const {
    if (has_alternate_screen) write_all(STDOUT_FILENO, last_screen, static_cast<std::size_t>(last_screen_length));
    write_all(STDERR_FILENO, ending_note.data(), ending_note.size());
  }

  // What endwin does, in async-signal-safe calls only: the sequences and the
  // shell's mode.
  void give_back_from_a_signal() const {
    write_all(STDOUT_FILENO, sequence.data(), sequence.size());
    tcsetattr(STDOUT_FILENO, TCSANOW, &shell_mode);
    write_after_the_screen();
  }
};
RestoreState restore_state;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

extern "C" void give_back_terminal_and_end(int signal_number) {
  if (restore_state.taken) {
    restore_state.taken = 0;
    restore_state.give_back_from_a_signal();
  }
  // The handler was reset on entry, so the signal ends the program as usual.
  std::raise(signal_number);
}

void set_ending_signal_handler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaction(s, &action, nullptr);
}

// A string capability of the terminal, nothing if it has none.
const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) || s == nullptr || *s == '\0' ? nullptr : s;
}

// What endwin sends, as one string a signal handler can write.
std::string terminal_restore_sequence() {
  // tputs hands each byte to a plain function.
  static std::string* collecting = nullptr;
  const auto collect = [](int ch) {
    collecting->push_back(static_cast<char>(ch));
    return ch;
  };
  std::string sequence;
  collecting = &sequence;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (const char* s = capability(name)) tputs(s, 1, collect);
  }
  collecting = nullptr;
  return sequence;
}

std::optional<console::Key> key_of_code(wint_t code) {
  if (code == KEY_BACKSPACE) return console::Key{console::kBackspace, 0};
  if (code == KEY_ENTER) return console::Key{console::kEnter, 0};
  for (const auto& entry : kScanCodes) {
    if (entry.curses_key == static_cast<int>(code)) return console::Key{0, entry.scan_code};
  }
  return std::nullopt;
}

bool uses_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Standard descriptions nearly every terminal emulator answers to, best first.
constexpr const char* kStandardDescriptions[] = {"xterm-256color", "xterm", "ansi", "vt100"};

const char kPipeAdvice[] = "sem terminal, envie as respostas por um pipe e leia o registro de telas"
                           " (fundacoes < respostas.txt)";

enum class Loading { loaded, unknown, cannot_position };

// Whether the terminfo database has a description of that name that
// positions the cursor. A generic description ("unknown") is no description.
Loading load(const char* name) {
  int error = 0;
  if (setupterm(name, STDOUT_FILENO, &error) != OK) return error == 1 ? Loading::cannot_position : Loading::unknown;
  const bool positions = capability("cup") != nullptr;
  del_curterm(cur_term);
  return positions ? Loading::loaded : Loading::cannot_position;
}

// What the environment says of the terminal: the type it names and whether
// tmux stands between. Read once, as the terminal is taken. These describe
// the terminal rather than set the program, as do the variables ncurses
// reads for itself (TERMINFO, LINES, ...), so they stay with the terminal.
struct TerminalType {
  std::string name;  // TERM; empty where it is not set
  bool in_tmux = false;
};

TerminalType terminal_type() {
  const char* term = std::getenv("TERM");
  return {term == nullptr ? "" : term, std::getenv("TMUX") != nullptr};
}

// The description the terminal is driven by: its own, or else the first
// standard one the database holds; the note says which was used and why.
struct Description {
  std::string name;
  std::string note;
};

Description choose_description(const TerminalType& type) {
  const std::string& term = type.name;
  const bool named = !term.empty();
  const std::string shown = named ? "TERM=" + term : "TERM nao esta definido";
  if (named) {
    switch (load(term.c_str())) {
      case Loading::loaded:
        return {term, ""};
      case Loading::cannot_position:
        throw TerminalUnusable{"fundacoes: este terminal (" + shown +
                               ") nao posiciona o cursor, e o programa precisa de um terminal que o faca; " +
                               kPipeAdvice};
      case Loading::unknown:
        break;
    }
  }
  for (const char* name : kStandardDescriptions) {
    if (load(name) == Loading::loaded) {
      const std::string why = named ? "o terminal " + shown + " e desconhecido" : shown;
      return {name, "fundacoes: " + why + "; foi usada a descricao padrao " + name + "\n"};
    }
  }
  throw TerminalUnusable{"fundacoes: nao ha descricao para este terminal (" + shown +
                         ") nem uma descricao padrao (xterm); " + kPipeAdvice};
}

// Bytes typed while the terminal answered, as the keyboard queue would have
// read them: the key sequences of the terminal description as their key
// codes, every other byte as it is. Keys put back in the queue are not read
// again as sequences.
std::vector<int> keys_of_bytes(const std::string& bytes) {
  std::vector<int> keys;
  for (std::size_t at = 0; at < bytes.size();) {
    int code = 0;
    std::size_t length = 0;
    // The first whole sequence: ncurses also gives a key's code for the
    // key followed by anything.
    for (std::size_t n = 1; at + n <= bytes.size() && bytes[at + n - 1] != '\0'; ++n) {
      const int defined = key_defined(bytes.substr(at, n).c_str());
      if (defined == 0) break;  // no key starts so
      if (defined > 0) {
        code = defined;
        length = n;
        break;
      }
    }
    if (length > 0) {
      keys.push_back(code);
      at += length;
    } else {
      keys.push_back(static_cast<unsigned char>(bytes[at++]));
    }
  }
  return keys;
}

// Whether the kitty graphics query may be sent: tmux and screen take it for
// a window title and answer for themselves, and the Linux console prints it.
bool may_ask_kitty(const TerminalType& type) {
  const std::string& name = type.name;
  return !type.in_tmux && !name.starts_with("screen") && !name.starts_with("tmux") && !name.starts_with("linux");
}

// Ctrl-S and Ctrl-Q reach the program as keys instead of stopping and
// starting the output; ncurses keeps this as the program's mode.
void turn_flow_control_off() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();
}

}  // namespace

std::unique_ptr<Terminal> Terminal::open(DeviceSettings::Graphics graphics) {
  // The screen is shown in UTF-8, as in the headless log, whatever the
  // character set of the user's settings.
  std::setlocale(LC_CTYPE, "");
  if (!uses_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  const TerminalType type = terminal_type();
  Description description = choose_description(type);
  if (tcgetattr(STDOUT_FILENO, &restore_state.shell_mode) != 0) {
    throw TerminalUnusable{std::string("fundacoes: o terminal nao responde (") + std::strerror(errno) + ")"};
  }
  SCREEN* const curses_screen = newterm(description.name.c_str(), stdout, stdin);
  if (curses_screen == nullptr) {
    throw TerminalUnusable{"fundacoes: o terminal nao pode ser usado com a descricao " + description.name + "; " +
                           kPipeAdvice};
  }
  set_term(curses_screen);
  cbreak();  // Ctrl-C still raises SIGINT
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) {
    start_color();
    // Light grey on black are the screen's own colours (pair 0), set once and
    // kept, so a light terminal theme stays readable and no cell needs its
    // colours sent again.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    init_pair(kFailingPair, COLOR_RED, COLOR_BLACK);
  }

  turn_flow_control_off();

  restore_state.ending_note = std::move(description.note);
  restore_state.sequence = terminal_restore_sequence();
  restore_state.has_alternate_screen = capability("rmcup") != nullptr;
  restore_state.last_screen_length = 0;
  restore_state.taken = 1;
  set_ending_signal_handler(give_back_terminal_and_end);

  std::unique_ptr<Terminal> terminal(new Terminal(curses_screen));
  terminal->find_graphics(graphics, may_ask_kitty(type));
  if (terminal->graphics_ == Graphics::kitty) {
    // A kitty image outlives the full-screen mode unless removed. The
    // sequence changes while no ending signal can read it.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int s : kEndingSignals) sigaddset(&ending, s);
    sigprocmask(SIG_BLOCK, &ending, &before);
    restore_state.sequence.insert(0, kitty_removal(kKittyImageId));
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
  return terminal;
}

// A setting of braille, sixel or kitty settles it; otherwise the terminal is
// asked. The keys typed while it answers go to the keyboard queue as typed.
void Terminal::find_graphics(DeviceSettings::Graphics setting, bool may_ask_kitty) {
  using Setting = DeviceSettings::Graphics;
  if (setting == Setting::braille) return;
  const bool forced = setting == Setting::sixel || setting == Setting::kitty;
  const ProbeAnswers answers = probe_terminal(STDIN_FILENO, STDOUT_FILENO, !forced && may_ask_kitty, kProbeTime);
  if (forced) {
    graphics_ = setting == Setting::sixel ? Graphics::sixel : Graphics::kitty;
  } else if (answers.kitty) {
    graphics_ = Graphics::kitty;
  } else if (answers.sixel) {
    graphics_ = Graphics::sixel;
  }
  late_answers_ = !answers.answered;
  cell_width_ = answers.cell_width > 0 ? answers.cell_width : kDefaultCellWidth;
  cell_height_ = answers.cell_height > 0 ? answers.cell_height : kDefaultCellHeight;
  update_cell_size();
  // The keyboard queue gives back what was pushed last first.
  const std::vector<int> keys = keys_of_bytes(answers.keys);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) ungetch(*key);
}

// The window size in pixels, where the terminal tells it, gives the cell size.
void Terminal::update_cell_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_xpixel == 0 || size.ws_ypixel == 0 ||
      size.ws_col == 0 || size.ws_row == 0) {
    return;
  }
  cell_width_ = std::max(1, size.ws_xpixel / size.ws_col);
  cell_height_ = std::max(1, size.ws_ypixel / size.ws_row);
}

Terminal::~Terminal() { restore(); }

void Terminal::restore() {
  if (!active_) return;
  active_ = false;
  remove_image();
  restore_state.taken = 0;
  set_ending_signal_handler(SIG_DFL);
  endwin();
  delscreen(curses_screen_);
  curses_screen_ = nullptr;
  restore_state.write_after_the_screen();
}

void Terminal::program_ending(const console::Screen& screen) {
  restore_state.remember(screen);
  if (image_shown_ && graphics_ == Graphics::sixel && !restore_state.has_alternate_screen) {
    // The screen stays as it is drawn: as characters, without the image.
    remove_image();
    graphics_ = Graphics::braille;
    render(screen, false);
  }
  restore();
}

bool Terminal::too_small() { return COLS < kNeededColumns || LINES < kNeededRows; }

namespace {

// The highlight of the value of a failing check: bold red where the terminal
// has colours, standout where it has none.
struct Highlight {
  attr_t attributes;
  short pair;
};

Highlight failing_highlight() { return has_colors() ? Highlight{A_BOLD, kFailingPair} : Highlight{A_STANDOUT, 0}; }

}  // namespace

bool Terminal::as_image(const console::Screen& screen) const {
  return graphics_ != Graphics::braille && screen.mode == console::Mode::graphics && !too_small();
}

void Terminal::render(const console::Screen& screen, bool hint) {
  restore_state.remember(screen);
  if (image_shown_ && !as_image(screen)) remove_image();
  erase();
  if (too_small()) {
    const std::string notice = size_notice(COLS, LINES);
    mvaddstr(0, 0, notice.c_str());
    curs_set(0);
    refresh();
    return;
  }
  // The whole area is written each time; ncurses sends only the cells that
  // differ from what the terminal shows.
  // Under the image the cells are blank.
  const int rows = std::min(LINES, console::kRows);
  const bool blank = as_image(screen);
  const Highlight highlight = failing_highlight();
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c) {
      const wchar_t text[] = {blank ? L' ' : static_cast<wchar_t>(cell_character(screen, r, c)), L'\0'};
      const bool failing = !blank && screen.failing[r - 1][c - 1] && shows_glyph(screen, r, c);
      cchar_t cell;
      setcchar(&cell, text, failing ? highlight.attributes : A_NORMAL, failing ? highlight.pair : 0, nullptr);
      mvadd_wch(r - 1, c - 1, &cell);
    }
  }
  if (hint) {
    const auto row = space_hint_row(screen, LINES);
    const std::string text = hint_text(screen);
    if (row && !text.empty()) {
      attr_set(A_DIM, 0, nullptr);
      mvaddstr(*row, 0, text.c_str());
      if (*row >= console::kRows && !screen.failed_checks.empty()) {
        // As much as the row holds.
        const std::string checks = failed_checks_hint(screen);
        attr_set(highlight.attributes, highlight.pair, nullptr);
        addnstr(checks.c_str(), std::max(0, COLS - static_cast<int>(text.size())));
      }
      attr_set(A_NORMAL, 0, nullptr);
    }
  }
  if (screen.typing) {
    curs_set(1);
    // After column 80 of row 24 the cursor waits at column 81: show it on 80.
    move(std::min(screen.row, rows) - 1, std::min(screen.column, console::kColumns) - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

std::optional<console::Key> Terminal::next_key(const console::Screen& screen, bool wait) {
  // Away from the answer line the program reads keys only in the wait for
  // the space bar.
  const bool space_wait = !screen.typing;
  render(screen, true);
  if (wait) show_image(screen);
  timeout(wait ? -1 : 0);
  for (;;) {
    wint_t c = 0;
    errno = 0;
    const int kind = get_wch(&c);
    if (kind == ERR) {
      if (!wait) return std::nullopt;
      if (errno == EINTR) continue;
      throw console::InputEnded{};  // the terminal has gone
    }
    if (kind == KEY_CODE_YES && c == KEY_RESIZE) {
      remove_image();
      update_cell_size();
      clearok(curscr, TRUE);
      render(screen, true);
      if (wait) show_image(screen);
      continue;
    }
    if (kind == OK && c == console::kEscape && late_answers_) {
      const bool dropped = drop_late_answer();
      timeout(wait ? -1 : 0);
      if (dropped) continue;
    }
    // Nothing acts on a screen the user cannot see: keys typed while the
    // size notice shows are dropped, as are keys the console has no use for.
    if (too_small()) continue;
    const auto key = kind == KEY_CODE_YES ? key_of_code(c) : key_of_character(static_cast<char32_t>(c));
    if (!key) continue;
    if (space_wait && (key->character == ' ' || (screen.f10_back_to_menu && key->scan_code == console::kScanF10))) {
      render(screen, false);  // the wait ends: the hint goes
    }
    return key;
  }
}

// The image is sent only when it would show something else than the one
// showing: a changed canvas, another cell size, or none showing.
void Terminal::show_image(const console::Screen& screen) {
  if (!as_image(screen)) return;
  const int rows = std::min(LINES, console::kRows);
  const int width = console::kColumns * cell_width_;
  const int height = rows * cell_height_;
  if (image_shown_ && shown_pixels_ == screen.pixels && shown_width_ == width && shown_height_ == height) return;
  // The values of failing checks written over the sketch red, as in text.
  const Bitmap image = canvas_image(screen, width, height, true);
  std::string out = "\x1b[1;1H";
  if (graphics_ == Graphics::kitty) {
    if (image_shown_) out.insert(0, kitty_removal(kKittyImageId));
    out += kitty_image(image, kKittyImageId, console::kColumns, rows);
  } else {
    // Sixel display mode: the image at the top left, the screen unscrolled.
    out += "\x1b[?80h" + sixel_image(image) + "\x1b[?80l";
  }
  // The cursor back where ncurses left it.
  int y = 0, x = 0;
  getyx(curscr, y, x);
  out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
  write_all(STDOUT_FILENO, out.data(), out.size());
  image_shown_ = true;
  shown_pixels_ = screen.pixels;
  shown_width_ = width;
  shown_height_ = height;
}

// A Sixel image is part of the cells: the next drawing repaints them all.
void Terminal::remove_image() {
  if (!image_shown_) return;
  image_shown_ = false;
  if (graphics_ == Graphics::kitty) {
    const std::string removal = kitty_removal(kKittyImageId);
    write_all(STDOUT_FILENO, removal.data(), removal.size());
  } else {
    clearok(curscr, TRUE);
  }
}

// The terminal took longer than the time it had to answer the queries: an
// answer that comes later is no key. Reads on from the Esc while the bytes
// can still be an answer; an answer is dropped, anything else is put back.
bool Terminal::drop_late_answer() {
  std::string bytes = "\x1b";
  std::vector<std::pair<int, wint_t>> read;
  timeout(kEscapeDelayMs);
  for (;;) {
    Answer answer{};
    const Match match = match_answer(bytes, answer);
    if (match == Match::answer) {
      if (answer.kind == Answer::Kind::device_attributes) late_answers_ = false;  // the last one
      return true;
    }
    if (match == Match::none) break;
    wint_t c = 0;
    const int kind = get_wch(&c);
    if (kind == ERR) break;
    read.emplace_back(kind, c);
    if (kind != OK || c > 0x7F) break;
    bytes += static_cast<char>(c);
  }
  for (auto it = read.rbegin(); it != read.rend(); ++it) {
    if (it->first == KEY_CODE_YES) {
      ungetch(static_cast<int>(it->second));
    } else {
      unget_wch(static_cast<wchar_t>(it->second));
    }
  }
  return false;
}

}  // namespace devices
