// The prompt of the pile caps whose column is too small for the strut stress
// even at the steepest inclination they step to.
#pragma once

#include <vector>

#include "console/console.h"
#include "numeric/numeric.h"

namespace pile_caps {

// The prompt's message: the column area the strut at inclination θ needs
// for the load N (kg) within fck (kg/cm²), N/fck/sin²θ in cm² unrounded.
std::vector<console::Printed> larger_column_message(num::Ext N, num::Real fck, num::Real theta);

// Clears the screen, shows the message and asks for new column sides a, b,
// both greater than zero.
void ask_for_larger_column(console::Console& con, const std::vector<console::Printed>& message, num::Real& a, num::Real& b);

}  // namespace pile_caps
