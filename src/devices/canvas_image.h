// The sketch canvas as an image: the 640×200 pixels as the original 4:3
// display showed them, scaled into a bitmap of any size.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace devices {

// An image, one byte per pixel: 0 background (black), 1 foreground (white),
// kFailingInk the foreground of the value of a failing check where a
// terminal's image marks it (red); row after row from the top left.
inline constexpr std::uint8_t kFailingInk = 2;
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Bitmap&) const = default;
};

// The canvas of a screen in graphics mode drawn into a width × height bitmap.
// The drawing keeps the proportions of the 4:3 display the canvas was made
// for (a pixel 12/5 times as high as it is wide): it is as large as the
// bitmap allows, centred, and the rest is black. Where the drawing is larger
// than the canvas, a bitmap pixel shows the canvas pixel under its top left
// corner; where it is smaller, it is white when any canvas pixel it covers is.
//
// Every text cell written over the canvas shows in it with its 8×8 glyph:
// the screen model keeps the glyph's pixels in the canvas, and any pixel a
// drawing primitive set there later, so the canvas pixels are exactly what
// the headless log's cell rule shows as characters and braille.
//
// With `failing_in_red`, the lit pixels of the cells that show the value of a
// failing check (console::Screen::failing) are kFailingInk, as the text view
// highlights them.
Bitmap canvas_image(const console::Screen& screen, int width, int height, bool failing_in_red = false);

}  // namespace devices
