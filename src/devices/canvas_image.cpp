#include "devices/canvas_image.h"

#include <algorithm>
#include <utility>

namespace devices {
namespace {

// The display the canvas was made for is 4 units wide for 3 high.
constexpr long kDisplayWidthUnits = 4;
constexpr long kDisplayHeightUnits = 3;

}  // namespace

namespace {

// The canvas pixels (first, last) one bitmap pixel shows along an axis: the
// one under it where the drawing is larger than the canvas, every one it
// covers where it is smaller, so that no line is lost.
std::pair<int, int> canvas_span(long i, long drawing, long canvas) {
  const long first = i * canvas / drawing;
  if (drawing >= canvas) return {static_cast<int>(first), static_cast<int>(first)};
  const long last = ((i + 1) * canvas + drawing - 1) / drawing - 1;
  return {static_cast<int>(first), static_cast<int>(std::max(first, last))};
}

}  // namespace

Bitmap canvas_image(const console::Screen& screen, int width, int height, bool failing_in_red) {
  Bitmap image(width, height);
  if (width <= 0 || height <= 0) return image;
  // The largest 4:3 area inside the bitmap.
  long drawing_width = width;
  long drawing_height = height;
  if (drawing_width * kDisplayHeightUnits > drawing_height * kDisplayWidthUnits) {
    drawing_width = drawing_height * kDisplayWidthUnits / kDisplayHeightUnits;
  } else {
    drawing_height = drawing_width * kDisplayHeightUnits / kDisplayWidthUnits;
  }
  drawing_width = std::max(drawing_width, 1L);
  drawing_height = std::max(drawing_height, 1L);
  const long left = (width - drawing_width) / 2;
  const long top = (height - drawing_height) / 2;
  std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(drawing_width));
  for (long x = 0; x < drawing_width; ++x) columns[x] = canvas_span(x, drawing_width, console::kCanvasWidth);
  for (long y = 0; y < drawing_height; ++y) {
    const auto [first_row, last_row] = canvas_span(y, drawing_height, console::kCanvasHeight);
    for (long x = 0; x < drawing_width; ++x) {
      const auto [first_column, last_column] = columns[x];
      std::uint8_t ink = 0;
      for (int cy = first_row; cy <= last_row && ink == 0; ++cy) {
        for (int cx = first_column; cx <= last_column && ink == 0; ++cx) {
          if (!screen.pixel(cx, cy)) continue;
          const int row = cy / 8, column = cx / 8;
          const bool failing = failing_in_red && screen.failing[row][column] && screen.shows_character[row][column];
          ink = failing ? kFailingInk : 1;
        }
      }
      image.at(static_cast<int>(left + x), static_cast<int>(top + y)) = ink;
    }
  }
  return image;
}

}  // namespace devices
