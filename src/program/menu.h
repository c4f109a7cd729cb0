// The program's main loop: the title, the contact lines and the menu, and the
// dispatch of the choice to a design module.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace program {

// The line of the arithmetic fault stop: "Error", the fault number and the
// place where it happened.
std::vector<console::Printed> fault_line(int code, const std::string& place);

// Runs the menu until the program ends; returns the exit status (0 at a
// normal end, 1 after the arithmetic fault stop).
int run_menu(console::Console& con);

}  // namespace program
