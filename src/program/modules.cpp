/*
 * Holds the menu's table and adapts each design module's parts to one common set of functions. The
 * templates take a module's parts as a parameter, so modules with different answer and design
 * types end up as plain function pointers of the same signature. The menu starts an item through
 * its run function; a caller that wants only the questions or a single element goes through the
 * item's design entry, which rests on the same parts.
 */
#include "program/modules.h"

#include <algorithm>
#include <cctype>

#include "footings/tivmar.h"
#include "footings/tivnel.h"
#include "footings/tivos.h"
#include "module_services/module_frame.h"
#include "numeric/blanks.h"
#include "pile_caps/in_line.h"
#include "pile_caps/kep2.h"
#include "pile_caps/kep3.h"
#include "pile_caps/kep4.h"

namespace program {
namespace {

// Asks, designs, then reports. A message from the module ends the work early, with designed still
// false and no report, checks or sketch. The static list of names belongs to this instantiation,
// so each module has its own, filled from its first designed report; a report with other
// quantities would be read against the wrong names.
template <const auto& Parts>
Element element_of(services::Dialogue& ask, console::Console* sketch) {
  typename std::remove_cvref_t<decltype(Parts)>::answers_type answers;
  Parts.dialogue(ask, answers);
  auto design = Parts.design(answers);
  Element element;
  element.message = Parts.message(answers, design);
  if (!element.message.empty()) return element;
  element.designed = true;
  element.report = Parts.report(answers, design);
  if (Parts.bars != nullptr) element.bars = Parts.bars(answers, design);
  if (sketch != nullptr) Parts.sketch(*sketch, answers, design);
  // A module's every report has the same quantities: their names are read once.
  static const std::vector<std::string> names = console::names_of(element.report);
  element.checks = console::checks_of(element.report, names);
  return element;
}

// Runs the questions for the sake of the dialogue object that receives them; the answers are
// dropped.
template <const auto& Parts>
void dialogue_of(services::Dialogue& ask) {
  typename std::remove_cvref_t<decltype(Parts)>::answers_type answers;
  Parts.dialogue(ask, answers);
}

template <const auto& Parts>
void further_dialogue_of(services::Dialogue& ask) {
  typename std::remove_cvref_t<decltype(Parts)>::answers_type answers;
  if (Parts.next_dialogue != nullptr) Parts.next_dialogue(ask, answers);
}

// One constant per module. Its address goes into the table, which is why it is a variable and not
// a value built on each call.
template <const auto& Parts>
constexpr DesignModule kDesign{element_of<Parts>,
                               dialogue_of<Parts>,
                               further_dialogue_of<Parts>,
                               Parts.example,
                               Parts.after_design,
                               Parts.asks_for_larger_column,
                               Parts.report_screen != services::ReportScreen::none,
                               Parts.another};

template <const auto& Parts>
constexpr Module design_module(const char* choice, const char* code, const char* menu_line) {
  return {choice, code, menu_line, services::run_module<Parts>, &kDesign<Parts>};
}

constexpr char kFivePileAdvice[] = " use bloco s/4 estacas com carga=4/5 de P";

// Waits for the space bar because the menu clears the screen when it starts again, and the advice
// would be gone at once.
void five_pile_advice(console::Console& con, services::DesignLog*) {
  console::print_line(con, {kFivePileAdvice});
  services::wait_for_space(con);
}

void end_of_program(console::Console&, services::DesignLog*) { services::end_program(); }

// The order matters: the first item is the one started by a choice that matches no item but has a
// value within the count, so "2.5" starts KEP2, and the last has to be the end of the program.
// Items without a design entry hold a null there, to be checked before use.
constexpr Module kModules[] = {
    design_module<pile_caps::kKep2>("1", "KEP2", "(1).KEP2.....bloco s/2 estacas"),
    design_module<pile_caps::kKep3>("2", "KEP3", "(2).KEP3.....bloco s/3 estacas"),
    design_module<pile_caps::kKep4>("3", "KEP4", "(3).KEP4.....bloco s/4 estacas"),
    {"4", "KEP5", "(4).KEP5.....bloco s/5 estacas", five_pile_advice, nullptr, kFivePileAdvice},
    design_module<pile_caps::kKep3l>("5", "KEP3L", "(5).KEP3L....bloco s/3 estacas em linha"),
    design_module<pile_caps::kKep4l>("6", "KEP4L", "(6).KEP4L....bloco s/4 estacas em linha"),
    design_module<footings::kTivmar>("7", "TIVMAR", "(7).TIVMAR...sapata corrida p/ fundacoes diretas"),
    design_module<footings::kTivnel>("8", "TIVNEL", "(8).TIVNEL...sapata quadrada p/ fundacao direta"),
    design_module<footings::kTivos>("9", "TIVOS", "(9).TIVOS....sapata excentrica limitrofe"),
    {"10", "menu", "(10)......fim de programa.........", end_of_program},
};

bool same_letters(std::string_view x, std::string_view y) {
  // The sizes are compared first so that y is not read past its end. The casts are needed because
  // toupper is undefined for negative char values.
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::span<const Module> modules() { return kModules; }

// " 1 " and "kep2" both give KEP2. Codes are compared whole, so "KEP3" does not find KEP3L. The
// advice and the end can be found too, and these have no design.
const Module* module_named(std::string_view item) {
  item = blanks::trimmed(item, blanks::kField);
  for (const Module& module : kModules) {
    if (item == module.choice || same_letters(item, module.code)) return &module;
  }
  return nullptr;
}

}  // namespace program
