#include "devices/windows/windows_console.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "devices/cp437.h"
#include "devices/screen_text.h"

namespace devices {
namespace {

// Keys without a character: virtual-key code → PC scan code.
struct ScanCodeOf {
  WORD virtual_key;
  std::uint8_t scan_code;
};
constexpr ScanCodeOf kScanCodes[] = {
    {VK_HOME, 71},  {VK_UP, 72},    {VK_PRIOR, 73}, {VK_LEFT, 75},  {VK_CLEAR, 76},  {VK_RIGHT, 77},
    {VK_END, 79},   {VK_DOWN, 80},  {VK_NEXT, 81},  {VK_INSERT, 82}, {VK_DELETE, 83},
    {VK_F1, 59},    {VK_F2, 60},    {VK_F3, 61},    {VK_F4, 62},    {VK_F5, 63},     {VK_F6, 64},
    {VK_F7, 65},    {VK_F8, 66},    {VK_F9, 67},    {VK_F10, 68},   {VK_F11, 133},   {VK_F12, 134},
};

// Keys that have a character, for consoles that leave it out of the record
// (Wine's leaves out Esc's).
struct CharacterOf {
  WORD virtual_key;
  wchar_t character;
};
constexpr CharacterOf kCharacters[] = {{VK_ESCAPE, 27}, {VK_RETURN, 13}, {VK_BACK, 8}, {VK_TAB, 9}};

constexpr DWORD kModifiers = SHIFT_PRESSED | LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED | LEFT_ALT_PRESSED |
                             RIGHT_ALT_PRESSED;
constexpr wchar_t kCtrlC = 3;

constexpr int kNeededColumns = console::kColumns;
// Row 25 of the text screen is never written, so 24 rows show all of it.
constexpr int kNeededRows = console::kTextRows;

std::optional<console::Key> key_of_virtual_key(WORD virtual_key) {
  for (const auto& entry : kScanCodes) {
    if (entry.virtual_key == virtual_key) return console::Key{0, entry.scan_code};
  }
  return std::nullopt;
}

}  // namespace

ConsoleInput decode_input_record(const INPUT_RECORD& record) {
  ConsoleInput input;
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    input.window_changed = true;
    return input;
  }
  if (record.EventType != KEY_EVENT) return input;
  const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  wchar_t character = event.uChar.UnicodeChar;
  for (const auto& entry : kCharacters) {
    if (character == 0 && event.wVirtualKeyCode == entry.virtual_key) character = entry.character;
  }
  // A character composed with Alt and the keypad comes as Alt is released.
  const bool composed = !event.bKeyDown && event.wVirtualKeyCode == VK_MENU && character != 0;
  if (!event.bKeyDown && !composed) return input;
  if (character == kCtrlC) {
    input.interrupted = true;
    return input;
  }
  std::optional<console::Key> key;
  if (character != 0) {
    // Halves of a character beyond the first 65536 have no glyph either way.
    if (character < 0xD800 || character > 0xDFFF) key = key_of_character(static_cast<char32_t>(character));
  } else if ((event.dwControlKeyState & kModifiers) == 0) {
    // A cursor or function key with Shift, Ctrl or Alt is no key of the
    // program's, as in the terminal.
    key = key_of_virtual_key(event.wVirtualKeyCode);
  }
  if (key) input.keys.assign(composed ? 1 : std::max<WORD>(event.wRepeatCount, 1), *key);
  return input;
}

void WindowsConsole::give_back() {
  const std::lock_guard<std::mutex> lock(giving_back_);
  if (given_back_) return;
  given_back_ = true;
  host_.give_back(last_screen_);
}

void WindowsConsole::program_ending(const console::Screen& screen) {
  {
    const std::lock_guard<std::mutex> lock(giving_back_);
    last_screen_ = screen_text(screen);
  }
  give_back();
}

bool WindowsConsole::too_small() const {
  return drawn_size_.X < kNeededColumns || drawn_size_.Y < kNeededRows;
}

// Bold, which only a failing value has, is undone on leaving it.
std::string WindowsConsole::look_change(Look from, Look to) {
  const std::string unbold = from == Look::failing ? "22;" : "";
  switch (to) {
    case Look::plain:
      return "\x1b[" + unbold + "37m";
    case Look::dim:
      return "\x1b[" + unbold + "90m";
    case Look::failing:
      return "\x1b[1;91m";
  }
  return {};
}

WORD WindowsConsole::colours_of(Look look) {
  switch (look) {
    case Look::plain:
      return kScreenColours;
    case Look::dim:
      return kDimColours;
    case Look::failing:
      return kFailingColours;
  }
  return kScreenColours;
}

