// Pieces the modules' reports share.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/report.h"
#include "design_basis/checks.h"
#include "design_basis/materials.h"
#include "design_basis/pile_types.h"

namespace services {

// The steel type letter as a report's material line prints it, right after
// the steel class: a quantity the line gives no label, named "tipo".
inline console::Printed steel_type_value(const design_basis::Materials& m) {
  return console::named_value("tipo", m.steel_type);
}

// The report's pile line: "estaca " and the type, a quantity of its own.
inline console::Printed pile_line(const design_basis::PileType& pile) {
  return console::joined(
      {{console::Role::label, design_basis::kPileLineLabel}, {console::Role::value, pile.report_kind}});
}

// The labels of the checks a design fails, in their order.
inline std::vector<std::string> failed_labels(const design_basis::Checks& checks) {
  std::vector<std::string> labels;
  for (const design_basis::Check& check : checks) {
    if (check.failed) labels.emplace_back(check.label);
  }
  return labels;
}

// Prints a report, or the results over a sketch, with the values of the
// checks the design fails marked on the screen.
inline void print_checked(console::Console& c, const console::Report& report, const design_basis::Checks& checks) {
  console::print(c, report, failed_labels(checks));
}

}  // namespace services
