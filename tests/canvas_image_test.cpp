// The sketch canvas as an image, and the image in the forms the devices
// write: PNG, Sixel and kitty graphics, each read back and compared pixel for
// pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/canvas.h"
#include "console/console.h"
#include "console/font.h"
#include "devices/canvas_image.h"
#include "devices/kitty_image.h"
#include "devices/png_image.h"
#include "devices/sixel_image.h"
#include "test_support.h"

using devices::Bitmap;
using devices::canvas_image;
using testing_support::ConsoleFixture;

namespace {

// The smallest rectangle holding every white pixel: left, top, right, bottom
// (all -1 when there is none), and how many white pixels there are.
struct WhiteArea {
  int left = -1, top = -1, right = -1, bottom = -1;
  long count = 0;
  bool operator==(const WhiteArea&) const = default;
};

WhiteArea white_area(const Bitmap& image) {
  WhiteArea area;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != 1) continue;
      if (area.count++ == 0) area = {x, y, x, y, 1};
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

std::ostream& operator<<(std::ostream& out, const WhiteArea& a) {
  return out << "x " << a.left << ".." << a.right << ", y " << a.top << ".." << a.bottom << ", " << a.count
             << " pixels";
}

// A canvas with a little of everything: lines, a box, a circle and labels,
// one of them crossed by a line drawn after it.
struct SketchFixture : ConsoleFixture {
  SketchFixture() {
    console::Console& con = console;
    console::enter_graphics(con);
    console::draw_box(con, 10, 5, 630, 190);
    console::draw_circle(con, 140, 110, 10);
    con.locate(6, 34);
    con.print_number(12);
    con.print_text("\xED" "1/2");
    console::draw_line(con, 0, 44, 639, 44);  // through row 6
    console::draw_line(con, 280, 0, 280, 199);
  }
  const console::Screen& screen() const { return console.screen(); }
};

TEST(CanvasImage, KeepsTheProportionsOfTheFourByThreeDisplay) {
  struct Case {
    int width, height;    // the bitmap
    int x, y;             // the one canvas pixel set
    WhiteArea expected;   // where it shows
  };
  const Case cases[] = {
      // 640×480 is the display itself: a canvas row is 2.4 bitmap rows.
      {640, 480, 0, 0, {0, 0, 0, 2, 3}},
      {640, 480, 320, 100, {320, 240, 320, 242, 3}},
      {640, 480, 1, 1, {1, 3, 1, 4, 2}},
      {640, 480, 639, 199, {639, 478, 639, 479, 2}},
      // 80×25 cells of 10×20: the 666×500 drawing is centred, 67 columns in.
      {800, 500, 0, 0, {67, 0, 68, 2, 6}},
      {800, 500, 639, 199, {732, 498, 732, 499, 2}},
      // Taller than 4:3: the 400×300 drawing is centred, 150 rows down.
      {400, 600, 0, 0, {0, 150, 0, 151, 2}},
      // Smaller than the canvas: no pixel is lost. 640×200 holds a 266×200
      // drawing, 187 columns in; 320×240 is half as wide as the canvas.
      {640, 200, 639, 199, {452, 199, 452, 199, 1}},
      {640, 200, 638, 0, {452, 0, 452, 0, 1}},
      {320, 240, 1, 0, {0, 0, 0, 1, 2}},
      {320, 240, 2, 199, {1, 239, 1, 239, 1}},
  };
  for (const Case& c : cases) {
    ConsoleFixture fixture;
    console::Console& con = fixture.console;
    console::enter_graphics(con);
    console::set_pixel(con, c.x, c.y);
    const Bitmap image = canvas_image(fixture.console.screen(), c.width, c.height);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(white_area(image), c.expected) << c.width << "x" << c.height << " pixel " << c.x << "," << c.y;
  }
}

TEST(CanvasImage, LeavesTheBitmapOutsideTheDrawingBlack) {
  ConsoleFixture fixture;
  console::Console& con = fixture.console;
  console::enter_graphics(con);
  for (int y = 0; y < console::kCanvasHeight; ++y) console::draw_line(con, 0, y, 639, y);
  for (auto [width, height, expected] :
       {std::tuple{800, 500, WhiteArea{67, 0, 732, 499, 666L * 500}}, {400, 600, WhiteArea{0, 150, 399, 449, 400L * 300}},
        {640, 480, WhiteArea{0, 0, 639, 479, 640L * 480}}}) {
    EXPECT_EQ(white_area(canvas_image(fixture.console.screen(), width, height)), expected) << width << "x" << height;
  }
}

// At 640×480 canvas pixel (x, y) starts at bitmap row ceil(12·y/5).
bool shown_at_display_size(const Bitmap& image, int x, int y) { return image.at(x, (12 * y + 4) / 5) == 1; }

TEST(CanvasImage, TextCellsShowTheirGlyphsAndWhatWasDrawnOverThem) {
  SketchFixture sketch;
  const Bitmap image = canvas_image(sketch.screen(), 640, 480);
  // The cells of " 12 φ1/2" from row 6, column 34: the glyphs, with the two
  // lines drawn after them crossing them (y = 44 and x = 280, in column 36).
  const std::string label = " 12 \xED" "1/2";
  for (std::size_t i = 0; i < label.size(); ++i) {
    const auto& glyph = console::glyph(static_cast<std::uint8_t>(label[i]));
    const int left = 8 * (33 + static_cast<int>(i));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const int x = left + column, y = 40 + row;
        const bool expected = (glyph[row] & (0x80 >> column)) != 0 || y == 44 || x == 280;
        EXPECT_EQ(shown_at_display_size(image, x, y), expected) << "cell " << i << " pixel " << column << "," << row;
      }
    }
  }
  // Elsewhere the drawing: the box's corner and the circle's leftmost point.
  EXPECT_TRUE(shown_at_display_size(image, 10, 5));
  EXPECT_TRUE(shown_at_display_size(image, 130, 110));
  EXPECT_FALSE(shown_at_display_size(image, 9, 5));
}

