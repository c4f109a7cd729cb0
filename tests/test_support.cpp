// The test support both systems share; what runs a command, makes a scratch
// directory and reads a PNG file is in each platform's folder (posix/,
// windows/).
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <fstream>
#include <sstream>

#include "console/font.h"
#include "devices/cp437.h"
#include "devices/screen_text.h"
#include "program/menu.h"

namespace testing_support {

// Ends at the question's trailing space with no newline, since the cursor stays on that row. The
// two address lines are build macros joined in as adjacent string literals, so both must expand to
// string literals.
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

// Presses one key per byte, with a newline standing for Enter. A character that takes several
// UTF-8 bytes would therefore arrive as several keys.
void ScriptedDisplay::type(std::string_view text) {
  for (char c : text) press({static_cast<std::uint8_t>(c == '\n' ? console::kEnter : c), 0});
}

// Hands out the queued keys in order. With the queue empty, a waiting read throws InputEnded,
// because no further key could arrive and the program would wait forever; a read that only polls
// gets nothing and carries on.
std::optional<console::Key> ScriptedDisplay::next_key(const console::Screen&, bool wait) {
  if (keys.empty()) {
    if (wait) throw console::InputEnded{};
    return std::nullopt;
  }
  const console::Key key = keys.front();
  keys.pop_front();
  return key;
}

// Row 1 is the top row, the one a scroll loses, so its text is kept here from the screen passed
// in.
void ScriptedDisplay::row_scrolling_off(const console::Screen& screen) {
  scrolled_rows.push_back(devices::row_text(screen, 1));
}

void ScriptedDisplay::screen_clearing(const console::Screen& screen) {
  cleared_screens.push_back(devices::screen_text(screen));
}

// Sets the strength, class and type before deriving the constants, because derive_constants works
// on the same object.
design_basis::Materials materials(int fck, int steel_class) {
  design_basis::Materials m;
  m.fck = fck;
  m.steel_class = steel_class;
  m.steel_type = "a";
  design_basis::derive_constants(m, design_basis::WorkingValues::set_now);
  return m;
}

std::string ConsoleFixture::row(int r) const { return devices::row_text(console.screen(), r); }
std::string ConsoleFixture::text() const { return devices::screen_text(console.screen()); }

// Runs the built program with the input as its keys. The error stream goes to error_output if the
// caller gives one and is otherwise dropped, so pass a pointer when a failure needs explaining.
RunResult run_program(const std::string& input, const std::vector<std::string>& arguments,
                      std::string* error_output) {
  Command command;
  command.arguments = {FUNDACOES_BINARY};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  command.input = input;
  const std::string exit_status = std::to_string(kSanitizerExitStatus);
  // A sanitizer that ends the run does so with this status, which lets callers recognise it in
  // exit_status.
  command.environment = {"ASAN_OPTIONS=exitcode=" + exit_status, "UBSAN_OPTIONS=exitcode=" + exit_status};
  command.seconds = FUNDACOES_PROGRAM_SECONDS;
  Finished finished = run_command(command);
  if (error_output != nullptr) *error_output = std::move(finished.errors);
  return {std::move(finished.output), finished.exit_status};
}

// Unlike run_program, this takes the whole command line, the executable first, and asks for the
// error stream together with the output. The exit status is reported only through the optional
// pointer.
std::string output_of(const std::vector<std::string>& arguments, int* exit_status) {
  Command command;
  command.arguments = arguments;
  command.errors_with_output = true;
  Finished finished = run_command(command);
  if (exit_status != nullptr) *exit_status = finished.exit_status;
  return std::move(finished.output);
}

// Uses the remove_all overload that reports through an error code: an exception leaving a
// destructor would end the test program. A directory that cannot be removed is left behind
// silently.
ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Binary mode keeps the bytes as they are, with no line-ending translation on Windows. A file that
// cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A directory that cannot be opened gives an empty list. The names are sorted because directory
// iteration has no specified order.
std::vector<std::string> names_in(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Splits a log at its form-feed lines: "a\n\f\nb\n" gives "a\n" and "b\n". Two form feeds in a row
// give an empty screen between them, but nothing is added for an empty remainder after the last
// one.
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

// Puts each answer right after its question, as the echo shows it, followed by the newline of
// Enter.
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

// A final newline does not start another line, so "a\n\nb\n" gives "a", "" and "b", and an empty
// text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support

namespace testing_support {

// Reads length cells starting at a row and column counted from 1. Cells past the end of a line, or
// on a row the text lacks, read as spaces, because the screen text may have its trailing blanks
// trimmed. The column must be at least 1, since column - 1 becomes an unsigned index.
std::string cells(const std::string& screen, int row, int column, std::size_t length) {
  const auto rows = lines_of(screen);
  // One cell a character: a lead byte and its continuation bytes.
  std::vector<std::string> cell;
  if (row >= 1 && row <= static_cast<int>(rows.size())) {
    for (char ch : rows[row - 1]) {
      // UTF-8 continuation bytes have the form 10xxxxxx; they join the cell their lead byte
      // opened, so an accented or Greek letter still fills one column.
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
    // Counts characters by skipping continuation bytes: "\xCF\x86" is two bytes but one cell.
    for (char ch : label.text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(cells(screen, label.row, label.column, length), label.text)
        << "label at row " << label.row << ", column " << label.column;
  }
}

}  // namespace testing_support

namespace testing_support {

namespace {

// A character cell is 640 / 80 = 8 pixels wide and 200 / 25 = 8 high; the divisions and products
// by 8 below rely on this.
constexpr int kWidth = 640, kHeight = 200, kRows = 25, kColumns = 80;

// The code points of a UTF-8 text.
std::u32string code_points(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4. For CF
    // 86, 0xCF & 0x1F is 0x0F, and shifting by 6 and adding 0x06 gives U+03C6.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The bound on i + k stops a sequence cut off at the end of the text from reading past it.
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

// Drops points off the canvas, which is how lines and circles get clipped without their remaining
// pixels moving. A pixel in a cell that already holds a label fails the test, so strokes that
// cross a label's cells must be drawn before the label.
void ExpectedCanvas::pixel(int x, int y) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  lit_[y][x] = true;
  if (shows_character_[y / 8][x / 8]) {
    ADD_FAILURE() << "a pixel at (" << x << ", " << y << ") lands in a written cell";
  }
}

// Steps along the longer axis and rounds the other coordinate to the nearest pixel. Ordering the
// ends by x first makes the line the same whichever end the caller names first.
void ExpectedCanvas::line(int x1, int y1, int x2, int y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1), step = y2 < y1 ? -1 : 1;
  // A single point is handled apart because both formulas below would divide by zero.
  if (dx == 0 && dy == 0) {
    pixel(x1, y1);
  } else if (dx >= dy) {
    // Integer rounding of k * dy / dx, with halves moving away from the left end. From (70, 25) to
    // (150, 50), dx is 80 and dy 25: k = 1 gives 130 / 160 = 0, and k = 2 gives 180 / 160 = 1, so
    // the row changes at x = 72.
    for (int k = 0; k <= dx; ++k) pixel(x1 + k, y1 + step * ((2 * k * dy + dx) / (2 * dx)));
  } else {
    for (int k = 0; k <= dy; ++k) pixel(x1 + (2 * k * dx + dy) / (2 * dy), y1 + step * k);
  }
}

// Joins consecutive points and does not close the figure; a closed outline repeats its first point
// at the end. Fewer than two points draw nothing.
void ExpectedCanvas::polyline(const std::vector<std::array<int, 2>>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
  }
}

// With y1 equal to y2 the box collapses to a single horizontal line, which the four-pile plan
// uses.
void ExpectedCanvas::box(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x1, y2, x2, y2);
  line(x1, y1, x1, y2);
}

void ExpectedCanvas::circle(int x, int y, int radius) {
  // Radii in whole pixels: 5/12 of r, halves rounding up (no radius the
  // sketches use lies on a half), and at least 1.
  const long rx = radius, ry = std::max(1, (5 * radius + 6) / 12);
  if (radius < 1) {
    ADD_FAILURE() << "no outline for a circle of radius " << radius;
    return;
  }
  // Mirrors one quarter of the outline into all four. On an axis the mirrored points coincide,
  // which only sets the same pixel again.
  const auto four = [&](long dx, long dy) {
    pixel(x + static_cast<int>(dx), y + static_cast<int>(dy));
    pixel(x - static_cast<int>(dx), y + static_cast<int>(dy));
    pixel(x + static_cast<int>(dx), y - static_cast<int>(dy));
    pixel(x - static_cast<int>(dx), y - static_cast<int>(dy));
  };
  // f(u, v) = ry²u² + rx²v² − rx²ry², signed distance from the ellipse; the
  // midpoint between the two candidate pixels decides, in quarter units.
  const auto f4 = [&](long u2, long v2) { return ry * ry * u2 + rx * rx * v2 - 4 * rx * rx * ry * ry; };
  // Starts at the top of the ellipse and walks to its side. Radius 3 has rx = 3 and ry = 1 and
  // visits (0, 1), (1, 1), (2, 1) and then (3, 0).
  long dx = 0, dy = ry;
  // Along x while the slope is below one: next (dx + 1, dy) or (dx + 1, dy − 1).
  while (ry * ry * dx < rx * rx * dy) {
    four(dx, dy);
    // Tests the point (dx + 1, dy - 1/2). Both coordinates are doubled before squaring, so the
    // half stays an exact integer; on or outside the ellipse, the walk steps down a row.
    const long midpoint = f4(4 * (dx + 1) * (dx + 1), (2 * dy - 1) * (2 * dy - 1));
    ++dx;
    if (midpoint >= 0) --dy;
  }
  // Along y: next (dx, dy − 1) or (dx + 1, dy − 1).
  while (dy >= 0) {
    four(dx, dy);
    // Here the tested point is (dx + 1/2, dy - 1); on or inside the ellipse, the outline still has
    // to move outward. The loop runs through dy = 0 so that the side points are drawn.
    const long midpoint = f4((2 * dx + 1) * (2 * dx + 1), 4 * (dy - 1) * (dy - 1));
    --dy;
    if (midpoint <= 0) ++dx;
  }
}

// Writes text from a row and column counted from 1. The width check counts characters rather than
// bytes, and a label that would pass column 80 is reported and not drawn at all.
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
    // A character replaces its whole cell, so the strokes under it are erased. Spaces do this too,
    // which is why a label such as " 50 " opens a gap in its dimension line.
    for (int y = 8 * r; y < 8 * r + 8; ++y) {
      for (int x = 8 * c; x < 8 * c + 8; ++x) lit_[y][x] = false;
    }
  }
}

// Returns an empty string when the canvases agree. Otherwise it lists the first 12 differences and
// counts the rest, so that a shifted drawing does not flood the test log.
std::string ExpectedCanvas::differences(const console::Screen& screen) const {
  std::ostringstream out;
  int count = 0;
  const auto differ = [&](const std::string& what) {
    if (++count <= 12) out << what << "\n";
  };
  if (screen.mode != console::Mode::graphics) differ("not the sketch canvas");
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::string cell = "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
      // A written cell must match in its stored character code and in its pixels. The expected
      // strokes are not consulted there, and a character that has no code in the code page counts
      // as a difference.
      if (shows_character_[r][c]) {
        const auto code = devices::cp437_of(characters_[r][c]);
        if (!screen.shows_character[r][c] || !code || screen.cells[r][c] != *code) {
          differ(cell + ": not the character expected");
        } else if (screen.cell_pixels(r + 1, c + 1) != console::glyph(*code)) {
          differ(cell + ": not the glyph of its character");
        }
        continue;
      }
      // A space is accepted where no label is expected, but the cell's pixels are still compared
      // below.
      if (screen.shows_character[r][c] && screen.cells[r][c] != ' ') differ(cell + ": a character where none is");
      for (int y = 8 * r; y < 8 * r + 8; ++y) {
        for (int x = 8 * c; x < 8 * c + 8; ++x) {
          if (screen.pixel(x, y) != lit_[y][x]) {
            differ("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                   (lit_[y][x] ? "not set" : "set but not expected"));
          }
        }
      }
    }
  }
  if (count > 12) out << "... " << count - 12 << " more\n";
  return out.str();
}

