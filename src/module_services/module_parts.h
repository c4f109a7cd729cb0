// What a design module is made of, as the table of modules takes it: the
// dialogue, the design, the message shown instead of a report, the report as
// data and the sketch, with a sound example element; and what its run from
// the menu does in its own way. One run drives every module from its parts.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/canvas.h"
#include "console/checks.h"
#include "console/console.h"
#include "console/report.h"
#include "module_services/design_log.h"
#include "module_services/dialogue.h"
#include "module_services/module_frame.h"

namespace services {

// One answer of an element, by the column (the question) it answers: the
// text typed for it. Two numbers of one answer have a column each.
struct Answer {
  const char* column;
  const char* text;
};

// Where the run prints the report before the sketch: on a cleared screen, on
// the screen as the dialogue left it (cleared by its last choice), or not at
// all (the results are written over the sketch).
enum class ReportScreen { cleared, as_left, none };

template <typename Answers, typename Design>
struct ModuleParts {
  using answers_type = Answers;
  using design_type = Design;

  // Every question of one element, in the order they are asked.
  void (*dialogue)(Dialogue&, Answers&);
  // The design of one element as its answers stand.
  Design (*design)(const Answers&);
  // The line shown instead of the report; empty for a designed element.
  std::vector<console::Printed> (*message)(const Answers&, const Design&);
  // The report, or the results written over the sketch.
  console::Report (*report)(const Answers&, const Design&);
  // The sketch screen as it stands at its wait.
  void (*sketch)(console::Console&, const Answers&, const Design&);
  // The bar choices the sketch shows, as its lines print them (none where
  // the report holds them).
  console::Report (*bars)(const Answers&, const Design&) = nullptr;
  // A sound element, every column answered.
  std::span<const Answer> example = {};
  // The keys that take a designed element back to the menu once its last
  // answer is typed: its waits for the space bar and any closing question.
  std::string_view after_design = {};

  // The run from the menu, where it differs from module to module:
  // what the screen shows on entry;
  void (*frame)(console::Console&) = module_frame;
  // the design as the run makes it, where it asks again or ends the program
  // (none: the design of the answers);
  Design (*design_at_console)(Dialogue&, console::Console&, Answers&) = nullptr;
  // whether that design asks for new column sides, again and again, while
  // the column is too small;
  bool asks_for_larger_column = false;
  ReportScreen report_screen = ReportScreen::cleared;
  // a closing question that designs another element (none: back to the
  // menu), and the questions asked again for it.
  bool (*another)(console::Console&) = nullptr;
  void (*next_dialogue)(Dialogue&, Answers&) = nullptr;
};

// The run from the menu: the frame, the dialogue, the design (with any
// question it asks again) and its message, or its report and sketch with
// their waits, for each element the closing question asks for; the answers
// and designs told to the log, where there is one.
template <const auto& Parts>
void run_module(console::Console& con, DesignLog* log) {
  Parts.frame(con);
  ConsoleDialogue ask(con, log);
  typename std::remove_cvref_t<decltype(Parts)>::answers_type answers;
  Parts.dialogue(ask, answers);
  for (;;) {
    const auto design = Parts.design_at_console != nullptr ? Parts.design_at_console(ask, con, answers)
                                                           : Parts.design(answers);
    const std::vector<console::Printed> message = Parts.message(answers, design);
    if (!message.empty()) {
      show_module_message(con, console::text_of(message));
    } else {
      const console::Report report = Parts.report(answers, design);
      if (Parts.report_screen != ReportScreen::none) {
        if (Parts.report_screen == ReportScreen::cleared) con.clear_screen();
        console::print_checked(con, report);
        wait_for_space(con);
      }
      Parts.sketch(con, answers, design);
      wait_on_sketch(con, log, report);
      console::leave_graphics(con);
    }
    if (Parts.another == nullptr || !Parts.another(con)) return;
    Parts.next_dialogue(ask, answers);
  }
}

}  // namespace services
