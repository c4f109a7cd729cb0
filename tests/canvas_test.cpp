#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/canvas.h"
#include "console/font.h"
#include "console/console.h"
#include "test_support.h"

using console::Ext;
using console::kCanvasHeight;
using console::kCanvasWidth;
using console::Real;
using console::Screen;
using testing_support::ConsoleFixture;

namespace {

using Pixels = decltype(Screen::pixels);

// A region of the canvas as rows of 'X' (set) and '.' (clear), each row ended
// by a line feed.
std::string picture(const Screen& screen, int left, int top, int width, int height) {
  std::string out;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) out += screen.pixel(x, y) ? 'X' : '.';
    out += '\n';
  }
  return out;
}

int set_pixels(const Screen& screen) {
  int n = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) n += screen.pixel(x, y) ? 1 : 0;
  }
  return n;
}

int marks(const std::string& picture) {
  return static_cast<int>(std::count(picture.begin(), picture.end(), 'X'));
}

int width_of(const std::string& picture) { return static_cast<int>(picture.find('\n')); }
int height_of(const std::string& picture) {
  return static_cast<int>(std::count(picture.begin(), picture.end(), '\n'));
}

// The part of a picture from column `left` and row `top`, `width` by `height`.
std::string crop(const std::string& picture, int left, int top, int width, int height) {
  const int row_length = width_of(picture) + 1;
  std::string out;
  for (int r = top; r < top + height; ++r) out += picture.substr(r * row_length + left, width) + '\n';
  return out;
}

struct Bounds {
  int left = kCanvasWidth, top = kCanvasHeight, right = -1, bottom = -1;
};

Bounds bounds_of_set_pixels(const Screen& screen) {
  Bounds b;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (!screen.pixel(x, y)) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// The midpoint line written as a closed formula instead of the stepping
// error term: the minor offset after k major steps is the exact offset
// rounded, halves away from the start (the end with the smaller x).
std::vector<std::pair<int, int>> reference_line(int x1, int y1, int x2, int y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long dx = x2 - x1;
  const long long dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int y_step = y2 < y1 ? -1 : 1;
  std::vector<std::pair<int, int>> points;
  if (dx == 0 && dy == 0) {
    points.emplace_back(x1, y1);
  } else if (dx >= dy) {
    for (long long k = 0; k <= dx; ++k) {
      points.emplace_back(x1 + k, y1 + y_step * ((2 * dy * k + dx) / (2 * dx)));
    }
  } else {
    for (long long k = 0; k <= dy; ++k) {
      points.emplace_back(x1 + (2 * dx * k + dy) / (2 * dy), y1 + y_step * k);
    }
  }
  return points;
}

class Canvas : public ::testing::Test {
 protected:
  Canvas() { console::enter_graphics(con); }
  const Screen& screen() const { return fixture.console.screen(); }

  ConsoleFixture fixture;
  console::Console& con = fixture.console;
};

TEST_F(Canvas, LinesFollowTheMidpointRuleInEveryDirection) {
  // Each line is drawn once each way round at (100, 50) + the offsets; the
  // picture spans the line's bounding box. The 4×2 and 2×4 lines pass exactly
  // through midpoints, where the minor step is taken moving away from the end
  // with the smaller x.
  struct Case {
    int x1, y1, x2, y2;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 4, 2,
       "X....\n"
       ".XX..\n"
       "...XX\n"},
      {0, 2, 4, 0,
       "...XX\n"
       ".XX..\n"
       "X....\n"},
      {0, 0, 2, 4,
       "X..\n"
       ".X.\n"
       ".X.\n"
       "..X\n"
       "..X\n"},
      {0, 4, 2, 0,
       "..X\n"
       "..X\n"
       ".X.\n"
       ".X.\n"
       "X..\n"},
      {0, 0, 7, 3,
       "XX......\n"
       "..XX....\n"
       "....XX..\n"
       "......XX\n"},
      {0, 3, 7, 0,
       "......XX\n"
       "....XX..\n"
       "..XX....\n"
       "XX......\n"},
      {0, 0, 3, 7,
       "X...\n"
       "X...\n"
       ".X..\n"
       ".X..\n"
       "..X.\n"
       "..X.\n"
       "...X\n"
       "...X\n"},
      {0, 7, 3, 0,
       "...X\n"
       "...X\n"
       "..X.\n"
       "..X.\n"
       ".X..\n"
       ".X..\n"
       "X...\n"
       "X...\n"},
      {0, 3, 3, 0,
       "...X\n"
       "..X.\n"
       ".X..\n"
       "X...\n"},
      {0, 0, 5, 0, "XXXXXX\n"},
      {0, 0, 0, 3, "X\nX\nX\nX\n"},
      {0, 0, 0, 0, "X\n"},
  };
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                                      << c.y2 << ")" << (reversed ? " reversed" : ""));
      console::clear_canvas(con);
      if (reversed) {
        console::draw_line(con, 100 + c.x2, 50 + c.y2, 100 + c.x1, 50 + c.y1);
      } else {
        console::draw_line(con, 100 + c.x1, 50 + c.y1, 100 + c.x2, 50 + c.y2);
      }
      const std::string expected = c.expected;
      EXPECT_EQ(picture(screen(), 100, 50, width_of(expected), height_of(expected)), expected);
      EXPECT_EQ(set_pixels(screen()), marks(expected));
    }
  }
}

