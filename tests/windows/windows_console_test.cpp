// The Windows console device against recorded console input records: the
// keys they give, the screen updates sent for them (escape sequences or
// cells), the size notice, the hint for the space bar, Ctrl-C and the giving
// back of the console.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "devices/screen_text.h"
#include "devices/windows/windows_console.h"

namespace {

using devices::ConsoleInput;
using devices::WindowsConsole;

// A key record as the console records it.
INPUT_RECORD key(bool down, WORD virtual_key, wchar_t character, DWORD state = 0, WORD repeat = 1) {
  // Value initialisation zeroes the whole record, so a field that is not set below reads as 0 in
  // each run.
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = repeat;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  // The scan code is looked up from the virtual key, so a case names one code and the two stay in
  // agreement. A key without a translation, such as the virtual key 0 of the surrogate halves,
  // gets 0.
  record.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// A key pressed and released.
std::vector<INPUT_RECORD> stroke(WORD virtual_key, wchar_t character, DWORD state = 0) {
  // The release carries the same character and state as the press. A decoder that took keys from
  // releases too would give two keys for one stroke, and the cases that expect one would fail.
  return {key(true, virtual_key, character, state), key(false, virtual_key, character, state)};
}

// Columns come first and rows second, the X and Y order of COORD; window_change(100, 30) is a
// window 100 wide and 30 high.
INPUT_RECORD window_change(SHORT columns, SHORT rows) {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  record.Event.WindowBufferSizeEvent.dwSize = COORD{columns, rows};
  return record;
}

// Decodes the records one by one and joins their keys in order, since one record may give no key,
// one or several (a repeat count of 3 gives three). The interrupted and window_changed flags are
// dropped here; CtrlCAndTheWindowAreSaidApart checks those.
std::vector<console::Key> keys_of(const std::vector<INPUT_RECORD>& records) {
  std::vector<console::Key> keys;
  for (const INPUT_RECORD& record : records) {
    const ConsoleInput input = devices::decode_input_record(record);
    keys.insert(keys.end(), input.keys.begin(), input.keys.end());
  }
  return keys;
}

// Turns keys into text so that a failed comparison prints readable numbers: the letter a gives
// "[97,0]", the up arrow "[0,72]", and no keys the empty string.
std::string shown(const std::vector<console::Key>& keys) {
  std::string text;
  for (const console::Key& k : keys) text += "[" + std::to_string(k.character) + "," + std::to_string(k.scan_code) + "]";
  return text;
}

TEST(WindowsConsoleKeys, RecordedKeysAreTheProgramsKeys) {
  constexpr DWORD kEnhanced = ENHANCED_KEY;
  constexpr DWORD kNumLock = NUMLOCK_ON;
  struct Case {
    const char* what;
    std::vector<INPUT_RECORD> records;
    std::vector<console::Key> keys;
  };
  // Alt is held while 0, 2, 3 and 1 are typed, and these records carry no character. The
  // character, U+00E7 (231), comes with the release of Alt, so that release must give a key
  // although other releases give none. The result is 135, its place in the program's code page,
  // not 231.
  std::vector<INPUT_RECORD> alt_code = {key(true, VK_MENU, 0, LEFT_ALT_PRESSED)};
  for (WORD digit : {VK_NUMPAD0, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD1}) {
    alt_code.push_back(key(true, digit, 0, LEFT_ALT_PRESSED | kNumLock));
    alt_code.push_back(key(false, digit, 0, LEFT_ALT_PRESSED | kNumLock));
  }
  alt_code.push_back(key(false, VK_MENU, L'\u00e7', kNumLock));
  // An expected key is a pair of character and scan code, and one of the two is 0: a character key
  // is {'a', 0}, a cursor or function key {0, 72}. F1 to F10 run from 59 to 68, but F11 and F12 go
  // on at 133, so their codes cannot be had by counting up from F1.
  const Case cases[] = {
      {"a letter, down and up", stroke('A', L'a'), {{'a', 0}}},
      {"a capital with Shift", {key(true, VK_SHIFT, 0, SHIFT_PRESSED), key(true, 'A', L'A', SHIFT_PRESSED),
                                key(false, 'A', L'A', SHIFT_PRESSED), key(false, VK_SHIFT, 0)}, {{'A', 0}}},
      {"Enter", stroke(VK_RETURN, L'\r'), {{13, 0}}},
      {"Enter of the keypad", stroke(VK_RETURN, L'\r', kEnhanced), {{13, 0}}},
      {"Backspace", stroke(VK_BACK, 8), {{8, 0}}},
      {"Ctrl-Backspace", stroke(VK_BACK, 127, LEFT_CTRL_PRESSED), {{8, 0}}},
      {"Esc, at once", stroke(VK_ESCAPE, 27), {{27, 0}}},
      {"Esc from a console that leaves its character out", stroke(VK_ESCAPE, 0), {{27, 0}}},
      {"Tab", stroke(VK_TAB, 9), {{9, 0}}},
      {"Ctrl-S and Ctrl-Q are keys", {key(true, 'S', 19, LEFT_CTRL_PRESSED), key(true, 'Q', 17, RIGHT_CTRL_PRESSED)},
       {{19, 0}, {17, 0}}},
      {"the arrows", {key(true, VK_UP, 0, kEnhanced), key(true, VK_DOWN, 0, kEnhanced),
                      key(true, VK_LEFT, 0, kEnhanced), key(true, VK_RIGHT, 0, kEnhanced)},
       {{0, 72}, {0, 80}, {0, 75}, {0, 77}}},
      {"Home, End, PgUp, PgDn, Ins, Del", {key(true, VK_HOME, 0, kEnhanced), key(true, VK_END, 0, kEnhanced),
                                           key(true, VK_PRIOR, 0, kEnhanced), key(true, VK_NEXT, 0, kEnhanced),
                                           key(true, VK_INSERT, 0, kEnhanced), key(true, VK_DELETE, 0, kEnhanced)},
       {{0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 82}, {0, 83}}},
      {"the keypad without Num Lock, its centre too", {key(true, VK_HOME, 0), key(true, VK_CLEAR, 0)},
       {{0, 71}, {0, 76}}},
      {"F1 to F10", {key(true, VK_F1, 0), key(true, VK_F2, 0), key(true, VK_F3, 0), key(true, VK_F4, 0),
                     key(true, VK_F5, 0), key(true, VK_F6, 0), key(true, VK_F7, 0), key(true, VK_F8, 0),
                     key(true, VK_F9, 0), key(true, VK_F10, 0)},
       {{0, 59}, {0, 60}, {0, 61}, {0, 62}, {0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67}, {0, 68}}},
      {"F11 and F12", {key(true, VK_F11, 0), key(true, VK_F12, 0)}, {{0, 133}, {0, 134}}},
      {"a cursor or function key with Shift, Ctrl or Alt is none",
       {key(true, VK_F1, 0, SHIFT_PRESSED), key(true, VK_UP, 0, LEFT_CTRL_PRESSED | kEnhanced),
        key(true, VK_HOME, 0, LEFT_ALT_PRESSED | kEnhanced)},
       {}},
      {"a key held down repeats", {key(true, 'X', L'x', 0, 3)}, {{'x', 0}, {'x', 0}, {'x', 0}}},
      {"a glyph of the code page", stroke(VK_OEM_1, L'\u00e7'), {{135, 0}}},
      {"an accented letter without a glyph folds", stroke(VK_OEM_7, L'\u00e3'), {{'a', 0}}},
      {"a character without a glyph is none", stroke('E', L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), {}},
      {"the halves of a character beyond 65535 are none",
       {key(true, 0, static_cast<wchar_t>(0xD83D)), key(true, 0, static_cast<wchar_t>(0xDE00))},
       {}},
      {"Alt and a code on the keypad give the character as Alt is released", alt_code, {{135, 0}}},
      {"the modifier keys alone are none",
       {key(true, VK_SHIFT, 0, SHIFT_PRESSED), key(true, VK_CONTROL, 0, LEFT_CTRL_PRESSED),
        key(true, VK_CAPITAL, 0)},
       {}},
      {"a change of the window is no key", {window_change(100, 30)}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(keys_of(c.records)), shown(c.keys)) << c.what;
}

TEST(WindowsConsoleKeys, CtrlCAndTheWindowAreSaidApart) {
  // Ctrl-C is told apart from other Ctrl letters: it sets the flag and gives no key, while Ctrl-S
  // and Ctrl-Q in the table above come through as the keys 19 and 17.
  const ConsoleInput interrupt = devices::decode_input_record(key(true, 'C', 3, LEFT_CTRL_PRESSED));
  EXPECT_TRUE(interrupt.interrupted);
  EXPECT_TRUE(interrupt.keys.empty());
  // The release repeats the character 3 and the Ctrl state. It must not count, or one Ctrl-C would
  // interrupt twice.
  EXPECT_FALSE(devices::decode_input_record(key(false, 'C', 3, LEFT_CTRL_PRESSED)).interrupted);
  EXPECT_FALSE(devices::decode_input_record(key(true, 'C', L'c')).interrupted);
  EXPECT_TRUE(devices::decode_input_record(window_change(80, 25)).window_changed);
}

// A console that replays recorded input records, a batch a read, and keeps
// what the device writes. A recorded change of the window changes its size
// when it is read.
struct ProcessEnded {
  unsigned status;
};

// Stands in for the real console behind WindowsConsole. A test queues its batches before it calls
// next_key, then reads back what was recorded: writes when virtual_terminal is true, rows_written
// and cursor when it is false.
class RecordedConsole : public devices::ConsoleHost {
 public:
  RecordedConsole(bool virtual_terminal, COORD size) : virtual_terminal_(virtual_terminal), size_(size) {}

  std::vector<INPUT_RECORD> read_input(bool wait) override {
    // An empty queue acts as a console that has gone. A waiting read throws InputEnded, so a test
    // that queues too few keys fails instead of hanging; a read that does not wait returns no
    // records.
    if (batches.empty()) {
      if (wait) throw console::InputEnded{};
      return {};
    }
    std::vector<INPUT_RECORD> batch = batches.front();
    batches.pop_front();
    // The size changes before the batch is handed over, so window_size() already gives the new
    // size when the device comes to the change record. With several changes in one batch the last
    // one counts.
    for (const INPUT_RECORD& record : batch) {
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) size_ = record.Event.WindowBufferSizeEvent.dwSize;
    }
    return batch;
  }
  COORD window_size() override { return size_; }
  bool virtual_terminal() override { return virtual_terminal_; }
  void write_text(const std::string& utf8) override { writes.push_back(utf8); }
  // Rows count from 0 and are appended, never merged, so a row drawn twice appears twice and in
  // order. The tests of the vanishing hint rely on this.
  void write_row(int row, const std::vector<CHAR_INFO>& cells) override { rows_written.emplace_back(row, cells); }
  // Keeps the latest placement only; an empty value stands for a hidden cursor.
  void place_cursor(std::optional<COORD> cell) override { cursor = cell; }
  void give_back(const std::string& last_screen) override { given_back.push_back(last_screen); }
  // Throwing leaves next_key at the point where the process would end, so the test itself goes on
  // and can check the status.
  void end_process(unsigned status) override { throw ProcessEnded{status}; }

  std::deque<std::vector<INPUT_RECORD>> batches;
  std::vector<std::string> writes;
  std::vector<std::pair<int, std::vector<CHAR_INFO>>> rows_written;
  std::optional<COORD> cursor;
  std::vector<std::string> given_back;

 private:
  bool virtual_terminal_;
  COORD size_;
};

// Fills the screen from its top left cell and leaves the other cells at their defaults. Nothing
// checks the bounds, so the texts must fit the screen's rows and columns.
console::Screen screen_with(const std::vector<std::string>& rows) {
  console::Screen screen;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) screen.cells[r][c] = static_cast<std::uint8_t>(rows[r][c]);
  }
  return screen;
}

