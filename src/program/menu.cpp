#include "program/menu.h"

#include <string>

#include "console/console.h"
#include "footings/tivmar.h"
#include "footings/tivnel.h"
#include "footings/tivos.h"
#include "pile_caps/kep2.h"
#include "pile_caps/kep3.h"
#include "pile_caps/kep3l.h"
#include "pile_caps/kep4.h"
#include "pile_caps/kep4l.h"
#include "program/module_services.h"

namespace program {
namespace {

using console::print_line;

void five_pile_advice(console::Console& con) {
  print_line(con, {" use bloco s/4 estacas com carga=4/5 de P"});
  wait_for_space(con);
}

void end_of_program(console::Console&) { end_program(); }

constexpr MenuItem kMenu[] = {
    {"1", "KEP2", "(1).KEP2.....bloco s/2 estacas", pile_caps::kep2},
    {"2", "KEP3", "(2).KEP3.....bloco s/3 estacas", pile_caps::kep3},
    {"3", "KEP4", "(3).KEP4.....bloco s/4 estacas", pile_caps::kep4},
    {"4", "KEP5", "(4).KEP5.....bloco s/5 estacas", five_pile_advice},
    {"5", "KEP3L", "(5).KEP3L....bloco s/3 estacas em linha", pile_caps::kep3l},
    {"6", "KEP4L", "(6).KEP4L....bloco s/4 estacas em linha", pile_caps::kep4l},
    {"7", "TIVMAR", "(7).TIVMAR...sapata corrida p/ fundacoes diretas", footings::tivmar},
    {"8", "TIVNEL", "(8).TIVNEL...sapata quadrada p/ fundacao direta", footings::tivnel},
    {"9", "TIVOS", "(9).TIVOS....sapata excentrica limitrofe", footings::tivos},
    {"10", "menu", "(10)......fim de programa.........", end_of_program},
};

// A choice that names no item but has a value from 1 to 10 starts item 1.
constexpr const MenuItem& kItemForOtherValues = kMenu[0];

void show_menu(console::Console& con) {
  con.clear_screen();
  con.hide_key_legend();
  print_line(con, {"KEP.........demonstracao de programas para fundacoes"});
  con.line_end();
  con.line_end();
  print_contact_lines(con);
  con.line_end();
  con.line_end();
  for (const MenuItem& item : kMenu) print_line(con, {item.text});
  con.line_end();
  con.line_end();
}

const MenuItem* item_of(const std::string& choice) {
  for (const MenuItem& item : kMenu) {
    if (choice == item.choice) return &item;
  }
  const num::Ext v = console::number_value(choice);
  if (v < 1 || v > 10) return nullptr;
  return &kItemForOtherValues;
}

// The arithmetic fault stop: a line end, then its line.
void fault_stop(console::Console& con, int code, const std::string& place) {
  con.line_end();
  for (const console::Printed& piece : fault_line(code, place)) piece.print(con);
  con.line_end();
}

// One pass of the menu: show it, read the choice and run what it selects.
void menu_pass(console::Console& con, std::string& place) {
  place = "menu";
  show_menu(con);
  con.print_text("..............entre com o item desejado...........");
  const std::string choice = console::input_text(con, console::Marker::shown);
  con.line_end();
  con.line_end();

  const MenuItem* item = item_of(choice);
  if (item == nullptr) {
    con.clear_screen();
    return;
  }
  place = item->code;
  item->run(con);
}

}  // namespace

std::span<const MenuItem> menu_items() { return kMenu; }

std::vector<console::Printed> fault_line(int code, const std::string& place) { return {"Error", code, "em " + place}; }

int run_menu(console::Console& con) {
  int status = 0;
  std::string place = "menu";
  try {
    for (;;) menu_pass(con, place);
  } catch (const ProgramEnd&) {
  } catch (const console::InputEnded&) {
  } catch (const num::ArithmeticFault& fault) {
    fault_stop(con, fault.code, place);
    status = 1;
  }
  con.display().program_ending(con.screen());
  return status;
}

}  // namespace program
