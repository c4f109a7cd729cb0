// What a design module is made of, as the table of modules takes it: the
// interactive run, the dialogue, the design, the message shown instead of a
// report, the report as data and the sketch, with a sound example element.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/report.h"
#include "module_services/design_log.h"
#include "module_services/dialogue.h"

namespace services {

// One answer of an element, by the column (the question) it answers: the
// text typed for it. Two numbers of one answer have a column each.
struct Answer {
  const char* column;
  const char* text;
};

template <typename Answers, typename Design>
struct ModuleParts {
  using answers_type = Answers;
  using design_type = Design;

  // The run from the menu: the module frame, the dialogue, the design (with
  // any question it asks again), the report and sketch and their waits; its
  // answers and designs told to the log, where there is one.
  void (*run)(console::Console&, DesignLog*);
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
  console::Report (*bars)(const Answers&, const Design&);
  // A sound element, every column answered.
  std::span<const Answer> example;
  // The keys that take a designed element back to the menu once its last
  // answer is typed: its waits for the space bar and any closing question.
  std::string_view after_design;
};

}  // namespace services
