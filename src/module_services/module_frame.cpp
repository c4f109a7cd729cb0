/*
 * Carries a module's pauses and endings: both message functions stop in wait_for_space, which
 * returns on the space bar but leaves by exception on F10, so what follows a wait runs only after
 * space.
 */
#include "module_services/module_frame.h"

#include "console/console.h"

namespace services {

void end_program() { throw ProgramEnd{}; }

void wait_for_space(console::Console& c) {
  const std::string f10 = console::scan_code_key(console::kScanF10);
  c.screen().f10_back_to_menu = true;
  std::string key;
  while ((key = c.poll_key()) != " " && key != f10) {
    // An empty key means the poll found nothing, so the loop waits here instead of spinning; a
    // discarded key goes straight to the next poll.
    if (key.empty()) c.wait_for_key();
  }
  // Cleared before the throw, so the flag is off whether space or F10 ended the loop.
  c.screen().f10_back_to_menu = false;
  if (key == f10) throw console::BackToMenu{};
}

void module_frame(console::Console& c) {
  c.clear_screen();
}

void print_web_contact_line(console::Console& c) { console::print_line(c, {FUNDACOES_WEB_ADDRESS}); }
void print_email_contact_line(console::Console& c) { console::print_line(c, {"e-mail:", FUNDACOES_EMAIL_ADDRESS}); }

void print_contact_lines(console::Console& c) {
  print_web_contact_line(c);
  print_email_contact_line(c);
}

void show_module_message(console::Console& c, std::string_view message) {
  console::print_line(c, {message});
  wait_for_space(c);
}

void end_program_after(console::Console& c, std::string_view message, bool empty_line_before) {
  if (empty_line_before) c.line_end();
  console::print_line(c, {message});
  c.screen().space_ends_program = true;
  wait_for_space(c);  // F10 still leads to the menu
  c.screen().space_ends_program = false;
  end_program();
}

}  // namespace services
