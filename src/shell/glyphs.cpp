// Interim glyph table until the drawn font lands: every glyph blank.
#include "shell/canvas.h"

namespace shell {

const std::array<std::uint8_t, 8>& glyph(std::uint8_t) {
  static constexpr std::array<std::uint8_t, 8> kBlank{};
  return kBlank;
}

}  // namespace shell