TEST(CanvasImage, ALabelWrittenOverALineErasesItInItsCells) {
  ConsoleFixture fixture;
  console::Console& con = fixture.console;
  console::enter_graphics(con);
  console::draw_line(con, 0, 12, 639, 12);  // through text row 2
  con.locate(2, 3);
  con.print_text("-");
  const Bitmap image = canvas_image(fixture.console.screen(), 640, 480);
  const auto& dash = console::glyph('-');
  for (int x = 0; x < 40; ++x) {
    const bool in_label = x >= 16 && x < 24;
    const bool expected = in_label ? (dash[4] & (0x80 >> (x - 16))) != 0 : true;
    EXPECT_EQ(shown_at_display_size(image, x, 12), expected) << x;
  }
}

// The value of a failing check written over the canvas: red where asked
// for, in its cells' lit pixels only, and not where a line was drawn through
// its cell since; white otherwise.
TEST(CanvasImage, TheValuesOfFailingChecksAreRedWhereAskedFor) {
  ConsoleFixture fixture;
  console::Console& con = fixture.console;
  console::enter_graphics(con);
  console::draw_line(con, 0, 100, 639, 100);
  con.locate(3, 10);
  con.print_text("ciz= 24 ", 5, 7);  // "24" fails
  con.locate(5, 10);
  con.print_text("88", 0, 2);
  console::draw_line(con, 72, 36, 96, 36);  // through the cells of row 5
  const console::Screen& screen = con.screen();
  const Bitmap plain = canvas_image(screen, 640, 480);
  EXPECT_EQ(std::count(plain.pixels.begin(), plain.pixels.end(), devices::kFailingInk), 0);
  const Bitmap marked = canvas_image(screen, 640, 480, true);
  long red = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int row = y * 200 / 480 / 8 + 1, column = x / 8 + 1;
      const bool in_value = row == 3 && (column == 15 || column == 16);
      ASSERT_EQ(marked.at(x, y), plain.at(x, y) == 1 && in_value ? devices::kFailingInk : plain.at(x, y))
          << x << "," << y;
      red += marked.at(x, y) == devices::kFailingInk;
    }
  }
  EXPECT_GT(red, 0);
}

// A bitmap with the red of failing values, as a terminal's image has it.
Bitmap with_red() {
  Bitmap bitmap(11, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 11; ++x) bitmap.at(x, y) = static_cast<std::uint8_t>((x + 2 * y) % 3);
  }
  return bitmap;
}

// Red reads back as a colour other than black and white.
Bitmap as_read(Bitmap bitmap) {
  std::replace(bitmap.pixels.begin(), bitmap.pixels.end(), devices::kFailingInk, testing_support::kOtherColour);
  return bitmap;
}

