// Program entry: picks the display device and runs the menu.
#include <unistd.h>

#include <csignal>

#include "pile_caps/pile_caps.h"
#include "platform/headless_log.h"
#include "shell/console.h"
#include "shell/menu.h"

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
  platform::HeadlessLog device(STDIN_FILENO, STDOUT_FILENO);
  shell::Console console(device);
  shell::set_console(&console);
  return shell::run_menu(modules);
}
