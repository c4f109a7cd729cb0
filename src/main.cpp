// Program entry: picks the display device and runs the menu.
#include <unistd.h>

#include <csignal>

#include "console/console.h"
#include "devices/headless_log.h"
#include "devices/terminal.h"
#include "program/menu.h"

namespace {

int run_on(console::Display& device) {
  console::Console program_console(device);
  console::set_console(&program_console);
  const int status = program::run_menu();
  console::set_console(nullptr);
  return status;
}

}  // namespace

int main() {
  std::signal(SIGPIPE, SIG_IGN);  // a closed log reader must not kill a design
  // Interactive in a terminal; the headless screen log when scripted.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = devices::Terminal::open()) return run_on(*terminal);
  }
  devices::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  return run_on(device);
}
