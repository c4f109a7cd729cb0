// The frame every module runs in: the module frame, the wait for the space
// bar, the two contact lines, a module's own message and the end of the whole
// program.
#pragma once

#include <string_view>

namespace console {
class Console;
}

namespace services {

// Thrown by end_program; the menu catches it and the program ends.
struct ProgramEnd {};

// Ends the whole program (the menu's last item, the excessive-load end).
[[noreturn]] void end_program();

// Polls the keyboard until the space bar is pressed; other keys are discarded.
// F10 gives the module up for the menu start (throws console::BackToMenu).
void wait_for_space(console::Console& c);

// The module frame on entry: clear the screen. (The key legend on row 25 is
// never written, so it stays hidden; working values are local to the module
// run, so there is nothing to reset.)
void module_frame(console::Console& c);

// The contact lines, each printed with its line end.
void print_web_contact_line(console::Console& c);
void print_email_contact_line(console::Console& c);
void print_contact_lines(console::Console& c);

// A module's own message where it cannot go on: the line, then the space bar.
// The module then returns to the menu.
void show_module_message(console::Console& c, std::string_view message);

// The abnormal finish of an overloaded pile cap: an empty line when asked, the
// message, the space bar, and the end of the program.
[[noreturn]] void end_program_after(console::Console& c, std::string_view message, bool empty_line_before);

}  // namespace services