WindowsConsole::Cells WindowsConsole::cells_of(const console::Screen& screen, bool space_hint) const {
  Cells cells{};
  const int rows = std::min<int>(drawn_size_.Y, kShownRows);
  if (too_small()) {
    // The notice wraps at the window's edge.
    const int width = std::clamp<int>(drawn_size_.X, 1, console::kColumns);
    int row = 0, column = 0;
    for (char ch : size_notice(drawn_size_.X, drawn_size_.Y)) {
      if (ch == '\n' || column == width) {
        ++row;
        column = 0;
        if (ch == '\n') continue;
      }
      if (row < rows) cells[row][column++].character = static_cast<unsigned char>(ch);
    }
    return cells;
  }
  for (int r = 0; r < std::min(rows, console::kRows); ++r) {
    for (int c = 0; c < console::kColumns; ++c) {
      const bool failing = screen.failing[r][c] && shows_glyph(screen, r + 1, c + 1);
      cells[r][c] = {cell_character(screen, r + 1, c + 1), failing ? Look::failing : Look::plain};
    }
  }
  if (space_hint) {
    if (const auto row = space_hint_row(screen, drawn_size_.Y)) {
      const std::string hint = hint_text(screen);
      std::size_t c = 0;
      for (; c < hint.size(); ++c) cells[*row][c] = {static_cast<unsigned char>(hint[c]), Look::dim};
      // Below the screen the failing checks are named after it, as much as
      // the row holds.
      if (*row >= console::kRows && !hint.empty()) {
        const std::string checks = failed_checks_hint(screen);
        for (std::size_t i = 0; i < checks.size() && c < console::kColumns; ++i, ++c) {
          cells[*row][c] = {static_cast<unsigned char>(checks[i]), Look::failing};
        }
      }
    }
  }
  return cells;
}

void WindowsConsole::render(const console::Screen& screen, bool space_hint) {
  const std::lock_guard<std::mutex> lock(giving_back_);
  if (given_back_) return;
  last_screen_ = screen_text(screen);
  const COORD size = host_.window_size();
  // A new window size repaints every cell: the console may have moved or
  // dropped what it showed.
  const bool repaint = !drawn_ || size.X != drawn_size_.X || size.Y != drawn_size_.Y;
  drawn_size_ = size;
  const Cells cells = cells_of(screen, space_hint);
  std::optional<COORD> cursor;
  if (screen.typing && !too_small()) {
    // After column 80 of row 24 the cursor waits at column 81: show it on 80.
    cursor = COORD{static_cast<SHORT>(std::min(screen.column, console::kColumns) - 1),
                   static_cast<SHORT>(std::min<int>(screen.row, size.Y) - 1)};
  }
  if (host_.virtual_terminal()) {
    send_text(cells, repaint, cursor);
  } else {
    send_rows(cells, repaint, cursor);
  }
  drawn_ = true;
  drawn_cells_ = cells;
}

// Each row's changed cells from the first to the last, the cursor hidden
// meanwhile, all in one write.
void WindowsConsole::send_text(const Cells& cells, bool repaint, std::optional<COORD> cursor) {
  std::string out = "\x1b[?25l";
  const Cells blank{};
  const Cells& before = repaint ? blank : drawn_cells_;
  if (repaint) out += "\x1b[0;37;40m\x1b[2J";
  const int rows = std::min<int>(drawn_size_.Y, kShownRows);
  for (int r = 0; r < rows; ++r) {
    int first = 0, last = console::kColumns - 1;
    while (first <= last && cells[r][first] == before[r][first]) ++first;
    while (last >= first && cells[r][last] == before[r][last]) --last;
    if (first > last) continue;
    out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(first + 1) + "H";
    Look look = Look::plain;
    for (int c = first; c <= last; ++c) {
      if (cells[r][c].look != look) {
        out += look_change(look, cells[r][c].look);
        look = cells[r][c].look;
      }
      append_utf8(out, cells[r][c].character);
    }
    if (look != Look::plain) out += look_change(look, Look::plain);
  }
  if (cursor) out += "\x1b[" + std::to_string(cursor->Y + 1) + ";" + std::to_string(cursor->X + 1) + "H\x1b[?25h";
  host_.write_text(out);
}

// The rows that changed, whole.
void WindowsConsole::send_rows(const Cells& cells, bool repaint, std::optional<COORD> cursor) {
  const int rows = std::min<int>(drawn_size_.Y, kShownRows);
  for (int r = 0; r < rows; ++r) {
    if (!repaint && cells[r] == drawn_cells_[r]) continue;
    std::vector<CHAR_INFO> row(console::kColumns);
    for (int c = 0; c < console::kColumns; ++c) {
      row[c].Char.UnicodeChar = static_cast<WCHAR>(cells[r][c].character);
      row[c].Attributes = colours_of(cells[r][c].look);
    }
    host_.write_row(r, row);
  }
  host_.place_cursor(cursor);
}

