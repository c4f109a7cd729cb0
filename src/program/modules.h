// The table of modules: every menu item, and for each design module all that
// the menu, the batch, the tests and the benchmarks take from it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/report.h"
#include "console/checks.h"
#include "module_services/dialogue.h"
#include "module_services/module_parts.h"

namespace program {

// One element through a design module without its run: its answers from a
// dialogue, its design, and the report or the message shown instead.
struct Element {
  bool designed = false;
  std::vector<console::Printed> message;  // when not designed
  console::Report report;                 // when designed
  console::Report bars;                   // when designed: the bar choices of the sketch
  console::Checks checks;                 // when designed: read from the report
};

// What the table keeps of a design module's parts.
struct DesignModule {
  // Asks one element's questions, designs it, and draws its sketch on
  // `sketch` when one is given and it is designed.
  Element (*element)(services::Dialogue& ask, console::Console* sketch);
  // Only asks the questions.
  void (*dialogue)(services::Dialogue& ask);
  // Only asks the questions of a further element, those the closing question
  // asks again (nothing where there is no closing question).
  void (*further_dialogue)(services::Dialogue& ask);
  std::span<const services::Answer> example;
  std::string_view after_design;
  // How its run from the menu goes on past the dialogue: whether the design
  // may ask for a larger column, whether a report screen comes before the
  // sketch (else the results are written over the sketch), and the closing
  // question that designs another element (none: back to the menu).
  bool asks_for_larger_column;
  bool report_before_sketch;
  bool (*another)(console::Console&);
};

struct Module {
  const char* choice;  // the menu answer that selects it
  const char* code;    // named in the fault stop and by the batch
  const char* menu_line;
  void (*run)(console::Console&, services::DesignLog*);
  const DesignModule* design = nullptr;  // none for the advice and the end
  const char* message = nullptr;         // the advice's line, where a module designs nothing but advises
};

// The items in the menu's order; the last ends the program.
std::span<const Module> modules();

// The module a text names: its menu item or its code (in any case, blanks
// around it ignored); none if it names none.
const Module* module_named(std::string_view item);

}  // namespace program
