#include "devices/platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "devices/posix/terminal.h"

namespace devices {

void prepare_standard_streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);  // the write then fails with EPIPE
}

bool standard_streams_interactive() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool standard_error_interactive() { return isatty(STDERR_FILENO); }

std::unique_ptr<console::Display> open_interactive_device(const DeviceSettings& settings) {
  return Terminal::open(settings.graphics);
}

// A wait blocks in poll rather than in read, so that it also waits on an
// input whoever started the program left non-blocking.
bool input_waiting(int fd, bool wait) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, wait ? -1 : 0);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

int write_failure() { return errno; }

int make_directory(const std::string& path) { return mkdir(path.c_str(), 0777); }

std::string path_in(const std::string& directory, const std::string& name) { return directory + '/' + name; }

}  // namespace devices
