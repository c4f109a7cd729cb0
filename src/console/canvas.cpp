#include "console/canvas.h"

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "console/console.h"
#include "console/screen.h"

namespace console {

namespace {

// Coordinates and radii are limited to the range of a 16-bit integer, the
// range the drawing device works in; a rounded value beyond it is clamped to
// the nearer limit. Within that range every primitive is exact, and no line or
// circle needs more than about 65 000 steps, however far off the canvas it
// lies. No sketch comes anywhere near these limits.
constexpr int kLowestCoordinate = -32768;
constexpr int kHighestCoordinate = 32767;

// The height of one pixel step is 12/5 of its width; this is 5/12 held in
// single precision, slightly above 5/12.
const Real kPixelAspect = 0.4166666865;

// The value clamped to the device range and rounded to the nearest integer,
// halves to the even neighbour (the processor's rounding to nearest).
int rounded_to_device(Ext value) {
  const long double v = value.value();
  if (!(v > kLowestCoordinate)) return kLowestCoordinate;
  if (!(v < kHighestCoordinate)) return kHighestCoordinate;
  return static_cast<int>(std::lrint(v));
}

// A coordinate arrives as a single-precision value: a value beyond that range
// stops the program with the overflow fault, as storing it anywhere would.
int device_coordinate(Ext value) { return rounded_to_device(Real(value)); }

// A radius in pixels: rounded, its size taken, and at least 1.
int radius_in_pixels(Ext radius) {
  const int r = std::abs(rounded_to_device(radius));
  return r == 0 ? 1 : r;
}

// Sets one pixel if it lies on the canvas. A pixel set in a cell ends the
// showing of the character written there.
void plot(Screen& screen, int x, int y) {
  if (x < 0 || x >= kCanvasWidth || y < 0 || y >= kCanvasHeight) return;
  screen.pixels[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  screen.shows_character[y / 8][x / 8] = false;
}

// The midpoint (Bresenham) line between two pixels, both included, walked
// from the end with the smaller x; the minor coordinate steps when the error
// term is zero or above. Every pixel of the whole line is visited and only
// those on the canvas are set, which is exactly the clipped line.
void draw_segment(Screen& screen, int x1, int y1, int x2, int y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y1 == y2) {
    // A horizontal line sets every pixel from x1 to x2, the part on the canvas
    // a byte at a time.
    if (y1 < 0 || y1 >= kCanvasHeight) return;
    const int from = std::max(x1, 0);
    const int to = std::min(x2, kCanvasWidth - 1);
    for (int x = from; x <= to;) {
      const int byte = x / 8;
      const int last_in_byte = std::min(to, byte * 8 + 7);
      const int bits = (0xFF >> (x % 8)) & (0xFF << (7 - last_in_byte % 8));
      screen.pixels[y1][byte] |= static_cast<std::uint8_t>(bits);
      screen.shows_character[y1 / 8][byte] = false;
      x = last_in_byte + 1;
    }
    return;
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int y_step = y2 < y1 ? -1 : 1;
  if (dx >= dy) {
    int error = 2 * dy - dx;
    for (int x = x1, y = y1; x <= x2; ++x) {
      plot(screen, x, y);
      if (error >= 0) {
        y += y_step;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    int error = 2 * dx - dy;
    for (int step = 0, x = x1, y = y1; step <= dy; ++step, y += y_step) {
      plot(screen, x, y);
      if (error >= 0) {
        ++x;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

// The midpoint ellipse with radii rx, ry (both at least 1) around (cx, cy),
// one quadrant computed and mirrored four ways. The decision terms are four
// times the ellipse function at the midpoints, so they stay whole; with radii
// of at most 32768 every term fits in 64 bits.
void draw_ellipse(Screen& screen, int cx, int cy, std::int64_t rx, std::int64_t ry) {
  const auto plot_mirrored = [&](std::int64_t x, std::int64_t y) {
    const int dx = static_cast<int>(x);
    const int dy = static_cast<int>(y);
    plot(screen, cx + dx, cy + dy);
    plot(screen, cx - dx, cy + dy);
    plot(screen, cx + dx, cy - dy);
    plot(screen, cx - dx, cy - dy);
  };
  const std::int64_t rx2 = rx * rx;
  const std::int64_t ry2 = ry * ry;
  std::int64_t x = 0;
  std::int64_t y = ry;

  // Where the outline is flatter than 45 degrees x steps every time; the term
  // is the ellipse function at (x + 1, y - 1/2).
  std::int64_t decision = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (ry2 * x < rx2 * y) {
    plot_mirrored(x, y);
    ++x;
    if (decision < 0) {
      decision += 4 * (2 * ry2 * x + ry2);
    } else {
      --y;
      decision += 4 * (2 * ry2 * x - 2 * rx2 * y + ry2);
    }
  }

  // Where it is steeper y steps every time; the term is the ellipse function
  // at (x + 1/2, y - 1), summed so that no partial sum leaves 64 bits.
  decision = 4 * rx2 * ((y - 1) * (y - 1) - ry2) + ry2 * (2 * x + 1) * (2 * x + 1);
  while (y >= 0) {
    plot_mirrored(x, y);
    --y;
    if (decision > 0) {
      decision += 4 * (rx2 - 2 * rx2 * y);
    } else {
      ++x;
      decision += 4 * (2 * ry2 * x - 2 * rx2 * y + rx2);
    }
  }
}

void move_pen(Screen& screen, int x, int y) {
  screen.pen_x = x;
  screen.pen_y = y;
}

}  // namespace

void enter_graphics(Console& c) {
  c.display().screen_clearing(c.screen());
  c.reset_screen(Mode::graphics);
}

void leave_graphics(Console& c) {
  c.display().screen_clearing(c.screen());
  c.reset_screen(Mode::text);
}

void clear_canvas(Console& c) { c.clear_screen(); }

void draw_line(Console& c, Ext x1, Ext y1, Ext x2, Ext y2) {
  Screen& screen = c.screen();
  const int to_x = device_coordinate(x2);
  const int to_y = device_coordinate(y2);
  draw_segment(screen, device_coordinate(x1), device_coordinate(y1), to_x, to_y);
  move_pen(screen, to_x, to_y);
}

void draw_line_to(Console& c, Ext x, Ext y) {
  Screen& screen = c.screen();
  const int to_x = device_coordinate(x);
  const int to_y = device_coordinate(y);
  draw_segment(screen, screen.pen_x, screen.pen_y, to_x, to_y);
  move_pen(screen, to_x, to_y);
}

void draw_box(Console& c, Ext x1, Ext y1, Ext x2, Ext y2) {
  Screen& screen = c.screen();
  const int left = device_coordinate(x1);
  const int top = device_coordinate(y1);
  const int right = device_coordinate(x2);
  const int bottom = device_coordinate(y2);
  draw_segment(screen, left, top, right, top);
  draw_segment(screen, right, top, right, bottom);
  draw_segment(screen, left, bottom, right, bottom);
  draw_segment(screen, left, top, left, bottom);
  move_pen(screen, right, bottom);
}

void draw_circle(Console& c, Ext x, Ext y, Ext r) {
  Screen& screen = c.screen();
  const int cx = device_coordinate(x);
  const int cy = device_coordinate(y);
  const Real radius = r;
  const int rx = radius_in_pixels(radius);
  const int ry = radius_in_pixels(radius * kPixelAspect);
  draw_ellipse(screen, cx, cy, rx, ry);
  move_pen(screen, cx, cy);
}

void set_pixel(Console& c, Ext x, Ext y) {
  Screen& screen = c.screen();
  const int px = device_coordinate(x);
  const int py = device_coordinate(y);
  plot(screen, px, py);
  move_pen(screen, px, py);
}

void draw_strokes(Console& c, std::span<const Stroke> strokes) {
  for (const Stroke& s : strokes) {
    const auto& p = s.points;
    switch (s.shape) {
      case Stroke::Shape::box:
        draw_box(c, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case Stroke::Shape::polyline:
        draw_line(c, p[0].x, p[0].y, p[1].x, p[1].y);
        for (int i = 2; i < s.point_count; ++i) draw_line_to(c, p[i].x, p[i].y);
        break;
      case Stroke::Shape::circle:
        draw_circle(c, p[0].x, p[0].y, s.radius);
        break;
    }
  }
}

}  // namespace console
