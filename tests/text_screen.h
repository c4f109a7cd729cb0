// A text screen holding rows of character codes as they are, controls too,
// as a report screen of a page holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"

namespace testing_support {

// The rows from the top, each from its first column.
inline console::Screen text_screen(const std::vector<std::string>& rows) {
  console::Screen screen;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) screen.cells[r][c] = static_cast<std::uint8_t>(rows[r][c]);
  }
  return screen;
}

}  // namespace testing_support
