// What the pile caps share: the answers of their dialogues, the pile types as
// each cap offers them, π as they use it, and how a design ends.
#pragma once

#include <string>

#include "design_basis/materials.h"
#include "design_basis/pile_types.h"

namespace pile_caps {

using num::Real;

// A pile type as one cap offers it, with the texts that cap shows for it.
struct OfferedPile {
  const design_basis::PileType* type;
  const char* overload_message;       // a load per pile beyond the type's table
  bool line_before_overload = true;   // an empty line before that message
  const char* sketch_text = nullptr;  // how the sketch names the type; none where it does not
};

// What a cap's dialogue reads, in whichever order the module asks it.
struct CapAnswers {
  std::string name;
  design_basis::Materials materials;
  Real P;     // column load, t
  Real a, b;  // column sides, cm
  const OfferedPile* pile = nullptr;
};

// π as the pile caps use it: pile areas and inclinations printed in degrees.
inline constexpr double kPi = 3.141592;

enum class Outcome {
  designed,
  overload,          // the load per pile exceeds the pile table: the program ends
  column_too_small,  // even the steepest strut is too stressed at the column
  pile_strut_too_stressed,  // the strut at the piles fails at every inclination
};

}  // namespace pile_caps