// Renders the canvas as text for a person to look at: labels as they are, strokes as Braille
// patterns.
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
          // One lit pixel is enough to set its dot. Pixel (5, 3) falls in the right column, second
          // dot, 0x10, so a cell with only that pixel shows U+2810.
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

// Decoders of the images the devices write, each as small as it can be and
// strict: anything it does not expect is an error.
namespace testing_support {

// Maps 0 to pixel value 0 and 255 to 1; every other grey becomes kOtherColour, so antialiasing or
// a wrong shade shows up in a comparison. grey must not hold more values than the bitmap has
// pixels.
devices::Bitmap bitmap_of_grey(int width, int height, const std::vector<std::uint8_t>& grey) {
  devices::Bitmap bitmap(width, height);
  for (std::size_t i = 0; i < grey.size(); ++i) bitmap.pixels[i] = grey[i] == 0 ? 0 : grey[i] == 255 ? 1 : kOtherColour;
  return bitmap;
}

namespace {

// Reads digits and leaves at on the first character after them. With no digit there it returns 0
// and does not move, so callers check the next character themselves.
int number_at(const std::string& text, std::size_t& at) {
  int n = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) n = n * 10 + (text[at++] - '0');
  return n;
}

// Sixel colour components are percentages, so full white is 100, 100, 100 rather than 255.
std::uint8_t pixel_of_colour(int r, int g, int b) {
  if (r == 0 && g == 0 && b == 0) return 0;
  if (r == 100 && g == 100 && b == 100) return 1;
  return kOtherColour;
}

// Each group of four characters packs 24 bits, and every padding sign removes one byte: "QUI="
// gives "AB". When ok comes back false, the returned text is only what was decoded so far and must
// not be used.
std::string base64_decoded(const std::string& text, bool* ok) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  *ok = text.size() % 4 == 0;
  std::string out;
  for (std::size_t i = 0; *ok && i < text.size(); i += 4) {
    unsigned group = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const auto v = kAlphabet.find(c);
      // Padding is accepted only in the last two places of the last group; the padding > 0 test
      // below also rejects a character that follows it.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (v == std::string::npos || padding > 0) {
        *ok = false;
      }
      group = (group << 6) | (c == '=' ? 0u : static_cast<unsigned>(v == std::string::npos ? 0 : v));
    }
    for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
  }
  return out;
}

}  // namespace

