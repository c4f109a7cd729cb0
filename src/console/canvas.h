// The 640×200 two-colour sketch canvas. Coordinates and radii are rounded to
// the nearest integer, halves to even; every primitive draws in the
// foreground colour and skips what lies off the canvas. Text over the canvas
// uses the console operations unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "numeric/numeric.h"

namespace console {

using num::Ext;
using num::Real;

class Console;

void enter_graphics(Console& c);
void leave_graphics(Console& c);
void clear_canvas(Console& c);
void draw_line(Console& c, Ext x1, Ext y1, Ext x2, Ext y2);
void draw_line_to(Console& c, Ext x, Ext y);
void draw_box(Console& c, Ext x1, Ext y1, Ext x2, Ext y2);
void draw_circle(Console& c, Ext x, Ext y, Ext r);
void set_pixel(Console& c, Ext x, Ext y);

// One stroke of a fixed sketch, as a row of a table of strokes: a rectangle
// outline, a polyline (a line to its second point, then lines from the last
// point to each further point), or a circle.
struct Point {
  int x, y;
};

struct Stroke {
  enum class Shape { box, polyline, circle } shape;
  std::array<Point, 8> points{};
  int point_count = 0;
  int radius = 0;
};

constexpr Stroke box(int x1, int y1, int x2, int y2) {
  return {Stroke::Shape::box, {{{x1, y1}, {x2, y2}}}, 2, 0};
}
constexpr Stroke polyline(std::initializer_list<Point> points) {
  Stroke s{Stroke::Shape::polyline, {}, 0, 0};
  for (const Point& p : points) s.points[s.point_count++] = p;
  return s;
}
constexpr Stroke line(int x1, int y1, int x2, int y2) { return polyline({{x1, y1}, {x2, y2}}); }
constexpr Stroke circle(int x, int y, int r) { return {Stroke::Shape::circle, {{{x, y}}}, 1, r}; }

// Draws the strokes in their order.
void draw_strokes(Console& c, std::span<const Stroke> strokes);

}  // namespace console
