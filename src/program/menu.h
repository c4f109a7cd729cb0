// The program's main loop: the title, the contact lines and the menu, and the
// dispatch of the choice to a design module.
#pragma once

namespace program {

// Runs the menu until the program ends; returns the exit status (0 at a
// normal end, 1 after the arithmetic fault stop).
int run_menu();

}  // namespace program
