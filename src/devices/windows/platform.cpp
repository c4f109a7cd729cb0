#include "devices/platform.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "devices/windows/windows_console.h"

namespace devices {
namespace {

constexpr int kStandardStreams[] = {0, 1, 2};

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A descriptor without a handle: not open, or open on no handle (a process
// started without that standard stream).
bool has_handle(int fd) {
  const HANDLE handle = handle_of(fd);
  return handle != INVALID_HANDLE_VALUE && handle != reinterpret_cast<HANDLE>(-2) && handle != nullptr;
}

bool is_console(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(fd), &mode) != 0;
}

}  // namespace

void prepare_standard_streams() {
  for (int fd : kStandardStreams) {
    if (!has_handle(fd)) {
      const int held = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
      if (held != -1 && held != fd) {
        _dup2(held, fd);
        _close(held);
      }
    }
    _setmode(fd, _O_BINARY);
  }
}

// A character device need not be a console (NUL is one too): only a console
// answers for its mode.
bool standard_streams_interactive() { return is_console(0) && is_console(1); }

bool standard_error_interactive() { return is_console(2); }

std::unique_ptr<console::Display> open_interactive_device(const DeviceSettings& settings) {
  return WindowsConsole::open(settings.console_writing);
}

// A pipe tells how much it holds; a file never blocks; a console (standard
// input at the console, the log redirected) is read a line at a time by a
// read that blocks until one is typed.
bool input_waiting(int fd, bool wait) {
  if (!has_handle(fd)) return true;  // the read says why
  const HANDLE input = handle_of(fd);
  switch (GetFileType(input)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) return true;  // closed: the end
      return available > 0 || wait;
    }
    case FILE_TYPE_CHAR:
      return wait || !is_console(fd);
    default:
      return true;
  }
}

// A pipe whose reader has gone refuses a write as being closed, which the C
// runtime reports as EINVAL; one that was waiting for room when the reader
// went is reported as EPIPE.
int write_failure() { return GetLastError() == ERROR_NO_DATA ? EPIPE : errno; }

int make_directory(const std::string& path) { return mkdir(path.c_str()); }

std::string path_in(const std::string& directory, const std::string& name) { return directory + '\\' + name; }

}  // namespace devices