// The text of a written row's cells, without trailing blanks, and whether
// each cell is dim.
std::string row_text(const std::vector<CHAR_INFO>& cells) {
  std::string text;
  // The cast keeps the low byte of the character, which is enough for the ASCII texts compared
  // here.
  for (const CHAR_INFO& cell : cells) text += static_cast<char>(cell.Char.UnicodeChar);
  // For "KEP" and 77 blanks the last other character is at 2, so 3 characters stay. In a blank row
  // the search gives npos, and npos + 1 wraps to 0, which leaves the empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(WindowsConsoleScreen, EscapeSequencesRepaintOnceThenSendOnlyWhatChanged) {
  RecordedConsole host(true, COORD{80, 25});
  WindowsConsole device(host);
  console::Screen screen = screen_with({"KEP", "", "? "});
  // While an answer is typed the cursor shows and this screen has no hint. The row and column of
  // the cursor count from 1, so 3 and 3 mean cells[2][2], the cell after "? ".
  screen.typing = true;
  screen.row = 3;
  screen.column = 3;
  host.batches.push_back(stroke('1', L'1'));
  ASSERT_EQ(device.next_key(screen, true)->character, '1');
  ASSERT_EQ(host.writes.size(), 1u);
  // The first paint clears the window, so blank rows and the blank after "?" need not be sent. The
  // cursor is hidden before drawing and shown again once it stands in its place.
  EXPECT_EQ(host.writes[0],
            "\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[1;1HKEP\x1b[3;1H?\x1b[3;3H\x1b[?25h");

  // The character typed is echoed: one cell and the cursor.
  screen.cells[2][2] = '1';
  screen.column = 4;
  host.batches.push_back(stroke(VK_RETURN, L'\r'));
  ASSERT_EQ(device.next_key(screen, true)->character, 13);
  // There is no clearing and no colour here, because the device compares the screen with what it
  // sent last. The changed cell [2][2] goes to row 3, column 3, and the cursor moves on to column
  // 4.
  EXPECT_EQ(host.writes.back(), "\x1b[?25l\x1b[3;3H1\x1b[3;4H\x1b[?25h");

  // A code page glyph goes as its UTF-8 character; nothing unchanged goes again.
  screen.cells[0][0] = 0xED;  // the diameter sign
  // With typing off the step is a wait for the space bar: the hint is drawn, the cursor stays
  // hidden, and a second write follows once the key is read.
  screen.typing = false;
  host.batches.push_back(stroke(VK_SPACE, L' '));
  ASSERT_EQ(device.next_key(screen, true)->character, ' ');
  EXPECT_EQ(host.writes[2], "\x1b[?25l\x1b[1;1H\xcf\x86\x1b[25;1H\x1b[90mespaco: continuar\x1b[37m");
  // The hint is wiped with 17 blanks, the length of "espaco: continuar", rather than by clearing
  // the window.
  EXPECT_EQ(host.writes[3], "\x1b[?25l\x1b[25;1H                 ");
}

