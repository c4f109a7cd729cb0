// The pile diameters by load per pile shared by the pile caps. Each row
// carries the loads above the previous row's bound up to and including its
// own; a load above the last row is excessive for the pile type.
#pragma once

#include <span>

#include "shell/numeric.h"

namespace pile_caps {

struct PileRow {
  int q_max;  // t per pile
  int phi;    // cm
};

inline constexpr PileRow kPreMouldedPiles[] = {{20, 20}, {30, 25}, {45, 30}, {55, 35}, {70, 40}};
inline constexpr PileRow kStraussPiles[] = {{20, 25}, {30, 32}, {40, 40}, {60, 45}, {80, 55}};
inline constexpr PileRow kFrankiPiles[] = {{55, 35}, {70, 40}, {130, 52}, {170, 60}};

// The diameter (cm) for the load per pile q (t), 0 when q is excessive.
inline int pile_diameter(std::span<const PileRow> table, num::Ext q) {
  for (const PileRow& row : table) {
    if (q <= row.q_max) return row.phi;
  }
  return 0;
}

}  // namespace pile_caps