namespace {

// Keeps the screen each time a space is read on the canvas, outside an answer.
class SketchWaits : public ScriptedDisplay {
 public:
  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override {
    auto key = ScriptedDisplay::next_key(screen, wait);
    // Skips spaces typed into an answer and those read on the text screen. The screen is copied
    // before the program gets the key, so it still shows the finished sketch.
    if (key && key->character == ' ' && screen.mode == console::Mode::graphics && !screen.typing) {
      sketches.push_back(screen);
    }
    return key;
  }
  std::vector<console::Screen> sketches;
};

}  // namespace

// Runs the menu in this process rather than through the built binary, which gives access to the
// screen's cells and pixels. All keys are queued before the menu starts, as the display has no
// other source.
std::vector<console::Screen> sketch_screens(const std::string& keys) {
  SketchWaits display;
  display.type(keys);
  console::Console program_console(display);
  program::run_menu(program_console);
  return display.sketches;
}


// Follows the format in order: introducer, parameters, 'q', raster attributes, then the data up to
// the terminator. The first departure returns an empty bitmap with a message.
SixelRead sixel_read(const std::string& text) {
  SixelRead read;
  const std::size_t start = text.find("\x1bP");
  if (start == std::string::npos) return {{}, "no device control string"};
  std::size_t at = start + 2;
  while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ';')) ++at;
  if (at >= text.size() || text[at] != 'q') return {{}, "not a Sixel image"};
  ++at;
  const std::size_t end = text.find("\x1b\\", at);
  if (end == std::string::npos) return {{}, "no string terminator"};
  if (text[at] != '"') return {{}, "no raster attributes"};
  ++at;
  // The raster attributes are the two parts of the pixel aspect ratio, then width and height,
  // which size the bitmap.
  int attributes[4] = {};
  for (int i = 0; i < 4; ++i) {
    attributes[i] = number_at(text, at);
    if (i < 3 && text[at++] != ';') return {{}, "malformed raster attributes"};
  }
  if (attributes[0] != 1 || attributes[1] != 1) return {{}, "pixels that are not square"};
  read.bitmap = devices::Bitmap(attributes[2], attributes[3]);
  // Marks every pixel as not painted, so gaps the image leaves differ from pixels painted black.
  std::fill(read.bitmap.pixels.begin(), read.bitmap.pixels.end(), kNotPainted);
  std::map<int, std::uint8_t> registers;
  // Register -1 is never defined, so a sixel that comes before any colour selection is rejected.
  int colour = -1, x = 0, band = 0;
  while (at < end) {
    const char c = text[at];
    if (c == '#') {
      ++at;
      colour = number_at(text, at);
      // "#n" alone selects a register, while "#n;2;r;g;b" also defines it.
      if (text[at] == ';') {
        ++at;
        const int system = number_at(text, at);
        int rgb[3] = {};
        for (int& v : rgb) {
          if (text[at++] != ';') return {{}, "malformed colour"};
          v = number_at(text, at);
        }
        if (system != 2) return {{}, "a colour not in RGB"};
        registers[colour] = pixel_of_colour(rgb[0], rgb[1], rgb[2]);
      }
    } else if (c == '$') {
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++at;
    } else if (c == '!' || (c >= 63 && c <= 126)) {
      int count = 1;
      if (c == '!') {
        ++at;
        count = number_at(text, at);
      }
      // A sixel is its six bits plus 63, the lowest bit being the top row. "!5~" has 126 - 63 =
      // 63, which paints all six rows in five columns.
      const int bits = text[at++] - 63;
      if (bits < 0 || bits > 63) return {{}, "a repeat without a sixel"};
      if (!registers.contains(colour)) return {{}, "a sixel in an undefined colour"};
      for (int k = 0; k < count; ++k, ++x) {
        for (int i = 0; i < 6; ++i) {
          if (!(bits & (1 << i))) continue;
          const int y = band * 6 + i;
          if (x >= read.bitmap.width || y >= read.bitmap.height) return {{}, "a pixel outside the image"};
          read.bitmap.at(x, y) = registers[colour];
        }
      }
    } else {
      return {{}, std::string("unexpected character ") + std::to_string(static_cast<unsigned char>(c))};
    }
  }
  return read;
}

