// What the pile caps share: π as they use it, and how a design ends.
#pragma once

namespace pile_caps {

// π as the pile caps use it: pile areas and inclinations printed in degrees.
inline constexpr double kPi = 3.141592;

enum class Outcome {
  designed,
  overload,          // the load per pile exceeds the pile table: the program ends
  column_too_small,  // even the steepest strut is too stressed at the column
  pile_strut_too_stressed,  // the strut at the piles fails at every inclination
};

}  // namespace pile_caps
