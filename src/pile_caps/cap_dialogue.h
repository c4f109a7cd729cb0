// The questions and ends the pile caps' dialogues share: the column sides,
// the pile type, the larger column, and the end of the program after a load
// beyond the pile table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "module_services/dialogue.h"
#include "pile_caps/cap_design.h"

namespace pile_caps {

// "dimensoes do pilar a,b (cm)": both sides from one answer, greater than zero.
void ask_column_sides(services::Dialogue& ask, CapAnswers& answers, console::Marker marker);

// One of the offered pile types, asked by its letter until it is one.
const OfferedPile& ask_pile(services::Dialogue& ask, std::string_view prompt, std::span<const OfferedPile> offered,
                            services::AfterChoice after = services::AfterChoice::keep_screen);

// The prompt's message where the column is too small: the column area the
// strut at inclination θ needs for the load N (kg) within fck (kg/cm²),
// N/fck/sin²θ in cm² unrounded.
std::vector<console::Printed> larger_column_message(num::Ext N, num::Real fck, num::Real theta);

// Clears the screen, shows the message and asks for new column sides a, b,
// both greater than zero.
void ask_for_larger_column(services::Dialogue& ask, console::Console& con,
                           const std::vector<console::Printed>& message, CapAnswers& answers);

// The pile type's overload message (after an empty line where the type has
// one), the space bar, and the end of the program.
[[noreturn]] void end_after_overload(console::Console& con, const CapAnswers& answers);

}  // namespace pile_caps
