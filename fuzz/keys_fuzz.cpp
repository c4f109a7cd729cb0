// The headless log's key decoder on any bytes: every key it gives is a
// character the console knows (never NUL) or Enter, Backspace, Esc, or F10
// (no character, scan code 68), and no byte gives more than one key, up to
// the end of the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/headless_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int input = memfd_create("keys", 0);
  if (input < 0 || write(input, data, size) != static_cast<ssize_t>(size) || lseek(input, 0, SEEK_SET) != 0) {
    std::abort();
  }
  devices::HeadlessLog log(input, -1);
  const console::Screen screen;
  std::size_t keys = 0;
  try {
    for (;;) {
      const auto key = log.next_key(screen, true);
      const bool f10 = key->character == 0 && key->scan_code == console::kScanF10;
      if (!f10 && (key->character == 0 || key->scan_code != 0)) std::abort();
      ++keys;
    }
  } catch (const console::InputEnded&) {
  }
  close(input);
  if (keys > size) std::abort();
  return 0;
}
