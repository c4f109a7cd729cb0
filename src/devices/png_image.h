// Two-colour bitmaps as PNG images: through libpng, or on Windows through
// the system's own encoder (the Windows Imaging Component).
#pragma once

#include <string>

#include "devices/canvas_image.h"

namespace devices {

// The bitmap as the bytes of a PNG file: one-bit greyscale, 0 black and
// 1 white; with libpng, a bitmap that has kFailingInk (only the terminal's
// images do) as a two-bit palette image of black, white and red. Empty if
// the encoder fails (it can only run out of memory).
std::string png_image(const Bitmap& bitmap);

}  // namespace devices
