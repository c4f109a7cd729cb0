/*
 * Resets the screen model and reads single character cells back from the canvas pixels.
 */
#include "console/screen.h"

namespace console {

void Screen::blank(bool with_canvas) {
  for (auto& r : cells) r.fill(' ');
  for (auto& r : failing) r.fill(false);
  failed_checks.clear();
  if (with_canvas) {
    for (auto& r : shows_character) r.fill(false);
    for (auto& r : pixels) r.fill(0);
  }
  row = 1;
  column = 1;
  wrap_pending = false;
  // The centre of the 640 by 200 canvas.
  pen_x = 320;
  pen_y = 100;
}

std::array<std::uint8_t, 8> Screen::cell_pixels(int r, int c) const {
  std::array<std::uint8_t, 8> out{};
  // Row and column count from 1.
  for (int i = 0; i < 8; ++i) out[i] = pixels[(r - 1) * 8 + i][c - 1];
  return out;
}

}  // namespace console