TEST(WindowsConsoleScreen, ClassicCallsWriteTheChangedRowsInGreyOnBlack) {
  RecordedConsole host(false, COORD{80, 25});
  WindowsConsole device(host);
  console::Screen screen = screen_with({"KEP", "", "? "});
  screen.typing = true;
  screen.row = 3;
  screen.column = 3;
  host.batches.push_back(stroke('1', L'1'));
  device.next_key(screen, true);
  // The classic way has no clearing, so the first paint writes all 25 rows in full width, blank
  // ones too; otherwise text that was in the window before would stay.
  ASSERT_EQ(host.rows_written.size(), 25u);
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(host.rows_written[r].first, r);
    ASSERT_EQ(host.rows_written[r].second.size(), 80u);
    for (const CHAR_INFO& cell : host.rows_written[r].second) EXPECT_EQ(cell.Attributes, WindowsConsole::kScreenColours);
  }
  EXPECT_EQ(row_text(host.rows_written[0].second), "KEP");
  EXPECT_EQ(row_text(host.rows_written[2].second), "?");
  ASSERT_TRUE(host.cursor.has_value());
  // Console coordinates count from 0, so row 3 and column 3 of the screen become Y 2 and X 2.
  EXPECT_EQ(host.cursor->X, 2);
  EXPECT_EQ(host.cursor->Y, 2);

  screen.cells[2][2] = '1';
  screen.column = 4;
  screen.typing = false;
  // Drops the first paint, so that the indices below count only what the second step writes.
  host.rows_written.clear();
  host.batches.push_back(stroke(VK_SPACE, L' '));
  device.next_key(screen, true);
  // The echoed row, and the hint on row 25 in dark grey, then gone again.
  ASSERT_EQ(host.rows_written.size(), 3u);
  EXPECT_EQ(host.rows_written[0].first, 2);
  EXPECT_EQ(row_text(host.rows_written[0].second), "? 1");
  EXPECT_EQ(host.rows_written[1].first, 24);
  EXPECT_EQ(row_text(host.rows_written[1].second), "espaco: continuar");
  // The hint fills cells 0 to 16, so cell 17 is the first one back in the ordinary colours.
  EXPECT_EQ(host.rows_written[1].second[0].Attributes, WindowsConsole::kDimColours);
  EXPECT_EQ(host.rows_written[1].second[17].Attributes, WindowsConsole::kScreenColours);
  EXPECT_EQ(host.rows_written[2].first, 24);
  EXPECT_EQ(row_text(host.rows_written[2].second), "");
  EXPECT_FALSE(host.cursor.has_value());
}

