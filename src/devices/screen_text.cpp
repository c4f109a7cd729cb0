#include "devices/screen_text.h"

#include "devices/cp437.h"

namespace devices {
namespace {

constexpr char32_t kBrailleBlank = 0x2800;

// Each braille dot stands for a block 4 pixels wide and 2 pixels high.
char32_t braille_of(const std::array<std::uint8_t, 8>& pixel_rows) {
  static constexpr int kLeftDots[4] = {0x01, 0x02, 0x04, 0x40};
  static constexpr int kRightDots[4] = {0x08, 0x10, 0x20, 0x80};
  int dots = 0;
  for (int band = 0; band < 4; ++band) {
    const int bits = pixel_rows[2 * band] | pixel_rows[2 * band + 1];
    if (bits & 0xF0) dots |= kLeftDots[band];
    if (bits & 0x0F) dots |= kRightDots[band];
  }
  return dots == 0 ? U' ' : kBrailleBlank + dots;
}

}  // namespace

char32_t cell_character(const console::Screen& screen, int row, int column) {
  const std::uint8_t code = screen.cells[row - 1][column - 1];
  if (screen.mode == console::Mode::text || screen.shows_character[row - 1][column - 1]) {
    return unicode_of(code);
  }
  return braille_of(screen.cell_pixels(row, column));
}

std::string row_text(const console::Screen& screen, int row) {
  std::u32string cells;
  for (int c = 1; c <= console::kColumns; ++c) cells += cell_character(screen, row, c);
  while (!cells.empty() && cells.back() == U' ') cells.pop_back();
  std::string out;
  for (char32_t ch : cells) append_utf8(out, ch);
  return out;
}

std::string screen_text(const console::Screen& screen) {
  int last = console::kRows;
  while (last > 0 && row_text(screen, last).empty()) --last;
  std::string out;
  for (int r = 1; r <= last; ++r) out += row_text(screen, r) + "\n";
  return out;
}

}  // namespace devices
