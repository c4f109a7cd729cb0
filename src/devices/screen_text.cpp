#include "devices/screen_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "devices/cp437.h"

namespace devices {
namespace {

constexpr char32_t kBrailleBlank = 0x2800;

// The braille dots of the 8 pixels of one pixel-row pair of a cell, for each
// of its four bands: dots 1, 2, 3, 7 on the left, 4, 5, 6, 8 on the right, each
// dot a block 4 pixels wide and 2 pixels high, lit when any of its pixels is.
using BandDots = std::array<std::array<std::uint8_t, 256>, 4>;
constexpr BandDots make_band_dots() {
  constexpr int kLeftDots[4] = {0x01, 0x02, 0x04, 0x40};
  constexpr int kRightDots[4] = {0x08, 0x10, 0x20, 0x80};
  BandDots table{};
  for (int band = 0; band < 4; ++band) {
    for (int bits = 0; bits < 256; ++bits) {
      table[band][bits] = static_cast<std::uint8_t>(((bits & 0xF0) ? kLeftDots[band] : 0) |
                                                    ((bits & 0x0F) ? kRightDots[band] : 0));
    }
  }
  return table;
}
constexpr BandDots kBandDots = make_band_dots();

int braille_dots(const console::Screen& screen, int row, int column) {
  int dots = 0;
  for (int band = 0; band < 4; ++band) {
    const int y = (row - 1) * 8 + 2 * band;
    dots |= kBandDots[band][screen.pixels[y][column - 1] | screen.pixels[y + 1][column - 1]];
  }
  return dots;
}

// The number of cells of a text row up to its last one that is not blank
// (codes 0 and 32 show as blanks), eight cells at a time.
int shown_length(const std::array<std::uint8_t, console::kColumns>& cells) {
  static_assert(console::kColumns % 8 == 0);
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  int end = console::kColumns;
  while (end > 0) {
    std::uint64_t word;
    std::memcpy(&word, cells.data() + end - 8, 8);
    if ((word | kBlanks) != kBlanks) break;  // a byte other than 0 or 32
    end -= 8;
  }
  while (end > 0 && (cells[end - 1] | 0x20) == 0x20) --end;
  return end;
}

// The UTF-8 form of every code page 437 character, made once.
struct Utf8 {
  char bytes[3];
  unsigned char length;
};

const std::array<Utf8, 256>& utf8_of_codes() {
  static const std::array<Utf8, 256> table = [] {
    std::array<Utf8, 256> t{};
    for (int code = 0; code < 256; ++code) {
      std::string text;
      append_utf8(text, unicode_of(static_cast<std::uint8_t>(code)));
      t[code].length = static_cast<unsigned char>(text.size());
      for (std::size_t i = 0; i < text.size(); ++i) t[code].bytes[i] = text[i];
    }
    return t;
  }();
  return table;
}

}  // namespace

bool shows_glyph(const console::Screen& screen, int row, int column) {
  return screen.mode == console::Mode::text || screen.shows_character[row - 1][column - 1];
}

char32_t cell_character(const console::Screen& screen, int row, int column) {
  if (shows_glyph(screen, row, column)) return unicode_of(screen.cells[row - 1][column - 1]);
  const int dots = braille_dots(screen, row, column);
  return dots == 0 ? U' ' : kBrailleBlank + dots;
}

namespace {

// Eight cells of code page 437 text at once, when every one of them is a
// printable ASCII character (0x20 to 0x7E), which stands for itself in UTF-8.
bool printable_ascii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const auto has_zero_byte = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
  return (eight & kHighs) == 0 && !has_zero_byte(eight & 0xE0E0E0E0E0E0E0E0) &&
         !has_zero_byte(eight ^ 0x7F7F7F7F7F7F7F7F);
}

}  // namespace

