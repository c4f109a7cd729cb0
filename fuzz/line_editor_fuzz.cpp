// The line editor on any keys: answers of at most 255 characters, and the
// cursor always on the screen (column 81 only while a row-24 wrap waits).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "console/console.h"

namespace {

// Keys from the input: a byte is a character key, 0 and the next byte a key
// without a character and its scan code.
class FuzzedKeys : public console::Display {
 public:
  FuzzedKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<console::Key> next_key(const console::Screen&, bool wait) override {
    if (at_ >= size_) {
      if (wait) throw console::InputEnded{};
      return std::nullopt;
    }
    const std::uint8_t b = data_[at_++];
    if (b != 0) return console::Key{b, 0};
    const std::uint8_t scan = at_ < size_ ? data_[at_++] : 0;
    return console::Key{0, scan};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void check_cursor(const console::Screen& screen) {
  if (screen.row < 1 || screen.row > console::kRows) std::abort();
  if (screen.column < 1 || screen.column > console::kColumns + 1) std::abort();
  if (screen.column == console::kColumns + 1 && !screen.wrap_pending) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedKeys keys(data, size);
  console::Console console(keys);
  try {
    for (;;) {
      const auto items = console.input_line(console::Marker::shown, {console::ItemKind::text});
      if (items[0].text.size() > 255) std::abort();
      check_cursor(console.screen());
    }
  } catch (const console::InputEnded&) {
  }
  check_cursor(console.screen());
  return 0;
}
