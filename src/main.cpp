// Program entry: picks the display device and runs the menu.
//
// Exit status: 0 at a normal end, 1 after the arithmetic fault stop, 3 when
// the screen log cannot be written or the answers cannot be read.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "devices/device_io.h"
#include "devices/headless_log.h"
#include "devices/terminal.h"
#include "program/menu.h"

namespace {

constexpr int kStreamFailureStatus = 3;

int run_on(console::Display& device) {
  console::Console program_console(device);
  console::set_console(&program_console);
  const int status = program::run_menu();
  console::set_console(nullptr);
  return status;
}

// A standard stream the program was started without is held open on
// /dev/null the wrong way round, so that using it fails as a closed stream
// does, and no file the program opens can take its place.
void hold_closed_standard_streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int main() {
  hold_closed_standard_streams();
  std::signal(SIGPIPE, SIG_IGN);  // a reader that has gone is seen as a failed write
  try {
    // Interactive in a terminal; the headless screen log when scripted.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
      if (auto terminal = devices::Terminal::open()) return run_on(*terminal);
    }
    devices::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
    return run_on(device);
  } catch (const devices::StreamFailure& failure) {
    if (!failure.message.empty()) std::fprintf(stderr, "%s\n", failure.message.c_str());
    return kStreamFailureStatus;
  }
}
