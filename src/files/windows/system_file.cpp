/*
 * Wraps the C runtime's descriptor calls so that failure comes back as an errno value, except in
 * create_new, which returns -1 and leaves errno set.
 */
#include "files/system_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

namespace files::system_file {

int create_new(const std::string& path) {
  return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

int write_all(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    // _write returns its count as an int, so a larger chunk could not be reported; the loop sends
    // the rest.
    const unsigned chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int written = ::_write(descriptor, bytes, chunk);
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int sync(int descriptor) { return ::_commit(descriptor) == 0 ? 0 : errno; }

int close(int descriptor) { return ::_close(descriptor) == 0 ? 0 : errno; }

}  // namespace files::system_file
