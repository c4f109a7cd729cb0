// The program's main loop: title, contact lines and menu, the dispatch to the
// design modules, the module frame, the wait for the space bar and the
// program end.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct DesignModule {
  std::string choice;  // the menu answer that starts it: "1" .. "9"
  std::string code;    // the module code named in the fault stop, e.g. "KEP2"
  void (*run)();       // nullptr while the module is not built: back to the menu
};

// Runs the menu until the program ends; returns the exit status
// (0 at a normal end, 1 after the arithmetic fault stop).
int run_menu(const std::vector<DesignModule>& modules);

// Ends the whole program (menu choice "10", the excessive-load end).
[[noreturn]] void end_program();

// Polls the keyboard until the space bar is pressed; other keys are discarded.
void wait_for_space();

// The module frame on entry: clear the screen, (working values are local to
// the module run), hide the key legend.
void module_frame();

// The contact lines, each printed with its line end.
void print_web_contact_line();
void print_email_contact_line();
inline void print_contact_lines() {
  print_web_contact_line();
  print_email_contact_line();
}

}  // namespace shell
