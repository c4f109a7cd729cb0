/*
 * Wraps the POSIX file calls so that failure comes back as an errno value, except in create_new,
 * which returns -1 and leaves errno set.
 */
#include "files/system_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace files::system_file {

int create_new(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int write_all(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // A write of nothing sets no errno, and retrying it could loop forever.
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int sync(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

int close(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

}  // namespace files::system_file
