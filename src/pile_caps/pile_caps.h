// What the pile caps share: the answers of their dialogues, π as they use
// it, and how a design ends.
#pragma once

#include <string>

#include "console/console.h"
#include "design_basis/materials.h"
#include "design_basis/pile_types.h"

namespace pile_caps {

using num::Real;

// What a cap's dialogue reads, in whichever order the module asks it.
struct CapAnswers {
  std::string name;
  design_basis::Materials materials;
  Real P;     // column load, t
  Real a, b;  // column sides, cm
  const design_basis::PileType* pile = nullptr;
};

// π as the pile caps use it: pile areas and inclinations printed in degrees.
inline constexpr double kPi = 3.141592;

// The report's pile line: "estaca " and the type, a quantity of its own.
inline console::Printed pile_line(const design_basis::PileType& pile) {
  return console::joined({{console::Role::label, design_basis::kPileLineLabel}, {console::Role::value, pile.report_kind}});
}

enum class Outcome {
  designed,
  overload,          // the load per pile exceeds the pile table: the program ends
  column_too_small,  // even the steepest strut is too stressed at the column
  pile_strut_too_stressed,  // the strut at the piles fails at every inclination
};

}  // namespace pile_caps
