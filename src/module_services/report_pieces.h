// Pieces the modules' reports share.
#pragma once

#include "console/console.h"
#include "console/report.h"
#include "design_basis/bars.h"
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

// The printed spacing of the bars a selection chose, checked as a spacing
// of bars of that size: the piece of "1/2 c/ 15" after the "c/".
inline console::Printed bar_spacing(const design_basis::SpacingSelection& bars, const std::string& spacing_text) {
  const design_basis::Bar& bar = design_basis::bar(bars.bar_number);
  return console::bar_spacing(console::value(spacing_text), bar.label, design_basis::diameter_cm(bar));
}

}  // namespace services
