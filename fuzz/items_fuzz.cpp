// Splitting any answer line into one or two items of either kind: one item
// for each kind asked, a text item never longer than the line. A number
// beyond the single range stops with the overflow fault when it is stored,
// and nothing else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the items: bit 0 one or two, bits 1 and 2 their kinds.
  std::vector<console::ItemKind> kinds;
  const int count = (data[0] & 1) + 1;
  for (int i = 0; i < count; ++i) {
    kinds.push_back(data[0] & (2 << i) ? console::ItemKind::text : console::ItemKind::number);
  }
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const auto items = console::split_items(line, kinds);
    if (items.size() != kinds.size()) std::abort();
    for (const auto& item : items) {
      if (item.text.size() > line.size()) std::abort();
    }
  } catch (const num::ArithmeticFault& fault) {
    if (fault.code != num::kFaultOverflow) std::abort();
  }
  return 0;
}