// Collects the chunks of one image, joins their payloads and decodes them together. Only the first
// chunk may carry the full keys; later ones hold just the m flag.
KittyRead kitty_read(const std::string& text) {
  KittyRead read;
  std::string payload;
  std::size_t at = 0;
  for (bool more = true; more;) {
    const std::size_t start = text.find("\x1b_G", at);
    if (start == std::string::npos) return {read.keys, {}, "the image ends early"};
    const std::size_t end = text.find("\x1b\\", start);
    const std::size_t semicolon = text.find(';', start);
    if (end == std::string::npos || semicolon == std::string::npos || semicolon > end) {
      return {read.keys, {}, "a malformed command"};
    }
    const std::string keys = text.substr(start + 3, semicolon - start - 3);
    if (read.keys.empty()) {
      read.keys = keys;
    } else if (keys != "m=0" && keys != "m=1") {
      return {read.keys, {}, "a later chunk with keys " + keys};
    }
    // m=1 announces another chunk. It is recognised only as the last key, so a first command with
    // m elsewhere ends the image there.
    more = keys.ends_with("m=1");
    payload += text.substr(semicolon + 1, end - semicolon - 1);
    at = end + 2;
  }
  bool ok = false;
  const std::string png = base64_decoded(payload, &ok);
  if (!ok) return {read.keys, {}, "payload not in base 64"};
  read.png = png_read(png);
  return read;
}

// Returns each image complete with introducer and terminator, ready for sixel_read. Device control
// strings of other kinds are passed over, and an unterminated image ends the search.
std::vector<std::string> sixel_images_in(const std::string& text) {
  std::vector<std::string> images;
  for (std::size_t at = text.find("\x1bP"); at != std::string::npos; at = text.find("\x1bP", at + 2)) {
    std::size_t q = at + 2;
    while (q < text.size() && (std::isdigit(static_cast<unsigned char>(text[q])) || text[q] == ';')) ++q;
    if (q >= text.size() || text[q] != 'q') continue;
    const std::size_t end = text.find("\x1b\\", q);
    if (end == std::string::npos) break;
    images.push_back(text.substr(at, end + 2 - at));
  }
  return images;
}

// The rows of a table the program wrote (fields split at its separator,
// quotes as CSV has them).
std::vector<std::vector<std::string>> csv_rows(const std::string& csv, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and separators and newlines are plain text.
      // With ';' as separator, "a;""b";c gives the fields a;"b and c.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      // The newline completes both the field and the row, so a row is returned only once its
      // newline has been read.
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  return rows;
}


}  // namespace testing_support
