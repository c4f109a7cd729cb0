// Bitmaps as Sixel images for the terminals that show them.
#pragma once

#include <string>

#include "devices/canvas_image.h"

namespace devices {

// The control string that draws the bitmap at the cursor, one terminal pixel
// for each bitmap pixel: colour register 0 black, 1 white, 2 red where the
// bitmap has kFailingInk, and every colour painted, so nothing of what was
// there before shows through.
std::string sixel_image(const Bitmap& bitmap);

}  // namespace devices
