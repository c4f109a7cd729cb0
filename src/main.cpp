// Program entry: picks the display device and runs the menu.
#include <unistd.h>

#include <csignal>

#include "pile_caps/pile_caps.h"
#include "platform/headless_log.h"
#include "platform/terminal.h"
#include "shell/console.h"
#include "shell/menu.h"

namespace {

int run_on(shell::Display& device, const std::vector<shell::DesignModule>& modules) {
  shell::Console console(device);
  shell::set_console(&console);
  const int status = shell::run_menu(modules);
  shell::set_console(nullptr);
  return status;
}

}  // namespace

int main() {
  const std::vector<shell::DesignModule> modules = {
      {"1", "KEP2", pile_caps::kep2},
      {"2", "KEP3", pile_caps::kep3},
      {"3", "KEP4", pile_caps::kep4},
      {"5", "KEP3L", nullptr},
      {"6", "KEP4L", nullptr},
      {"7", "TIVMAR", nullptr},
      {"8", "TIVNEL", nullptr},
      {"9", "TIVOS", nullptr},
  };

  std::signal(SIGPIPE, SIG_IGN);  // a closed log reader must not kill a design
  // Interactive in a terminal; the headless screen log when scripted.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = platform::Terminal::open()) return run_on(*terminal, modules);
  }
  platform::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  return run_on(device, modules);
}
