// Number reading on any text, and the number text of any stored value read
// back: the reader gives a finite value, and a printed stored value reads back
// as the same stored value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!std::isfinite(console::number_value(text).value())) std::abort();

  if (size >= sizeof(float)) {
    float stored;
    std::memcpy(&stored, data, sizeof stored);
    if (std::isfinite(stored)) {
      const num::Real x = num::Ext(static_cast<double>(stored));
      const num::Real again = console::number_value(console::number_text(x));
      if (again.stored() != x.stored()) std::abort();
    }
  }
  return 0;
}
