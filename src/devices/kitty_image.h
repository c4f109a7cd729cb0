// Bitmaps in the kitty graphics protocol, for the terminals that speak it.
#pragma once

#include <string>

#include "devices/canvas_image.h"

namespace devices {

// The commands that send the bitmap as a PNG image with this id and show it
// at the cursor, scaled by the terminal to exactly that many cells,
// without moving the cursor and without any answer from the terminal.
std::string kitty_image(const Bitmap& bitmap, int id, int width_in_cells, int height_in_cells);

// The command that removes the image with this id from the screen and frees it.
std::string kitty_removal(int id);

// The bytes in base 64 (the standard alphabet, padded with '=').
std::string base64(const std::string& bytes);

}  // namespace devices
