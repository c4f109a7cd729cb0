#include "console/console.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/font.h"

namespace console {

void Console::reset_screen(Mode mode) {
  // The canvas is cleared when it is entered, left or cleared itself.
  const bool with_canvas = mode == Mode::graphics || screen_.mode == Mode::graphics;
  screen_.mode = mode;
  screen_.blank(with_canvas);
}

void Console::clear_screen() {
  display_->screen_clearing(screen_);
  reset_screen(screen_.mode);
}

void Console::locate(int row, int column) {
  screen_.row = std::clamp(row, 1, kRows);
  screen_.column = std::clamp(column, 1, kColumns);
  screen_.wrap_pending = false;
}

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
    screen_.wrap_pending = true;  // column 81 until the next character or line end
  }
}

void Console::put_character(std::uint8_t code) { write_character(code, false); }

void Console::write_character(std::uint8_t code, bool failing) {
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
  if (n <= kColumns && screen_.column + n - 1 > kColumns) line_end();
  if (from >= to && screen_.mode == Mode::text && !screen_.wrap_pending && screen_.column + n - 1 < kColumns) {
    // Within the row and short of its last column: the characters go straight
    // into their cells, as one by one.
    std::memcpy(&screen_.cells[screen_.row - 1][screen_.column - 1], text.data(), text.size());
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

std::string Console::poll_key() {
  if (keys_.empty()) fetch_keys(false);
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  if (key.character != 0) return std::string(1, static_cast<char>(key.character));
  return std::string{'\0', static_cast<char>(key.scan_code)};
}

void Console::wait_for_key() {
  while (keys_.empty()) fetch_keys(true);
}

void Console::erase_last_character() {
  // Step back one cell, blank it, and stand on it.
  if (screen_.wrap_pending) {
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

std::string Console::read_answer_line() {
  std::string line;
  screen_.typing = true;
  for (;;) {
    wait_for_key();
    const std::string key = poll_key();
    const bool left_arrow = key.size() == 2 && key[1] == static_cast<char>(kScanLeft);
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (key.size() == 1 && ch == kEnter) break;
    if ((key.size() == 1 && ch == kBackspace) || left_arrow) {
      if (!line.empty()) {
        line.pop_back();
        erase_last_character();
      }
    } else if (key.size() == 1 && ch == kEscape) {
      while (!line.empty()) {
        line.pop_back();
        erase_last_character();
      }
    } else if (key.size() == 1 && line.size() < kAnswerLimit) {
      // Keys without a character (other than Left arrow) are ignored.
      line.push_back(key[0]);
      put_character(ch);
    }
  }
  screen_.typing = false;
  return line;
}

std::vector<Item> Console::input_line(Marker marker, const std::vector<ItemKind>& kinds) {
  if (marker == Marker::shown) {
    put_character('?');
    put_character(' ');
  }
  const std::string line = read_answer_line();
  line_end();
  return split_items(line, kinds);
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

Real input_number(Console& c, Marker marker) { return c.input_line(marker, {ItemKind::number})[0].number; }

void input_two_numbers(Console& c, Marker marker, Real& first, Real& second) {
  const auto items = c.input_line(marker, {ItemKind::number, ItemKind::number});
  first = items[0].number;
  second = items[1].number;
}

std::string input_text(Console& c, Marker marker) { return c.input_line(marker, {ItemKind::text})[0].text; }

bool accepted(Entry entry, Real value) { return entry == Entry::any || value > 0; }

namespace {

template <typename Pieces>
void ask_two_numbers_after(Console& c, const Pieces& prompt, Marker marker, Entry entry, Real& first, Real& second) {
  for (;;) {
    for (const Printed& piece : prompt) piece.print(c);
    input_two_numbers(c, marker, first, second);
    if (accepted(entry, first) && accepted(entry, second)) return;
    print_line(c, {kNotPositive});
  }
}

}  // namespace

Real ask_number(Console& c, std::initializer_list<Printed> prompt, Marker marker, Entry entry) {
  for (;;) {
    for (const Printed& piece : prompt) piece.print(c);
    const Real value = input_number(c, marker);
    if (accepted(entry, value)) return value;
    print_line(c, {kNotPositive});
  }
}

void ask_two_numbers(Console& c, std::initializer_list<Printed> prompt, Marker marker, Entry entry, Real& first,
                     Real& second) {
  ask_two_numbers_after(c, prompt, marker, entry, first, second);
}

void ask_two_numbers(Console& c, const std::vector<Printed>& prompt, Marker marker, Entry entry, Real& first,
                     Real& second) {
  ask_two_numbers_after(c, prompt, marker, entry, first, second);
}

}  // namespace console