// The screen takes 25 rows, 0 to 24. A taller window has the hint directly below, at row 25,
// however tall it is. A window of exactly 25 rows lends its blank last row in text mode but not on
// the canvas, and a window of 24 rows has no place for it.
TEST(WindowsConsoleScreen, TheHintGoesBelowTheScreenOrOnItsBlankLastRowOrNowhere) {
  struct Case {
    const char* what;
    SHORT rows;
    console::Mode mode;
    std::optional<int> row;  // of the hint, from 0
  };
  const Case cases[] = {
      {"a window of 60 rows", 60, console::Mode::text, 25},
      {"a window of 60 rows, on the canvas", 60, console::Mode::graphics, 25},
      {"a window of 27 rows", 27, console::Mode::text, 25},
      {"a window of 26 rows, on the canvas too", 26, console::Mode::graphics, 25},
      {"a window of 25 rows", 25, console::Mode::text, 24},
      {"a window of 25 rows on the canvas", 25, console::Mode::graphics, std::nullopt},
      {"a window of 24 rows", 24, console::Mode::text, std::nullopt},
  };
  for (const Case& c : cases) {
    RecordedConsole host(false, COORD{80, c.rows});
    WindowsConsole device(host);
    console::Screen screen = screen_with({"relatorio"});
    screen.mode = c.mode;
    host.batches.push_back(stroke('X', L'x'));
    device.next_key(screen, true);
    std::optional<int> hint_row;
    for (const auto& [row, cells] : host.rows_written) {
      // Only a row that holds the whole hint matches, so a later write that blanks the row does
      // not disturb the row found.
      if (row_text(cells) == devices::kSpaceHint) hint_row = row;
    }
    EXPECT_EQ(hint_row, c.row) << c.what;
    int highest = 0;
    for (const auto& written : host.rows_written) highest = std::max(highest, written.first);
    // Rows count from 0, so the last row allowed in a window of 24 is 23. Here the screen's own
    // 25th row must be left out.
    EXPECT_LT(highest, c.rows) << c.what << ": a row beyond the window";
  }
}

