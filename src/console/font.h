// The 8×8 font of the canvas: the glyph of each code page 437 character.
#pragma once

#include <array>
#include <cstdint>

namespace console {

// One byte per pixel row, bit 7 the leftmost pixel.
const std::array<std::uint8_t, 8>& glyph(std::uint8_t code);

}  // namespace console
