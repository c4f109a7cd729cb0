/*
 * Ends the program by throwing an exception, and holds messages on the screen until a space is
 * typed.
 */
#include "program/module_services.h"

#include "console/console.h"

namespace program {

void end_program() { throw ProgramEnd{}; }

void wait_for_space() {
  for (;;) {
    // An empty key means none is waiting, so only then does the loop block; other keys are dropped
    // one by one.
    const std::string key = console::poll_key();
    if (key == " ") return;
    if (key.empty()) console::current_console().wait_for_key();
  }
}

void module_frame() {
  console::clear_screen();
  console::hide_key_legend();
}

void print_web_contact_line() { console::print_line({FUNDACOES_WEB_ADDRESS}); }
void print_email_contact_line() { console::print_line({"e-mail:", FUNDACOES_EMAIL_ADDRESS}); }

void print_contact_lines() {
  print_web_contact_line();
  print_email_contact_line();
}

void show_module_message(std::string_view message) {
  console::print_line({message});
  wait_for_space();
}

void end_program_after(std::string_view message, bool empty_line_before) {
  if (empty_line_before) console::line_end();
  console::print_line({message});
  wait_for_space();
  // Throws, so the caller does not get control back.
  end_program();
}

}  // namespace program