// Where F10 leads to the menu the hint says so, at the wait for the space
// bar and while an answer is typed; F10 ends the wait as the space bar does,
// and the hint goes with it.
TEST(WindowsConsoleScreen, TheHintSaysWhereF10LeadsToTheMenuAndF10EndsTheWait) {
  struct Case {
    const char* what;
    bool typing;
    bool f10_back_to_menu;
    WORD key;  // that ends the step
    wchar_t character;
    const char* hint;  // on row 25, empty for none
    bool hint_goes;    // once the key is read
  };
  // The hint goes only when the key ends the wait: the space bar does so in either place, F10 only
  // where it leads to the menu. A key typed into an answer leaves the hint standing for the rest
  // of the question.
  const Case cases[] = {
      {"a module's wait", false, true, VK_F10, 0, "espaco: continuar  F10: menu", true},
      {"a module's wait, ended by the space bar", false, true, VK_SPACE, L' ', "espaco: continuar  F10: menu", true},
      {"a module's question", true, true, '1', L'1', "F10: menu", false},
      {"a wait outside a module", false, false, VK_SPACE, L' ', "espaco: continuar", true},
      {"F10 at a wait outside a module", false, false, VK_F10, 0, "espaco: continuar", false},
      {"a question outside a module", true, false, '1', L'1', "", false},
  };
  for (const Case& c : cases) {
    RecordedConsole host(false, COORD{80, 25});
    WindowsConsole device(host);
    console::Screen screen = screen_with({"KEP"});
    screen.typing = c.typing;
    screen.f10_back_to_menu = c.f10_back_to_menu;
    // Checks the text apart from the drawing, so a failure shows whether the wording or the
    // painting is wrong.
    EXPECT_EQ(devices::hint_text(screen), c.hint) << c.what;
    host.batches.push_back(stroke(c.key, c.character));
    device.next_key(screen, true);
    std::vector<std::string> row_25;
    for (const auto& [row, cells] : host.rows_written) {
      if (row == 24) row_25.push_back(row_text(cells));
    }
    // The first paint writes row 25 even when it is blank, so a case without a hint still expects
    // one entry, the empty string. A hint that goes adds a second, blank entry: {"F10: menu"} for
    // a module's question, {"espaco: continuar", ""} for a wait ended by the space bar.
    std::vector<std::string> expected = {c.hint};
    if (c.hint_goes) expected.push_back("");
    EXPECT_EQ(row_25, expected) << c.what;
  }
}