void WindowsConsole::end_on_interrupt(const console::Screen& screen) {
  program_ending(screen);
  host_.end_process(kInterruptedStatus);
}

std::optional<console::Key> WindowsConsole::next_key(const console::Screen& screen, bool wait) {
  // Away from the answer line the program reads keys only in the wait for
  // the space bar.
  const bool space_wait = !screen.typing;
  render(screen, true);
  while (keys_.empty()) {
    if (records_.empty()) {
      const std::vector<INPUT_RECORD> read = host_.read_input(wait);
      if (read.empty() && !wait) return std::nullopt;
      records_.insert(records_.end(), read.begin(), read.end());
      continue;
    }
    const ConsoleInput input = decode_input_record(records_.front());
    records_.pop_front();
    if (input.interrupted) end_on_interrupt(screen);
    if (input.window_changed) render(screen, true);
    // Nothing acts on a screen the user cannot see: keys typed while the
    // size notice shows are dropped.
    if (!too_small()) keys_.insert(keys_.end(), input.keys.begin(), input.keys.end());
  }
  const console::Key key = keys_.front();
  keys_.pop_front();
  if (space_wait && (key.character == ' ' || (screen.f10_back_to_menu && key.scan_code == console::kScanF10))) {
    render(screen, false);  // the wait ends: the hint goes
  }
  return key;
}

namespace {

// The console on the standard handles, through the console API.
class RealConsole : public ConsoleHost {
 public:
  // Saves the modes and code pages, then sets the console up for the
  // program: UTF-8 output, escape sequences where they are wanted and taken
  // (else a screen buffer of the program's own), keys as records with Ctrl-C
  // among them, and the window's changes.
  static std::unique_ptr<RealConsole> take(DeviceSettings::ConsoleWriting writing);

  std::vector<INPUT_RECORD> read_input(bool wait) override;
  COORD window_size() override;
  bool virtual_terminal() override { return virtual_terminal_; }
  void write_text(const std::string& utf8) override;
  void write_row(int row, const std::vector<CHAR_INFO>& cells) override;
  void place_cursor(std::optional<COORD> cell) override;
  void give_back(const std::string& last_screen) override;
  [[noreturn]] void end_process(unsigned status) override { ExitProcess(status); }

 private:
  RealConsole() = default;
  SMALL_RECT window() const;

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  HANDLE own_buffer_ = INVALID_HANDLE_VALUE;  // the classic path's screen buffer
  // The console as the program found it, which give_back restores.
  struct Found {
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    UINT input_code_page = 0;
    UINT output_code_page = 0;
  };
  Found found_;
  bool virtual_terminal_ = false;
};

// The console the control handler gives back, the one thing it reaches at
// file scope: Ctrl-Break (and Ctrl-C, from a console that signals it even
// with processed input off, as Wine's does) ends the program as Ctrl-C does;
// the closing of the window, a logoff or a shutdown ends it through the
// system's own handler.
std::atomic<WindowsConsole*> console_taken{nullptr};

BOOL WINAPI give_back_on_ending(DWORD event) {
  if (WindowsConsole* taken = console_taken.load()) taken->give_back();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(WindowsConsole::kInterruptedStatus);
  return FALSE;
}

// The setting chooses the way the screen is written; without one, escape
// sequences where the console takes them, but not under Wine, whose console
// passes them on to its terminal with line breaks put in wherever they reach
// the width of the window.
bool wants_virtual_terminal(DeviceSettings::ConsoleWriting writing) {
  using Writing = DeviceSettings::ConsoleWriting;
  if (writing == Writing::classic) return false;
  if (writing == Writing::escape_sequences) return true;
  const HMODULE system = GetModuleHandleW(L"ntdll.dll");
  return system == nullptr || GetProcAddress(system, "wine_get_version") == nullptr;
}

std::string error_text(const char* what) {
  return std::string("fundacoes: o console nao responde (") + what + ", erro " + std::to_string(GetLastError()) + ")";
}

std::unique_ptr<RealConsole> RealConsole::take(DeviceSettings::ConsoleWriting writing) {
  std::unique_ptr<RealConsole> host(new RealConsole);
  host->input_ = GetStdHandle(STD_INPUT_HANDLE);
  host->output_ = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(host->input_, &host->found_.input_mode) ||
      !GetConsoleMode(host->output_, &host->found_.output_mode)) {
    throw TerminalUnusable{error_text("GetConsoleMode")};
  }
  host->found_.input_code_page = GetConsoleCP();
  host->found_.output_code_page = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  // No newline return: a line feed in the screen's text is never sent.
  host->virtual_terminal_ =
      wants_virtual_terminal(writing) &&
      SetConsoleMode(host->output_, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                        ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN) != 0;
  if (host->virtual_terminal_) {
    host->write_text("\x1b[?1049h");  // the alternate buffer
  } else {
    host->own_buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (host->own_buffer_ == INVALID_HANDLE_VALUE || !SetConsoleActiveScreenBuffer(host->own_buffer_)) {
      const std::string why = error_text("CreateConsoleScreenBuffer");
      host->give_back("");
      throw TerminalUnusable{why};
    }
  }
  // Processed input off: Ctrl-C comes as a key, and ends the program where
  // it reads keys. Quick edit stays as the user has it.
  SetConsoleMode(host->input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (host->found_.input_mode & ENABLE_QUICK_EDIT_MODE));
  return host;
}

