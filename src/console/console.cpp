/*
 * Keeps a model of the screen (character cells, failing marks, canvas pixels and the cursor) and
 * writes all output into it, while the display is told of clears and scrolls and asked for keys.
 * Printing goes through print_text and write_character, which share the cursor rules, including a
 * wrap held back at the end of the last text row. Keys pass from the display into a queue, from
 * which the line editor builds an answer and echoes it through the same writing path. The print
 * functions at the end turn report pieces into those calls.
 */
#include "console/console.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/font.h"

namespace console {

void Console::reset_screen(Mode mode) {
  // The canvas is cleared when it is entered, left or cleared itself.
  const bool with_canvas = mode == Mode::graphics || screen_.mode == Mode::graphics;
  // The old mode must be read before this assignment, since leaving graphics also has to blank the
  // canvas.
  screen_.mode = mode;
  screen_.blank(with_canvas);
}

void Console::clear_screen() {
  // The display is told first, while the model still holds what is about to vanish.
  display_->screen_clearing(screen_);
  reset_screen(screen_.mode);
}

void Console::locate(int row, int column) {
  screen_.row = std::clamp(row, 1, kRows);
  screen_.column = std::clamp(column, 1, kColumns);
  // Dropping the held wrap makes the next character land at the new position instead of scrolling
  // first.
  screen_.wrap_pending = false;
}

// Moves the first kTextRows rows up by one and leaves the cursor and any lower row alone. The
// display hears of it before the top row is overwritten.
void Console::scroll_text_area() {
  display_->row_scrolling_off(screen_);
  for (int r = 0; r + 1 < kTextRows; ++r) {
    screen_.cells[r] = screen_.cells[r + 1];
    screen_.shows_character[r] = screen_.shows_character[r + 1];
    screen_.failing[r] = screen_.failing[r + 1];
  }
  screen_.cells[kTextRows - 1].fill(' ');
  screen_.shows_character[kTextRows - 1].fill(false);
  screen_.failing[kTextRows - 1].fill(false);
  if (screen_.mode == Mode::graphics) {
    const int text_area_pixel_rows = kTextRows * 8;
    // A text row is 8 pixel rows high. Copying from the top down reads each source row before it
    // is overwritten.
    for (int y = 0; y + 8 < text_area_pixel_rows; ++y) screen_.pixels[y] = screen_.pixels[y + 8];
    for (int y = text_area_pixel_rows - 8; y < text_area_pixel_rows; ++y) screen_.pixels[y].fill(0);
  }
}

void Console::complete_pending_wrap() {
  screen_.wrap_pending = false;
  screen_.column = 1;
  scroll_text_area();
}

void Console::advance_after_write() {
  if (++screen_.column <= kColumns) return;
  if (screen_.row < kTextRows) {
    ++screen_.row;
    screen_.column = 1;
  } else {
    // Holding the wrap lets the last cell be filled without losing the top row until something
    // more is written.
    screen_.wrap_pending = true;  // column 81 until the next character or line end
  }
}

void Console::put_character(std::uint8_t code) { write_character(code, false); }

void Console::write_character(std::uint8_t code, bool failing) {
  // This must come before the indexes are taken: with a wrap held the column is one past the row's
  // end.
  if (screen_.wrap_pending) complete_pending_wrap();
  const int r = screen_.row - 1, c = screen_.column - 1;
  screen_.cells[r][c] = code;
  screen_.failing[r][c] = failing;
  if (screen_.mode == Mode::graphics) {
    screen_.shows_character[r][c] = true;
    const auto& bits = glyph(code);
    for (int i = 0; i < 8; ++i) screen_.pixels[r * 8 + i][c] = bits[i];
  }
  advance_after_write();
}

void Console::line_end() {
  if (screen_.wrap_pending) {
    // The held wrap counts as this line end, so a full last row scrolls once and leaves no empty
    // line.
    complete_pending_wrap();
    return;
  }
  screen_.column = 1;
  if (screen_.row < kTextRows) {
    ++screen_.row;
  } else {
    scroll_text_area();
  }
}

void Console::print_text(std::string_view text) { print_text(text, 0, 0); }

void Console::print_text(std::string_view text, std::size_t from, std::size_t to) {
  const int n = static_cast<int>(text.size());
  if (n == 0) return;
  // The fit rule: at column 75 of 80, 6 characters end at 80 and stay, while 7 would reach 81 and
  // start a new line. A text longer than a row is written from the cursor and wraps.
  if (n <= kColumns && screen_.column + n - 1 > kColumns) line_end();
  if (from >= to && screen_.mode == Mode::text && !screen_.wrap_pending && screen_.column + n - 1 < kColumns) {
    // Within the row and short of its last column: the characters go straight
    // into their cells, as one by one.
    std::memcpy(&screen_.cells[screen_.row - 1][screen_.column - 1], text.data(), text.size());
    // Clears marks that an earlier failing value may have left in these cells.
    std::fill_n(&screen_.failing[screen_.row - 1][screen_.column - 1], n, false);
    screen_.column += n;
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    write_character(static_cast<std::uint8_t>(text[i]), i >= from && i < to);
  }
}

void Console::print_number(Ext x) { print_text(number_text(x) + " "); }

void Console::next_zone() {
  const int c = screen_.column;
  // Zones start every 14 columns: from column 20 the next is 14 * (19 / 14 + 1) + 1 = 29, reached
  // with 9 blanks. From column 57 on it would be 71 or more, so the line ends instead.
  const int next_start = 14 * ((c - 1) / 14 + 1) + 1;
  if (next_start >= 71) {
    line_end();
    return;
  }
  for (int i = 0; i < 14 - (c - 1) % 14; ++i) put_character(' ');
}

void Console::fetch_keys(bool wait) {
  if (auto key = display_->next_key(screen_, wait)) keys_.push_back(*key);
}

std::string scan_code_key(std::uint8_t scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

std::string Console::poll_key() {
  if (keys_.empty()) fetch_keys(false);
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  // The length tells the two kinds of key apart: one character here, two for a scan code.
  if (key.character != 0) return std::string(1, static_cast<char>(key.character));
  return scan_code_key(key.scan_code);
}

void Console::wait_for_key() {
  while (keys_.empty()) fetch_keys(true);
}

void Console::erase_last_character() {
  // Step back one cell, blank it, and stand on it.
  if (screen_.wrap_pending) {
    // The cursor stands past the last cell, so stepping back only returns it to that column;
    // nothing has scrolled yet.
    screen_.wrap_pending = false;
    screen_.column = kColumns;
  } else if (screen_.column > 1) {
    --screen_.column;
  } else if (screen_.row > 1) {
    --screen_.row;
    screen_.column = kColumns;
  }
  const int r = screen_.row - 1, c = screen_.column - 1;
  screen_.cells[r][c] = ' ';
  screen_.failing[r][c] = false;
  if (screen_.mode == Mode::graphics) {
    screen_.shows_character[r][c] = true;
    for (int i = 0; i < 8; ++i) screen_.pixels[r * 8 + i][c] = 0;
  }
}

TypedText Console::read_answer_line(OnF10 on_f10) {
  TypedText line;
  std::string& codes = line.codes;
  const auto erase_last = [&] {
    codes.pop_back();
    if (line.typed.size() > codes.size()) line.typed.pop_back();
    erase_last_character();
  };
  screen_.typing = true;
  screen_.f10_back_to_menu = on_f10 == OnF10::back_to_menu;
  const auto stop_typing = [this] {
    screen_.typing = false;
    screen_.f10_back_to_menu = false;
  };
  for (;;) {
    wait_for_key();
    // Read before poll_key, which removes the key from the queue.
    const char32_t typed = keys_.front().typed;
    const std::string key = poll_key();
    if (on_f10 == OnF10::back_to_menu && key == scan_code_key(kScanF10)) {
      // The typing flags are reset before the throw, as the normal exit below is not reached.
      stop_typing();
      throw BackToMenu{};
    }
    const bool left_arrow = key == scan_code_key(kScanLeft);
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (key.size() == 1 && ch == kEnter) break;
    if ((key.size() == 1 && ch == kBackspace) || left_arrow) {
      // Erasing stops at an empty answer, so the marker and the question before it stay.
      if (!codes.empty()) erase_last();
    } else if (key.size() == 1 && ch == kEscape) {
      while (!codes.empty()) erase_last();
    } else if (key.size() == 1 && codes.size() < kAnswerLimit) {
      // Other keys without a character (F10 too, where it gives nothing up) are
      // ignored.
      line.push_back(key[0], typed);
      put_character(ch);
    }
  }
  stop_typing();
  return line;
}

std::string Console::input_answer(Marker marker, OnF10 on_f10) { return input_typed(marker, on_f10).codes; }

TypedText Console::input_typed(Marker marker, OnF10 on_f10) {
  if (marker == Marker::shown) {
    put_character('?');
    put_character(' ');
  }
  TypedText line = read_answer_line(on_f10);
  line_end();
  return line;
}

std::vector<Item> Console::input_line(Marker marker, const std::vector<ItemKind>& kinds, OnF10 on_f10) {
  return split_items(input_answer(marker, on_f10), kinds);
}

void Printed::print(Console& c) const {
  if (is_number_) {
    c.print_number(number_);
  } else if (is_text_) {
    c.print_text(part_.text);
  } else {
    c.print_text(text());
  }
}

void Printed::print(Console& c, std::size_t from, std::size_t to) const {
  if (from >= to) {
    print(c);
  } else {
    // The range counts characters of text(), so even a number is printed from its text here.
    c.print_text(text(), from, to);
  }
}

std::string Printed::text() const {
  if (is_number_) return number_text(number_) + " ";
  std::string out;
  for (const Part& part : parts()) out += part.text;
  return out;
}

std::string text_of(const std::vector<Printed>& pieces) {
  std::string out;
  for (const Printed& piece : pieces) out += piece.text();
  return out;
}

void print_line(Console& c, std::initializer_list<Printed> pieces) {
  for (const Printed& piece : pieces) piece.print(c);
  c.line_end();
}

void print_line_at(Console& c, int row, int column, std::initializer_list<Printed> pieces) {
  c.locate(row, column);
  print_line(c, pieces);
}

std::string input_text(Console& c, Marker marker, OnF10 on_f10) {
  return c.input_line(marker, {ItemKind::text}, on_f10)[0].text;
}

}  // namespace console
