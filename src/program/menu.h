// The program's main loop: the title, the contact lines and the menu, and the
// dispatch of the choice to a design module.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/console.h"

namespace program {

// One menu item: the answer that selects it, the code named in the fault
// stop, its line of the menu, and what it runs.
struct MenuItem {
  const char* choice;
  const char* code;
  const char* text;
  void (*run)(console::Console&);
};

// The items in the menu's order.
std::span<const MenuItem> menu_items();

// The line of the arithmetic fault stop: "Error", the fault number and the
// place where it happened.
std::vector<console::Printed> fault_line(int code, const std::string& place);

// Runs the menu until the program ends; returns the exit status (0 at a
// normal end, 1 after the arithmetic fault stop).
int run_menu(console::Console& con);

}  // namespace program
