// Program entry: picks the display device and runs the menu.
//
// Exit status: 0 at a normal end, 1 after the arithmetic fault stop, 2 when
// the terminal cannot be driven.
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "devices/headless_log.h"
#include "devices/terminal.h"
#include "program/menu.h"

namespace {

constexpr int kCannotStartStatus = 2;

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
    std::unique_ptr<devices::Terminal> terminal;
    try {
      terminal = devices::Terminal::open();
    } catch (const devices::TerminalUnusable& unusable) {
      std::fprintf(stderr, "%s\n", unusable.message.c_str());
      return kCannotStartStatus;
    }
    return run_on(*terminal);
  }
  devices::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  return run_on(device);
}