// The values of failing checks show in bright red, and on a row below the
// screen the hint names the checks after it, in both ways of writing.
TEST(WindowsConsoleScreen, FailingValuesShowInRedAndTheHintNamesTheChecks) {
  console::Screen screen = screen_with({"tensao tracao no bloco........... 17  limite 15 kg/cm2"});
  // The label takes 22 cells and the dots 11, so the value begins at cell 33. The marks take in
  // the blank on either side of "17".
  for (int c = 33; c <= 36; ++c) screen.failing[0][c] = true;  // " 17 "
  screen.failed_checks = {"tensao tracao no bloco"};

  RecordedConsole classic(false, COORD{80, 26});
  WindowsConsole classic_device(classic);
  classic.batches.push_back(stroke(VK_SPACE, L' '));
  classic_device.next_key(screen, true);
  const auto& first = classic.rows_written[0];
  ASSERT_EQ(first.first, 0);
  for (int c = 0; c < 40; ++c) {
    EXPECT_EQ(first.second[c].Attributes,
              c >= 33 && c <= 36 ? WindowsConsole::kFailingColours : WindowsConsole::kScreenColours)
        << c;
  }
  // The 25 rows of the screen come first, at indices 0 to 24, so index 25 is the hint on the row
  // below.
  const auto& hint = classic.rows_written[25];
  ASSERT_EQ(hint.first, 25);
  EXPECT_EQ(row_text(hint.second), "espaco: continuar   nao atendida: tensao tracao no bloco");
  EXPECT_EQ(hint.second[16].Attributes, WindowsConsole::kDimColours);
  // The change of colour falls at cell 17, before the three blanks that part the hint from the
  // failed check.
  EXPECT_EQ(hint.second[17].Attributes, WindowsConsole::kFailingColours);

  // A second host and device are needed, because a device that had drawn this screen already would
  // send only changes and no full paint.
  RecordedConsole vt(true, COORD{80, 26});
  WindowsConsole vt_device(vt);
  vt.batches.push_back(stroke(VK_SPACE, L' '));
  vt_device.next_key(screen, true);
  // The colour switches on just before the first marked cell and off just after the last. 22 takes
  // back the bold and 37 the red, so "limite" shows in the ordinary colours.
  EXPECT_NE(vt.writes[0].find("........\x1b[1;91m 17 \x1b[22;37m limite"), std::string::npos) << vt.writes[0];
  EXPECT_NE(vt.writes[0].find("\x1b[90mespaco: continuar\x1b[1;91m   nao atendida: tensao tracao no bloco\x1b[22;37m"),
            std::string::npos)
      << vt.writes[0];
}

TEST(WindowsConsoleScreen, ASmallWindowShowsTheNoticeAndDropsKeysUntilItGrows) {
  RecordedConsole host(false, COORD{40, 20});
  WindowsConsole device(host);
  const console::Screen screen = screen_with({"KEP"});
  host.batches.push_back(stroke('1', L'1'));
  // 24 rows are enough to leave the notice, although the screen has 25. The '1' read before this
  // change is dropped, so next_key returns '2'.
  host.batches.push_back({window_change(80, 24)});
  host.batches.push_back(stroke('2', L'2'));
  EXPECT_EQ(device.next_key(screen, true)->character, '2');
  // The notice names the size and wraps at the window's edge.
  const std::string notice = devices::size_notice(40, 20);
  const std::size_t line_break = notice.find('\n');
  // "(agora 40 x 20)" has 15 characters, so finding it at line_break - 15 means that it closes the
  // first line of the notice.
  ASSERT_EQ(notice.substr(0, line_break).find("(agora 40 x 20)"), line_break - 15);
  ASSERT_GE(host.rows_written.size(), 4u);
  EXPECT_EQ(row_text(host.rows_written[0].second), notice.substr(0, 40));
  // Each of the notice's two lines is longer than the 40 columns and takes two rows: the first
  // line fills rows 0 and 1, and the second starts afresh on row 2, at line_break + 1, and goes on
  // from line_break + 41.
  EXPECT_EQ(row_text(host.rows_written[1].second), notice.substr(40, line_break - 40));
  EXPECT_EQ(row_text(host.rows_written[2].second), notice.substr(line_break + 1, 40));
  EXPECT_EQ(row_text(host.rows_written[3].second), notice.substr(line_break + 41));
  // After the change every row of the larger window is written again.
  std::map<int, std::string> last;
  // A later write of a row replaces the earlier one in the map, so what remains is the picture at
  // the end. Row 2 held part of the notice and must now be blank.
  for (const auto& [row, cells] : host.rows_written) last[row] = row_text(cells);
  EXPECT_EQ(last.size(), 24u);
  EXPECT_EQ(last[0], "KEP");
  EXPECT_EQ(last[2], "");
}

