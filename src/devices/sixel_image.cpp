#include "devices/sixel_image.h"

#include <algorithm>

namespace devices {
namespace {

constexpr int kBandHeight = 6;  // a sixel is one column of six pixels
constexpr char kSixelBase = 63;  // '?', the sixel with no pixel set

// A run of the same sixel: repeated with "!count" when that is shorter.
void append_run(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// The sixels of one colour in the band starting at row `top`, run-length
// coded, without the empty sixels at the end; empty if the colour has no
// pixel in the band.
std::string band_of_colour(const Bitmap& bitmap, int top, std::uint8_t colour) {
  std::string out;
  char run_sixel = kSixelBase;
  int run_length = 0;
  int empty_pending = 0;  // empty sixels, written only when a set one follows
  for (int x = 0; x < bitmap.width; ++x) {
    int bits = 0;
    for (int i = 0; i < kBandHeight && top + i < bitmap.height; ++i) {
      if (bitmap.at(x, top + i) == colour) bits |= 1 << i;
    }
    const char sixel = static_cast<char>(kSixelBase + bits);
    if (sixel == run_sixel && run_length > 0) {
      ++run_length;
      continue;
    }
    if (run_length > 0) {
      if (run_sixel == kSixelBase) {
        empty_pending += run_length;
      } else {
        if (empty_pending > 0) append_run(out, kSixelBase, empty_pending);
        empty_pending = 0;
        append_run(out, run_sixel, run_length);
      }
    }
    run_sixel = sixel;
    run_length = 1;
  }
  if (run_length > 0 && run_sixel != kSixelBase) {
    if (empty_pending > 0) append_run(out, kSixelBase, empty_pending);
    append_run(out, run_sixel, run_length);
  }
  return out;
}

}  // namespace

std::string sixel_image(const Bitmap& bitmap) {
  // P2 = 1: pixels not painted keep their colour; the image paints them all.
  std::string out = "\x1bP0;1;0q";
  out += "\"1;1;" + std::to_string(bitmap.width) + ";" + std::to_string(bitmap.height);
  out += "#0;2;0;0;0#1;2;100;100;100";
  const bool red = std::find(bitmap.pixels.begin(), bitmap.pixels.end(), kFailingInk) != bitmap.pixels.end();
  if (red) out += "#2;2;100;0;0";
  for (int top = 0; top < bitmap.height; top += kBandHeight) {
    bool colour_in_band = false;
    for (std::uint8_t colour : {std::uint8_t{0}, std::uint8_t{1}, kFailingInk}) {
      const std::string sixels = band_of_colour(bitmap, top, colour);
      if (sixels.empty()) continue;
      if (colour_in_band) out += '$';  // back to the start of the band
      out += '#' + std::to_string(colour) + sixels;
      colour_in_band = true;
    }
    if (top + kBandHeight < bitmap.height) out += '-';  // the next band
  }
  out += "\x1b\\";
  return out;
}

}  // namespace devices