std::vector<INPUT_RECORD> RealConsole::read_input(bool wait) {
  if (!wait) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0) return {};
  }
  INPUT_RECORD records[64];
  DWORD read = 0;
  if (!ReadConsoleInputW(input_, records, 64, &read)) throw console::InputEnded{};  // the console has gone
  return std::vector<INPUT_RECORD>(records, records + read);
}

SMALL_RECT RealConsole::window() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(virtual_terminal_ ? output_ : own_buffer_, &info)) return SMALL_RECT{0, 0, 79, 24};
  return info.srWindow;
}

COORD RealConsole::window_size() {
  const SMALL_RECT shown = window();
  return COORD{static_cast<SHORT>(shown.Right - shown.Left + 1), static_cast<SHORT>(shown.Bottom - shown.Top + 1)};
}

void RealConsole::write_text(const std::string& utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    DWORD written = 0;
    if (!WriteFile(output_, utf8.data() + at, static_cast<DWORD>(utf8.size() - at), &written, nullptr) ||
        written == 0) {
      return;  // nothing more can be shown
    }
    at += written;
  }
}

void RealConsole::write_row(int row, const std::vector<CHAR_INFO>& cells) {
  const SMALL_RECT shown = window();
  SMALL_RECT target{shown.Left, static_cast<SHORT>(shown.Top + row),
                    static_cast<SHORT>(shown.Left + static_cast<SHORT>(cells.size()) - 1),
                    static_cast<SHORT>(shown.Top + row)};
  WriteConsoleOutputW(own_buffer_, cells.data(), COORD{static_cast<SHORT>(cells.size()), 1}, COORD{0, 0}, &target);
}

void RealConsole::place_cursor(std::optional<COORD> cell) {
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(own_buffer_, &cursor);
  cursor.bVisible = cell.has_value();
  SetConsoleCursorInfo(own_buffer_, &cursor);
  if (cell) {
    const SMALL_RECT shown = window();
    SetConsoleCursorPosition(own_buffer_, COORD{static_cast<SHORT>(shown.Left + cell->X),
                                                static_cast<SHORT>(shown.Top + cell->Y)});
  }
}

void RealConsole::give_back(const std::string& last_screen) {
  if (virtual_terminal_) {
    write_text("\x1b[0m\x1b[?25h\x1b[?1049l");
  } else if (own_buffer_ != INVALID_HANDLE_VALUE) {
    SetConsoleActiveScreenBuffer(output_);
    CloseHandle(own_buffer_);
    own_buffer_ = INVALID_HANDLE_VALUE;
  }
  SetConsoleMode(input_, found_.input_mode);
  SetConsoleMode(output_, found_.output_mode);
  SetConsoleCP(found_.input_code_page);
  SetConsoleOutputCP(found_.output_code_page);
  // In UTF-16, whatever the code page given back; each line ended as the
  // console ends lines in any mode.
  std::wstring text;
  const int length = MultiByteToWideChar(CP_UTF8, 0, last_screen.data(), static_cast<int>(last_screen.size()),
                                         nullptr, 0);
  text.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, 0, last_screen.data(), static_cast<int>(last_screen.size()), text.data(), length);
  std::wstring lines;
  for (wchar_t ch : text) {
    if (ch == L'\n') lines += L'\r';
    lines += ch;
  }
  DWORD written = 0;
  WriteConsoleW(output_, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::open(DeviceSettings::ConsoleWriting writing) {
  std::unique_ptr<WindowsConsole> taken(new WindowsConsole(RealConsole::take(writing)));
  console_taken = taken.get();
  SetConsoleCtrlHandler(give_back_on_ending, TRUE);
  return taken;
}

WindowsConsole::~WindowsConsole() {
  give_back();
  if (console_taken == this) {
    SetConsoleCtrlHandler(give_back_on_ending, FALSE);
    console_taken = nullptr;
  }
}

}  // namespace devices
