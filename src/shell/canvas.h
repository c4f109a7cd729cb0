// The 640×200 two-colour sketch canvas. Coordinates and radii are rounded to
// the nearest integer, halves to even; every primitive draws in the
// foreground colour and skips what lies off the canvas. Text over the canvas
// uses the console operations unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "shell/numeric.h"

namespace shell {

void enter_graphics();
void leave_graphics();
void clear_canvas();
void draw_line(Ext x1, Ext y1, Ext x2, Ext y2);
void draw_line_to(Ext x, Ext y);
void draw_box(Ext x1, Ext y1, Ext x2, Ext y2);
void draw_circle(Ext x, Ext y, Ext r);
void set_pixel(Ext x, Ext y);

// The 8×8 glyph of a code page 437 character, one byte per pixel row, bit 7
// the leftmost pixel.
const std::array<std::uint8_t, 8>& glyph(std::uint8_t code);

}  // namespace shell