TEST_F(Canvas, ClippedLinesSetExactlyTheOnCanvasPixelsOfTheWholeLine) {
  // Lines with end points on, beside and far beyond the canvas, against the
  // closed formula of the whole line cut to the canvas.
  unsigned state = 12345;
  const auto next = [&state](int low, int high) {
    state = state * 1103515245u + 12345u;
    return low + static_cast<int>((state >> 8) % static_cast<unsigned>(high - low + 1));
  };
  for (int n = 0; n < 400; ++n) {
    const int x1 = next(-800, 1500), y1 = next(-500, 700);
    const int x2 = next(-800, 1500), y2 = next(-500, 700);
    SCOPED_TRACE(testing::Message() << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")");
    console::clear_canvas(con);
    console::draw_line(con, x1, y1, x2, y2);
    Pixels expected{};
    for (const auto& [x, y] : reference_line(x1, y1, x2, y2)) {
      if (x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight) {
        expected[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    ASSERT_TRUE(screen().pixels == expected);
    EXPECT_EQ(screen().pen_x, x2);
    EXPECT_EQ(screen().pen_y, y2);
  }
}

TEST_F(Canvas, LinesFromTheLastPointJoinAtSharedCorners) {
  console::draw_line(con, 50, 25, 50, 60);
  console::draw_line_to(con, 230, 60);
  console::draw_line_to(con, 230, 25);
  for (int y = 25; y <= 60; ++y) {
    EXPECT_TRUE(screen().pixel(50, y)) << y;
    EXPECT_TRUE(screen().pixel(230, y)) << y;
  }
  for (int x = 50; x <= 230; ++x) EXPECT_TRUE(screen().pixel(x, 60)) << x;
  EXPECT_EQ(set_pixels(screen()), 36 + 181 + 36 - 2);
  EXPECT_EQ(screen().pen_x, 230);
  EXPECT_EQ(screen().pen_y, 25);
}

TEST_F(Canvas, BoxOutlinesAreTheSameForEveryOrderOfCorners) {
  const std::array<std::array<int, 4>, 4> orders = {{
      {120, 0, 160, 20},
      {160, 20, 120, 0},
      {120, 20, 160, 0},
      {160, 0, 120, 20},
  }};
  console::draw_box(con, orders[0][0], orders[0][1], orders[0][2], orders[0][3]);
  const Pixels first = screen().pixels;
  EXPECT_EQ(set_pixels(screen()), 2 * 41 + 2 * 21 - 4);
  for (int x = 120; x <= 160; ++x) EXPECT_TRUE(screen().pixel(x, 0) && screen().pixel(x, 20));
  for (int y = 0; y <= 20; ++y) EXPECT_TRUE(screen().pixel(120, y) && screen().pixel(160, y));
  for (const auto& [x1, y1, x2, y2] : orders) {
    console::clear_canvas(con);
    console::draw_box(con, x1, y1, x2, y2);
    EXPECT_TRUE(screen().pixels == first) << x1 << "," << y1 << " " << x2 << "," << y2;
    EXPECT_EQ(screen().pen_x, x2);
    EXPECT_EQ(screen().pen_y, y2);
  }
}

TEST_F(Canvas, BoxEdgesAreClippedEachOnItsOwn) {
  // The top and left edges lie wholly off the canvas.
  console::draw_box(con, -3, -3, 4, 4);
  const std::string expected =
      "....X.\n"
      "....X.\n"
      "....X.\n"
      "....X.\n"
      "XXXXX.\n"
      "......\n";
  EXPECT_EQ(picture(screen(), 0, 0, 6, 6), expected);
  EXPECT_EQ(set_pixels(screen()), marks(expected));
}

// The circles of the whole-number radii, from x = −rx to rx and y = −ry to ry.
struct CircleCase {
  Ext radius;
  const char* expected;
};
const CircleCase kCircles[] = {
    {1,
     ".X.\n"
     "X.X\n"
     ".X.\n"},
    {2,
     ".XXX.\n"
     "X...X\n"
     ".XXX.\n"},
    {3,
     ".XXXXX.\n"
     "X.....X\n"
     ".XXXXX.\n"},
    {6,  // 6·0.4166666865 lies just above 2.5: the vertical radius is 3
     "...XXXXXXX...\n"
     ".XX.......XX.\n"
     "X...........X\n"
     "X...........X\n"
     "X...........X\n"
     ".XX.......XX.\n"
     "...XXXXXXX...\n"},
    {10,
     "......XXXXXXXXX......\n"
     "...XXX.........XXX...\n"
     ".XX...............XX.\n"
     "X...................X\n"
     "X...................X\n"
     "X...................X\n"
     ".XX...............XX.\n"
     "...XXX.........XXX...\n"
     "......XXXXXXXXX......\n"},
};
const char* const kCircle10 = kCircles[4].expected;

TEST_F(Canvas, CirclesAreMidpointEllipsesCorrectedForThePixelAspect) {
  for (const CircleCase& c : kCircles) {
    SCOPED_TRACE(testing::Message() << "r = " << static_cast<double>(c.radius.value()));
    console::clear_canvas(con);
    console::draw_circle(con, 320, 100, c.radius);
    const std::string expected = c.expected;
    const int rx = width_of(expected) / 2, ry = height_of(expected) / 2;
    EXPECT_EQ(picture(screen(), 320 - rx, 100 - ry, 2 * rx + 1, 2 * ry + 1), expected);
    EXPECT_EQ(set_pixels(screen()), marks(expected));
  }
}

TEST_F(Canvas, RadiiAreRoundedHalvesToEvenAndAtLeastOne) {
  struct Case {
    Ext radius;
    std::string expected;
  };
  const Case cases[] = {
      {2.5, kCircles[1].expected},
      {0.4, kCircles[0].expected},
      {3.5,  // 4 across, 1.458 rounded to 1 down
       ".XXXXXXX.\n"
       "X.......X\n"
       ".XXXXXXX.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r = " << static_cast<double>(c.radius.value()));
    console::clear_canvas(con);
    console::draw_circle(con, 320, 100, c.radius);
    const int rx = width_of(c.expected) / 2, ry = height_of(c.expected) / 2;
    EXPECT_EQ(picture(screen(), 320 - rx, 100 - ry, 2 * rx + 1, 2 * ry + 1), c.expected);
    EXPECT_EQ(set_pixels(screen()), marks(c.expected));
  }
}

TEST_F(Canvas, CircleOfRadius10CoversTwentyOneByNinePixels) {
  console::draw_circle(con, 140, 110, 10);
  const Bounds b = bounds_of_set_pixels(screen());
  EXPECT_EQ(b.left, 130);
  EXPECT_EQ(b.right, 150);
  EXPECT_EQ(b.top, 106);
  EXPECT_EQ(b.bottom, 114);
  EXPECT_EQ(screen().pen_x, 140);
  EXPECT_EQ(screen().pen_y, 110);
}

TEST_F(Canvas, CirclesAtTheEdgesDrawOnlyTheirOnCanvasPixels) {
  // Centre, and the part of the radius-10 picture that lies on the canvas.
  struct Case {
    int x, y;
    int from_column, from_row, columns, rows;
  };
  const Case cases[] = {
      {60, 195, 0, 0, 21, 9},  // reaches down to y = 199 exactly
      {60, 198, 0, 0, 21, 6},
      {60, 2, 0, 2, 21, 7},
      {3, 100, 7, 0, 14, 9},
      {636, 100, 0, 0, 14, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y);
    console::clear_canvas(con);
    console::draw_circle(con, c.x, c.y, 10);
    const std::string expected = crop(kCircle10, c.from_column, c.from_row, c.columns, c.rows);
    const int left = c.x - 10 + c.from_column, top = c.y - 4 + c.from_row;
    EXPECT_EQ(picture(screen(), left, top, c.columns, c.rows), expected);
    EXPECT_EQ(set_pixels(screen()), marks(expected));  // nothing wraps to another edge
  }
}

TEST_F(Canvas, CoordinatesAreRoundedHalvesToEvenAsSinglePrecisionValues) {
  struct Case {
    Ext x, y;
    int pixel_x, pixel_y;
  };
  const Case cases[] = {
      {2.5, 3.5, 2, 4},
      {-0.5, 0.5, 0, 0},
      {1.5, 10.4999, 2, 10},
      {Ext(5) / 2 + 1e-12, 6.5000001, 2, 6},  // 2.5 and 6.5 once stored in single precision
      {Real(0.7) * 10, 199.4, 7, 199},
  };
  for (const Case& c : cases) {
    console::clear_canvas(con);
    console::set_pixel(con, c.x, c.y);
    EXPECT_EQ(screen().pen_x, c.pixel_x);
    EXPECT_EQ(screen().pen_y, c.pixel_y);
    EXPECT_TRUE(screen().pixel(c.pixel_x, c.pixel_y));
    EXPECT_EQ(set_pixels(screen()), 1);
  }
}

TEST_F(Canvas, PixelsOffTheCanvasAreSkippedButMoveTheLastPoint) {
  const std::array<std::pair<int, int>, 4> off = {{{640, 0}, {-1, 5}, {0, 200}, {3, -1}}};
  for (const auto& [x, y] : off) {
    console::set_pixel(con, x, y);
    EXPECT_EQ(screen().pen_x, x);
    EXPECT_EQ(screen().pen_y, y);
  }
  EXPECT_EQ(set_pixels(screen()), 0);
}

TEST_F(Canvas, HugeCoordinatesAndRadiiAreClampedAndFinishPromptly) {
  console::draw_line(con, -1e30, 100, 1e30, 100);
  for (int x = 0; x < kCanvasWidth; ++x) EXPECT_TRUE(screen().pixel(x, 100)) << x;
  EXPECT_EQ(set_pixels(screen()), kCanvasWidth);
  EXPECT_EQ(screen().pen_x, 32767);

  console::clear_canvas(con);
  console::draw_circle(con, 320, 100, 1e30);  // the outline lies far outside
  EXPECT_EQ(set_pixels(screen()), 0);
  EXPECT_EQ(screen().pen_x, 320);

  // A large ellipse whose flat top crosses the canvas (rx = 12000, ry = 5000,
  // top at y = 0) is still exact: in each column the pixel is the smallest
  // offset y whose midpoint above, y + 1/2, lies on or outside the ellipse.
  console::draw_circle(con, 320, 5000, 12000);
  const long long rx = 12000, ry = 5000;
  Pixels expected{};
  for (int x = 0; x < kCanvasWidth; ++x) {
    const long long dx = x - 320;
    const auto on_or_outside = [&](long long y) {
      return 4 * ry * ry * dx * dx + rx * rx * (2 * y + 1) * (2 * y + 1) - 4 * rx * rx * ry * ry >= 0;
    };
    long long y = ry;
    while (y > 0 && on_or_outside(y - 1)) --y;
    const long long row = 5000 - y;
    expected[row][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  EXPECT_TRUE(screen().pixels == expected);
  EXPECT_EQ(bounds_of_set_pixels(screen()).top, 0);
}

TEST_F(Canvas, NumberLabelErasesTheLineInsideItsCells) {
  console::draw_line(con, 280, 0, 280, 199);
  con.locate(6, 34);
  con.print_number(12);  // " 12 " fills columns 34 to 37; x = 280 is in column 36
  for (int y = 0; y < kCanvasHeight; ++y) {
    EXPECT_EQ(screen().pixel(280, y), y < 40 || y > 47) << y;
  }
  EXPECT_EQ(screen().cell_pixels(6, 36), console::glyph('2'));
  EXPECT_TRUE(screen().shows_character[5][35]);
  EXPECT_FALSE(screen().shows_character[4][35]);
}

TEST_F(Canvas, DrawingIntoALabelCellEndsItsCharacter) {
  con.locate(3, 10);
  con.print_text("ab");
  console::set_pixel(con, 8 * 9 + 3, 8 * 2 + 7);  // inside row 3, column 10
  EXPECT_FALSE(screen().shows_character[2][9]);
  EXPECT_TRUE(screen().shows_character[2][10]);
  EXPECT_EQ(screen().cells[2][9], 'a');
}

TEST_F(Canvas, LeavingAndEnteringAgainShowsAnEmptyCanvas) {
  const std::size_t clearings = fixture.display.cleared_screens.size();
  console::draw_box(con, 10, 10, 300, 150);
  con.locate(5, 5);
  con.print_text("texto");
  console::leave_graphics(con);
  EXPECT_EQ(screen().mode, console::Mode::text);
  con.print_text("menu");
  console::enter_graphics(con);
  EXPECT_EQ(fixture.display.cleared_screens.size(), clearings + 2);
  EXPECT_EQ(screen().mode, console::Mode::graphics);
  EXPECT_EQ(set_pixels(screen()), 0);
  EXPECT_EQ(fixture.text(), "");
  EXPECT_EQ(screen().row, 1);
  EXPECT_EQ(screen().column, 1);
  EXPECT_EQ(screen().pen_x, 320);
  EXPECT_EQ(screen().pen_y, 100);
}

// Where the text screen would scroll, the canvas moves up by one text row:
// drawings and labels of rows 2 to 24 move up 8 pixel rows, row 24 is cleared
// and row 25 stays as it was.
TEST_F(Canvas, TextWrittenPastRow24ScrollsTheCanvasUpOneTextRow) {
  console::draw_line(con, 0, 8, 0, 199);  // rows 2 to 25 of the grid, down the left edge
  console::draw_line(con, 100, 0, 107, 0);  // row 1 only
  con.locate(2, 30);
  con.print_text("rotulo");
  con.locate(24, 1);
  con.line_end();
  EXPECT_EQ(fixture.display.scrolled_rows.size(), 1u);
  const auto& top_row = screen().cells[0];
  EXPECT_EQ(std::string(top_row.begin() + 29, top_row.begin() + 35), "rotulo");
  EXPECT_TRUE(screen().shows_character[0][29]);
  EXPECT_FALSE(screen().pixel(100, 0));  // row 1 scrolled off
  for (int y : {0, 100, 183}) EXPECT_TRUE(screen().pixel(0, y)) << y;
  for (int y = 184; y < 192; ++y) EXPECT_FALSE(screen().pixel(0, y)) << y;  // row 24 freed
  for (int y = 192; y < 200; ++y) EXPECT_TRUE(screen().pixel(0, y)) << y;   // row 25 untouched
  EXPECT_EQ(screen().row, 24);
  EXPECT_EQ(screen().column, 1);
}

TEST_F(Canvas, ClearingTheCanvasResetsCursorAndLastPoint) {
  console::draw_line(con, 0, 0, 639, 199);
  con.locate(10, 10);
  con.print_text("x");
  console::clear_canvas(con);
  EXPECT_EQ(screen().mode, console::Mode::graphics);
  EXPECT_EQ(set_pixels(screen()), 0);
  EXPECT_EQ(fixture.text(), "");
  EXPECT_EQ(screen().row, 1);
  EXPECT_EQ(screen().column, 1);
  EXPECT_EQ(screen().pen_x, 320);
  EXPECT_EQ(screen().pen_y, 100);
}

TEST(Glyphs, EveryDrawnCharacterHasItsOwnShape) {
  // Printable ASCII, the letters of the upper half and the diameter sign: each
  // drawn (so not the box of an undrawn code) and none the same as another.
  std::vector<int> codes;
  for (int c = 33; c <= 126; ++c) codes.push_back(c);
  for (int c = 128; c <= 165; ++c) codes.push_back(c);
  codes.push_back(237);
  const auto& undrawn = console::glyph(200);
  std::set<std::array<std::uint8_t, 8>> shapes;
  for (int code : codes) {
    const auto& g = console::glyph(static_cast<std::uint8_t>(code));
    EXPECT_NE(g, undrawn) << code;
    EXPECT_TRUE(shapes.insert(g).second) << code << " repeats another glyph";
  }
  const std::array<std::uint8_t, 8> blank{};
  EXPECT_EQ(console::glyph(' '), blank);
  EXPECT_EQ(console::glyph(0), blank);
  EXPECT_EQ(console::glyph(255), blank);
}

}  // namespace
