// The headless log's key decoder on any bytes: every key it gives is a
// character the console knows (never NUL) or Enter, Backspace, Esc, and no
// byte gives more than one key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "devices/headless_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  devices::HeadlessLog log(-1, -1);
  log.take_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const console::Screen screen;
  std::size_t keys = 0;
  while (const auto key = log.next_key(screen, false)) {
    if (key->character == 0 || key->scan_code != 0) std::abort();
    ++keys;
  }
  if (keys > size) std::abort();
  return 0;
}
