/*
 * Loops over a text menu, running the chosen module from a table the caller supplies, until an
 * exception ends the loop. A shared string names the place at work: each pass resets it to "menu"
 * and sets it to the module's code just before the run, so the fault stop can say where the
 * arithmetic failed.
 */
#include "shell/menu.h"

#include "shell/console.h"

namespace shell {
namespace {

struct ProgramEnd {};

// These lines are only printed; choices are matched in menu_pass, so a changed number here must be
// changed there or in the caller's table too.
constexpr const char* kMenuLines[] = {
    "(1).KEP2.....bloco s/2 estacas",
    "(2).KEP3.....bloco s/3 estacas",
    "(3).KEP4.....bloco s/4 estacas",
    "(4).KEP5.....bloco s/5 estacas",
    "(5).KEP3L....bloco s/3 estacas em linha",
    "(6).KEP4L....bloco s/4 estacas em linha",
    "(7).TIVMAR...sapata corrida p/ fundacoes diretas",
    "(8).TIVNEL...sapata quadrada p/ fundacao direta",
    "(9).TIVOS....sapata excentrica limitrofe",
    "(10)......fim de programa.........",
};

void show_menu() {
  clear_screen();
  hide_key_legend();
  print_line({"KEP.........demonstracao de programas para fundacoes"});
  line_end();
  line_end();
  print_contact_lines();
  line_end();
  line_end();
  for (const char* line : kMenuLines) print_line({line});
  line_end();
  line_end();
}

void five_pile_advice() {
  print_line({" use bloco s/4 estacas com carga=4/5 de P"});
  wait_for_space();
}

// The arithmetic fault stop: a line end, then "Error", the fault number and
// the place where it happened.
void fault_stop(int code, const std::string& place) {
  line_end();
  print_text("Error");
  print_number(code);
  print_text("em " + place);
  line_end();
}

// One pass of the menu: show it, read the choice and run what it selects.
void menu_pass(const std::vector<DesignModule>& modules, std::string& place) {
  place = "menu";
  show_menu();
  print_text("..............entre com o item desejado...........");
  const std::string choice = input_text(Marker::shown);
  line_end();
  line_end();

  const DesignModule* selected = nullptr;
  if (choice == "4") {
    five_pile_advice();
    return;
  }
  if (choice == "10") end_program();
  for (const auto& m : modules) {
    // The loop does not stop at a match, so among entries with the same choice the last wins.
    if (m.choice == choice) selected = &m;
  }
  if (selected == nullptr) {
    // Text that matches no entry is judged by its value: "2.5" lies within 1 to 10 and starts item
    // 1, while "11" only clears the screen and the menu starts again.
    const Ext v = number_value(choice);
    if (v < 1 || v > 10) {
      clear_screen();
      return;
    }
    for (const auto& m : modules) {
      if (m.choice == "1") selected = &m;
    }
  }
  // Without an item 1 to fall back on, or without a run function, the pass ends and the menu is
  // shown again.
  if (selected == nullptr || selected->run == nullptr) return;
  place = selected->code;
  selected->run();
}

}  // namespace

void end_program() { throw ProgramEnd{}; }

void wait_for_space() {
  for (;;) {
    const std::string key = poll_key();
    if (key == " ") return;
    if (key.empty()) console().wait_for_key();
  }
}

void module_frame() {
  clear_screen();
  hide_key_legend();
}

void print_web_contact_line() { print_line({FUNDACOES_WEB_ADDRESS}); }
void print_email_contact_line() { print_line({"e-mail:", FUNDACOES_EMAIL_ADDRESS}); }

int run_menu(const std::vector<DesignModule>& modules) {
  int status = 0;
  // Declared outside the try block so that the fault handler can still read it.
  std::string place = "menu";
  try {
    for (;;) menu_pass(modules, place);
  } catch (const ProgramEnd&) {
  } catch (const InputEnded&) {
  } catch (const num::ArithmeticFault& fault) {
    fault_stop(fault.code, place);
    status = 1;
  }
  // Reached after a chosen end, after the input ran out and after a fault; only the fault gives
  // status 1.
  console().display().program_ending(console().screen());
  return status;
}

}  // namespace shell
