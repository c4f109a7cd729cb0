#include "program/menu.h"

#include <string>

#include "console/canvas.h"
#include "console/console.h"
#include "module_services/module_frame.h"
#include "program/design_pages.h"
#include "program/modules.h"

namespace program {
namespace {

using console::print_line;

// A choice that names no item but has a value from 1 to the number of items
// (the end's) starts item 1.
const Module& item_for_other_values() { return modules().front(); }

void show_menu(console::Console& con) {
  con.clear_screen();
  print_line(con, {"KEP.........demonstracao de programas para fundacoes"});
  con.line_end();
  con.line_end();
  services::print_contact_lines(con);
  con.line_end();
  con.line_end();
  for (const Module& item : modules()) print_line(con, {item.menu_line});
  con.line_end();
  con.line_end();
}

const Module* item_of(const std::string& choice) {
  for (const Module& item : modules()) {
    if (choice == item.choice) return &item;
  }
  const num::Ext v = console::number_value(choice);
  if (v < 1 || v > static_cast<int>(modules().size())) return nullptr;
  return &item_for_other_values();
}

// The arithmetic fault stop: a line end, then its line.
void fault_stop(console::Console& con, int code, const std::string& place) {
  con.line_end();
  for (const console::Printed& piece : fault_line(code, place)) piece.print(con);
  con.line_end();
}

// One pass of the menu: show it, read the choice and run what it selects.
void menu_pass(console::Console& con, PageLog* pages, std::string& place) {
  place = "menu";
  show_menu(con);
  con.print_text("..............entre com o item desejado...........");
  const std::string choice = console::input_text(con, console::Marker::shown);
  con.line_end();
  con.line_end();

  const Module* item = item_of(choice);
  if (item == nullptr) {
    con.clear_screen();
    return;
  }
  place = item->code;
  if (pages != nullptr) pages->module_starts(*item);
  try {
    item->run(con, pages);
  } catch (const console::BackToMenu&) {
    // F10 gave the design up: the menu starts anew, from the text screen as
    // after the module's own end.
    if (con.screen().mode == console::Mode::graphics) console::leave_graphics(con);
  }
}

}  // namespace

std::vector<console::Printed> fault_line(int code, const std::string& place) { return {"Error", code, "em " + place}; }

int run_menu(console::Console& con, PageLog* pages) {
  int status = 0;
  std::string place = "menu";
  try {
    for (;;) menu_pass(con, pages, place);
  } catch (const services::ProgramEnd&) {
  } catch (const console::InputEnded&) {
  } catch (const num::ArithmeticFault& fault) {
    fault_stop(con, fault.code, place);
    status = 1;
  }
  con.display().program_ending(con.screen());
  return status;
}

}  // namespace program