void append_row_text(std::string& out, const console::Screen& screen, int row) {
  const auto& cells = screen.cells[row - 1];
  const auto& utf8 = utf8_of_codes();
  char text[console::kColumns * 3];  // at most three bytes a cell
  std::size_t length = 0;
  if (screen.mode == console::Mode::text) {
    // Blank cells at the end of the row are not written.
    const int last = shown_length(cells);
    for (int c = 0; c < last;) {
      std::uint64_t eight;
      if (c + 8 <= last && (std::memcpy(&eight, cells.data() + c, 8), printable_ascii(eight))) {
        std::memcpy(text + length, &eight, 8);
        length += 8;
        c += 8;
        continue;
      }
      const Utf8& glyph = utf8[cells[c++]];
      for (int i = 0; i < glyph.length; ++i) text[length++] = glyph.bytes[i];
    }
    out.append(text, length);
    return;
  }

  // On the canvas, what is set in each group of eight cells of the row: a
  // pixel, or a character shown.
  std::uint64_t set_in_group[console::kColumns / 8];
  for (int g = 0; g < console::kColumns / 8; ++g) {
    std::memcpy(&set_in_group[g], &screen.shows_character[row - 1][8 * g], 8);
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
      std::uint64_t pixels;
      std::memcpy(&pixels, &screen.pixels[y][8 * g], 8);
      set_in_group[g] |= pixels;
    }
  }
  const auto& pixel_rows = screen.pixels;
  const int y = (row - 1) * 8;
  std::size_t kept = 0;  // the end of the last cell that is not blank
  for (int c = 0; c < console::kColumns; ++c) {
    if (c % 8 == 0 && set_in_group[c / 8] == 0) {
      for (int i = 0; i < 8; ++i) text[length++] = ' ';
      c += 7;
      continue;
    }
    if (screen.shows_character[row - 1][c]) {
      const Utf8& glyph = utf8[cells[c]];
      for (int i = 0; i < glyph.length; ++i) text[length++] = glyph.bytes[i];
      if (glyph.length != 1 || glyph.bytes[0] != ' ') kept = length;
      continue;
    }
    const int dots = kBandDots[0][pixel_rows[y][c] | pixel_rows[y + 1][c]] |
                     kBandDots[1][pixel_rows[y + 2][c] | pixel_rows[y + 3][c]] |
                     kBandDots[2][pixel_rows[y + 4][c] | pixel_rows[y + 5][c]] |
                     kBandDots[3][pixel_rows[y + 6][c] | pixel_rows[y + 7][c]];
    if (dots == 0) {
      text[length++] = ' ';
      continue;
    }
    // U+2800 + dots in UTF-8.
    text[length++] = '\xE2';
    text[length++] = static_cast<char>(0xA0 | (dots >> 6));
    text[length++] = static_cast<char>(0x80 | (dots & 0x3F));
    kept = length;
  }
  out.append(text, kept);
}

void append_screen_text(std::string& out, const console::Screen& screen) {
  std::size_t kept = out.size();  // the end of the last row that is not empty
  for (int r = 1; r <= console::kRows; ++r) {
    const std::size_t start = out.size();
    append_row_text(out, screen, r);
    const bool empty = out.size() == start;
    out += '\n';
    if (!empty) kept = out.size();
  }
  out.resize(kept);
}

std::string row_text(const console::Screen& screen, int row) {
  std::string out;
  append_row_text(out, screen, row);
  return out;
}

std::string screen_text(const console::Screen& screen) {
  std::string out;
  append_screen_text(out, screen);
  return out;
}

std::optional<int> space_hint_row(const console::Screen& screen, int rows) {
  if (rows > console::kRows) return console::kRows;
  if (rows < console::kRows || screen.mode != console::Mode::text) return std::nullopt;
  for (std::uint8_t code : screen.cells[console::kRows - 1]) {
    if (code != ' ') return std::nullopt;
  }
  return console::kRows - 1;
}

std::string hint_text(const console::Screen& screen) {
  std::string hint = screen.typing ? "" : screen.space_ends_program ? kSpaceEndsHint : kSpaceHint;
  if (screen.f10_back_to_menu) hint += hint.empty() ? kF10Hint : std::string("  ") + kF10Hint;
  return hint;
}

std::string failed_checks_hint(const console::Screen& screen) {
  std::string text;
  for (const std::string& label : screen.failed_checks) text += (text.empty() ? "   nao atendida: " : "; ") + label;
  return text;
}

std::string size_notice(int width, int height) {
  return "o terminal precisa de 80 colunas e 24 linhas (agora " + std::to_string(width) + " x " +
         std::to_string(height) + ")\nas teclas sao ignoradas ate o terminal ser aumentado";
}

}  // namespace devices
