#include "devices/device_io.h"

#include <unistd.h>

#include <cerrno>

#include "devices/cp437.h"

namespace devices {

std::optional<console::Key> key_of_character(char32_t c) {
  if (c == '\n' || c == '\r') return console::Key{console::kEnter, 0};
  if (c == 127 || c == 8) return console::Key{console::kBackspace, 0};
  if (c == 0) return std::nullopt;
  if (auto code = cp437_of(c)) return console::Key{*code, 0};
  return std::nullopt;
}

int write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace devices