#ifndef _WIN32  // the Windows encoder writes only the sketch files, which have no red
TEST(PngImage, ABitmapWithRedIsAPaletteImage) {
  const auto read = testing_support::png_read(devices::png_image(with_red()));
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.bit_depth, 2);
  EXPECT_EQ(read.colour_type, 3);  // a palette
  EXPECT_TRUE(read.bitmap == as_read(with_red()));
}
#endif

TEST(SixelImage, ABitmapWithRedPaintsItInARegisterOfItsOwn) {
  const std::string sixel = devices::sixel_image(with_red());
  EXPECT_NE(sixel.find("#2;2;100;0;0"), std::string::npos);
  const auto read = testing_support::sixel_read(sixel);
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.bitmap == as_read(with_red()));
}

// Bitmaps whose sizes end in part bytes and part bands, and whole colours.
std::vector<Bitmap> sample_bitmaps() {
  SketchFixture sketch;
  std::vector<Bitmap> samples = {canvas_image(sketch.screen(), 640, 480), canvas_image(sketch.screen(), 800, 500),
                                 canvas_image(sketch.screen(), 1, 1)};
  Bitmap chequered(13, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) chequered.at(x, y) = static_cast<std::uint8_t>((x + y) % 2 == 0 || x == 12);
  }
  samples.push_back(chequered);
  Bitmap white(9, 8);
  std::fill(white.pixels.begin(), white.pixels.end(), 1);
  samples.push_back(white);
  samples.push_back(Bitmap(17, 5));
  return samples;
}

TEST(PngImage, ReadsBackAsTheBitmapInTwoColours) {
  for (const Bitmap& bitmap : sample_bitmaps()) {
    const auto read = testing_support::png_read(devices::png_image(bitmap));
    ASSERT_EQ(read.error, "") << bitmap.width << "x" << bitmap.height;
    EXPECT_EQ(read.bit_depth, 1);
    EXPECT_EQ(read.colour_type, testing_support::kPngGreyscale);
    EXPECT_TRUE(read.bitmap == bitmap) << bitmap.width << "x" << bitmap.height;
  }
}

TEST(SixelImage, DecodesBackToTheBitmapWithEveryPixelPainted) {
  for (const Bitmap& bitmap : sample_bitmaps()) {
    const std::string sixel = devices::sixel_image(bitmap);
    const auto read = testing_support::sixel_read(sixel);
    ASSERT_EQ(read.error, "") << bitmap.width << "x" << bitmap.height;
    EXPECT_TRUE(read.bitmap == bitmap) << bitmap.width << "x" << bitmap.height;
    EXPECT_EQ(testing_support::sixel_images_in("ab" + sixel + "cd" + sixel), (std::vector{sixel, sixel}));
  }
}

TEST(SixelImage, RepeatsRunsOfTheSameSixel) {
  // A white row of 640 pixels over five black ones: one run of each colour.
  Bitmap line(640, 6);
  for (int x = 0; x < 640; ++x) line.at(x, 0) = 1;
  EXPECT_EQ(devices::sixel_image(line),
            "\x1bP0;1;0q\"1;1;640;6#0;2;0;0;0#1;2;100;100;100#0!640}$#1!640@\x1b\\");
}

TEST(KittyImage, SendsThePngInChunksScaledToTheCells) {
  for (const Bitmap& bitmap : sample_bitmaps()) {
    const std::string commands = devices::kitty_image(bitmap, 7, 80, 25);
    const auto read = testing_support::kitty_read(commands);
    ASSERT_EQ(read.error, "") << bitmap.width << "x" << bitmap.height;
    ASSERT_EQ(read.png.error, "");
    EXPECT_TRUE(read.png.bitmap == bitmap) << bitmap.width << "x" << bitmap.height;
    const std::string png_base64 = devices::base64(devices::png_image(bitmap));
    const bool chunked = png_base64.size() > 4096;
    EXPECT_EQ(read.keys, std::string("a=T,f=100,i=7,c=80,r=25,C=1,q=2,m=") + (chunked ? "1" : "0"));
    for (std::size_t at = 0; (at = commands.find("\x1b_G", at)) != std::string::npos; ++at) {
      const std::size_t end = commands.find("\x1b\\", at);
      EXPECT_LE(end - commands.find(';', at) - 1, 4096u) << "a chunk too long";
    }
  }
  EXPECT_EQ(devices::kitty_removal(7), "\x1b_Ga=d,d=I,i=7,q=2\x1b\\");
}

TEST(KittyImage, Base64) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\0", 3), "//4A"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(devices::base64(bytes), expected) << expected;
}

}  // namespace