TEST(WindowsConsoleScreen, ANewWindowSizeRepaintsWithEscapeSequences) {
  RecordedConsole host(true, COORD{80, 25});
  WindowsConsole device(host);
  const console::Screen screen = screen_with({"KEP"});
  // The change and the key arrive in one read. The device must repaint for the new size and still
  // return the key after it, without another read, for which no batch is left.
  host.batches.push_back({window_change(100, 30), key(true, 'A', L'a')});
  device.next_key(screen, true);
  // One paint for 80 x 25 and one for 100 x 30. The letter does not end the wait as the space bar
  // would, so no third write wipes the hint.
  ASSERT_EQ(host.writes.size(), 2u);
  EXPECT_NE(host.writes[1].find("\x1b[2J"), std::string::npos);
  EXPECT_NE(host.writes[1].find("\x1b[1;1HKEP"), std::string::npos);
  // The larger window has room below the screen, so the hint moves from row 25 to row 26.
  EXPECT_NE(host.writes[1].find("\x1b[26;1H\x1b[90mespaco: continuar"), std::string::npos);
}

TEST(WindowsConsoleEnd, CtrlCGivesTheConsoleBackWithTheLastScreenAndEnds) {
  RecordedConsole host(true, COORD{80, 25});
  WindowsConsole device(host);
  const console::Screen screen = screen_with({"KEP", "", "? 12"});
  // The three keys come in one batch. The first call returns '1' and the rest is kept for the
  // second, which meets Ctrl-C before it can return '2'.
  host.batches.push_back({key(true, '1', L'1'), key(true, 'C', 3, LEFT_CTRL_PRESSED), key(true, '2', L'2')});
  EXPECT_EQ(device.next_key(screen, true)->character, '1');
  try {
    device.next_key(screen, true);
    ADD_FAILURE() << "Ctrl-C did not end the program";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 0xC000013Au);
  }
  ASSERT_EQ(host.given_back.size(), 1u);
  // The text handed back is that of the screen passed to the call that was interrupted, in the
  // same form as screen_text gives.
  EXPECT_EQ(host.given_back[0], devices::screen_text(screen));
}

TEST(WindowsConsoleEnd, TheConsoleIsGivenBackOnceAtTheEnd) {
  RecordedConsole host(false, COORD{80, 25});
  {
    WindowsConsole device(host);
    console::Screen screen = screen_with({"KEP"});
    host.batches.push_back(stroke('1', L'1'));
    device.next_key(screen, true);
    screen = screen_with({"fim"});
    // Gives the console back with the new screen, although "fim" was never drawn. The inner scope
    // then destroys the device before the final check, so a second giving back by its destructor
    // would show as a second entry.
    device.program_ending(screen);
    const std::size_t rows_before = host.rows_written.size();
    // After the giving back, a call that does not wait still returns, with no key and no drawing.
    EXPECT_EQ(device.next_key(screen, false), std::nullopt);
    EXPECT_EQ(host.rows_written.size(), rows_before) << "nothing is drawn on a console given back";
  }
  // The text ends after the last row that is not blank: one line and its line break, not 25 rows.
  EXPECT_EQ(host.given_back, std::vector<std::string>{"fim\n"});
}

TEST(WindowsConsoleEnd, AConsoleThatHasGoneEndsTheInput) {
  RecordedConsole host(true, COORD{80, 25});
  WindowsConsole device(host);
  const console::Screen screen;
  // With nothing queued, a call that does not wait reports no key, while the waiting call below
  // lets the host's InputEnded through to the caller.
  EXPECT_EQ(device.next_key(screen, false), std::nullopt);
  EXPECT_THROW(device.next_key(screen, true), console::InputEnded);
}

}  // namespace
