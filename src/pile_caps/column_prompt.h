// The prompt of the pile caps whose column is too small for the strut stress
// even at the steepest inclination they step to.
#pragma once

#include "numeric/numeric.h"

namespace pile_caps {

// Clears the screen, shows the column area the strut at inclination θ needs
// for the load N (kg) within fck (kg/cm²), N/fck/sin²θ in cm² unrounded, and
// reads new column sides a, b, both greater than zero.
void ask_for_larger_column(num::Ext N, num::Real fck, num::Real theta, num::Real& a, num::Real& b);

}  // namespace pile_caps
