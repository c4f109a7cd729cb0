#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <fstream>
#include <sstream>

#include "devices/cp437.h"
#include "devices/screen_text.h"

namespace testing_support {

const std::string kMenuScreen =
    "KEP.........demonstracao de programas para fundacoes\n"
    "\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "\n"
    "(1).KEP2.....bloco s/2 estacas\n"
    "(2).KEP3.....bloco s/3 estacas\n"
    "(3).KEP4.....bloco s/4 estacas\n"
    "(4).KEP5.....bloco s/5 estacas\n"
    "(5).KEP3L....bloco s/3 estacas em linha\n"
    "(6).KEP4L....bloco s/4 estacas em linha\n"
    "(7).TIVMAR...sapata corrida p/ fundacoes diretas\n"
    "(8).TIVNEL...sapata quadrada p/ fundacao direta\n"
    "(9).TIVOS....sapata excentrica limitrofe\n"
    "(10)......fim de programa.........\n"
    "\n"
    "\n"
    "..............entre com o item desejado...........? ";

void ScriptedDisplay::type(std::string_view text) {
  for (char c : text) press({static_cast<std::uint8_t>(c == '\n' ? console::kEnter : c), 0});
}

std::optional<console::Key> ScriptedDisplay::next_key(const console::Screen&, bool wait) {
  if (keys.empty()) {
    if (wait) throw console::InputEnded{};
    return std::nullopt;
  }
  const console::Key key = keys.front();
  keys.pop_front();
  return key;
}

void ScriptedDisplay::row_scrolling_off(const console::Screen& screen) {
  scrolled_rows.push_back(devices::row_text(screen, 1));
}

void ScriptedDisplay::screen_clearing(const console::Screen& screen) {
  cleared_screens.push_back(devices::screen_text(screen));
}

std::string ConsoleFixture::row(int r) const { return devices::row_text(console.screen(), r); }
std::string ConsoleFixture::text() const { return devices::screen_text(console.screen()); }

RunResult run_program(const std::string& input) {
  char input_path[] = "/tmp/fundacoes_input_XXXXXX";
  const int fd = mkstemp(input_path);
  if (fd < 0) return {"", -1};
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {"", -1};
  close(fd);
  const std::string exit_status = std::to_string(kSanitizerExitStatus);
  const std::string command = "ASAN_OPTIONS=exitcode=" + exit_status + " UBSAN_OPTIONS=exitcode=" + exit_status +
                              " timeout 20 " + FUNDACOES_BINARY + " < " + input_path;
  int status = 0;
  std::string output = output_of(command, &status);
  unlink(input_path);
  return {std::move(output), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string output_of(const std::string& command, int* status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int end = pclose(pipe);
  if (status != nullptr) *status = end;
  return output;
}

std::vector<std::string> screens_of(const std::string& log) {
  std::vector<std::string> screens;
  std::string current;
  for (const auto& line : lines_of(log)) {
    if (line == "\f") {
      screens.push_back(current);
      current.clear();
    } else {
      current += line + "\n";
    }
  }
  if (!current.empty()) screens.push_back(current);
  return screens;
}

std::string material_dialogue_transcript(const std::string& fck, const std::string& steel_class,
                                         const std::string& type) {
  return "forneca a resistencia caracteristica do concreto fck em (kg/cm2)\n"
         "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou qquer xxx)? " +
         fck +
         "\n"
         "\n"
         "forneca a resistencia do aco de construcao\n"
         "(24 , 32 , 40 , 50 , 60)? " +
         steel_class +
         "\n"
         "\n"
         "forneca o tipo de aco\n"
         "aco mole (A) ou aco duro (B)? " +
         type + "\n";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support

namespace testing_support {

std::string cells(const std::string& screen, int row, int column, std::size_t length) {
  const auto rows = lines_of(screen);
  // One cell a character: a lead byte and its continuation bytes.
  std::vector<std::string> cell;
  if (row >= 1 && row <= static_cast<int>(rows.size())) {
    for (char ch : rows[row - 1]) {
      if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !cell.empty()) {
        cell.back() += ch;
      } else {
        cell.emplace_back(1, ch);
      }
    }
  }
  std::string out;
  for (std::size_t c = column - 1; c < column - 1 + length; ++c) out += c < cell.size() ? cell[c] : " ";
  return out;
}

void expect_labels(const std::string& screen, const std::vector<Label>& labels) {
  for (const auto& label : labels) {
    std::size_t length = 0;
    for (char ch : label.text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(cells(screen, label.row, label.column, length), label.text)
        << "label at row " << label.row << ", column " << label.column;
  }
}

}  // namespace testing_support

namespace testing_support {

namespace {

// The outline of a circle of radius 10 about its centre, from x = −10 to 10
// and y = −4 to 4.
constexpr const char* kCircleOfRadius10[] = {
    "......XXXXXXXXX......",  //
    "...XXX.........XXX...",  //
    ".XX...............XX.",  //
    "X...................X",  //
    "X...................X",  //
    "X...................X",  //
    ".XX...............XX.",  //
    "...XXX.........XXX...",  //
    "......XXXXXXXXX......",
};

}  // namespace

std::vector<Segment> box_sides(int x1, int y1, int x2, int y2) {
  return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
}

std::string sketch_screen(const std::vector<Segment>& segments, const std::vector<Centre>& circles_of_radius_10,
                          const std::vector<Label>& labels) {
  std::vector<std::vector<bool>> lit(200, std::vector<bool>(640));
  const auto light = [&](int x, int y) {
    if (x >= 0 && x < 640 && y >= 0 && y < 200) lit[y][x] = true;
  };
  for (const Segment& s : segments) {
    EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2) << "not axis-parallel";
    for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y) {
      for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x) light(x, y);
    }
  }
  for (const Centre& c : circles_of_radius_10) {
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -10; dx <= 10; ++dx) {
        if (kCircleOfRadius10[dy + 4][dx + 10] == 'X') light(c.x + dx, c.y + dy);
      }
    }
  }
  // Braille dots 1-2-3-7 on the left, 4-5-6-8 on the right, each a block of
  // 4 × 2 pixels.
  static constexpr int kDots[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  std::vector<std::u32string> rows(25, std::u32string(80, U' '));
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      int dots = 0;
      for (int y = 8 * r; y < 8 * r + 8; ++y) {
        for (int x = 8 * c; x < 8 * c + 8; ++x) {
          if (lit[y][x]) dots |= kDots[(x % 8) / 4][(y % 8) / 2];
        }
      }
      if (dots != 0) rows[r][c] = 0x2800 + dots;
    }
  }
  for (const Label& label : labels) {
    for (std::size_t i = 0; i < label.text.size(); ++i) {
      rows[label.row - 1][label.column - 1 + i] = static_cast<unsigned char>(label.text[i]);
    }
  }
  std::string screen;
  for (auto& row : rows) {
    while (!row.empty() && row.back() == U' ') row.pop_back();
    for (char32_t c : row) devices::append_utf8(screen, c);
    screen += "\n";
  }
  while (screen.ends_with("\n\n")) screen.pop_back();
  return screen;
}

}  // namespace testing_support

namespace testing_support {

namespace {

constexpr int kWidth = 640, kHeight = 200, kRows = 25, kColumns = 80;

// The code points of a UTF-8 text.
std::u32string code_points(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out += c;
    i += length;
  }
  return out;
}

}  // namespace

ExpectedCanvas::ExpectedCanvas()
    : lit_(kHeight, std::vector<bool>(kWidth)),
      characters_(kRows, std::u32string(kColumns, U' ')),
      shows_character_(kRows, std::vector<bool>(kColumns)) {}

void ExpectedCanvas::pixel(int x, int y) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  lit_[y][x] = true;
  if (shows_character_[y / 8][x / 8]) {
    ADD_FAILURE() << "a pixel at (" << x << ", " << y << ") lands in a written cell";
  }
}

void ExpectedCanvas::line(int x1, int y1, int x2, int y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1), step = y2 < y1 ? -1 : 1;
  if (dx == 0 && dy == 0) {
    pixel(x1, y1);
  } else if (dx >= dy) {
    for (int k = 0; k <= dx; ++k) pixel(x1 + k, y1 + step * ((2 * k * dy + dx) / (2 * dx)));
  } else {
    for (int k = 0; k <= dy; ++k) pixel(x1 + (2 * k * dx + dy) / (2 * dy), y1 + step * k);
  }
}

void ExpectedCanvas::polyline(const std::vector<std::array<int, 2>>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
  }
}

void ExpectedCanvas::box(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x1, y2, x2, y2);
  line(x1, y1, x1, y2);
}

void ExpectedCanvas::circle(int x, int y, int radius) {
  // Horizontal radius r, vertical radius r·5/12 rounded, at least 1: the
  // midpoint ellipse then sets the top and bottom rows from -(r-1) to r-1
  // and the two ends of the middle row.
  if (radius < 1 || radius > 3) {
    ADD_FAILURE() << "no outline for a circle of radius " << radius;
    return;
  }
  for (int dx = -(radius - 1); dx <= radius - 1; ++dx) {
    pixel(x + dx, y - 1);
    pixel(x + dx, y + 1);
  }
  pixel(x - radius, y);
  pixel(x + radius, y);
}

void ExpectedCanvas::label(int row, int column, const std::string& utf8_text) {
  const std::u32string text = code_points(utf8_text);
  if (column - 1 + static_cast<int>(text.size()) > kColumns) {
    ADD_FAILURE() << "label at row " << row << ", column " << column << " runs past the row";
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int r = row - 1, c = column - 1 + static_cast<int>(i);
    characters_[r][c] = text[i];
    shows_character_[r][c] = true;
    for (int y = 8 * r; y < 8 * r + 8; ++y) {
      for (int x = 8 * c; x < 8 * c + 8; ++x) lit_[y][x] = false;
    }
  }
}

std::string ExpectedCanvas::screen() const {
  // Braille dots 1-2-3-7 on the left, 4-5-6-8 on the right, each a block of
  // 4 × 2 pixels.
  static constexpr int kDots[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::u32string row(kColumns, U' ');
    for (int c = 0; c < kColumns; ++c) {
      if (shows_character_[r][c]) {
        row[c] = characters_[r][c];
        continue;
      }
      int dots = 0;
      for (int y = 8 * r; y < 8 * r + 8; ++y) {
        for (int x = 8 * c; x < 8 * c + 8; ++x) {
          if (lit_[y][x]) dots |= kDots[(x % 8) / 4][(y % 8) / 2];
        }
      }
      if (dots != 0) row[c] = static_cast<char32_t>(0x2800 + dots);
    }
    while (!row.empty() && row.back() == U' ') row.pop_back();
    for (char32_t ch : row) devices::append_utf8(out, ch);
    out += "\n";
  }
  while (out.ends_with("\n\n")) out.pop_back();
  return out;
}

}  // namespace testing_support
