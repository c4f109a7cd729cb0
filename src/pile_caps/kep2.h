// Pile cap on two piles (KEP2), menu item 1: its dialogue, report, sketch and
// messages around the design.
#pragma once

#include "module_services/module_parts.h"
#include "pile_caps/kep2_design.h"

namespace pile_caps {

void kep2_dialogue(services::Dialogue& ask, CapAnswers& answers);
console::Report kep2_report(const CapAnswers& answers, const Kep2Design& design);
void draw_kep2_sketch(console::Console& con, const CapAnswers& answers, const Kep2Design& design);
// The sketch's lines of the top and bottom bars and the stirrups.
console::Report kep2_bars(const CapAnswers& answers, const Kep2Design& design);
// The line shown instead of the report (the overload's message, the column
// too small without the request for new sides); none for a designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep2Design& design);
// The design as the run from the menu makes it: for a column too small, new
// sides asked for and the design taken on from the inclination it reached;
// the program ended after an overload.
Kep2Design kep2_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& answers);

inline constexpr services::Answer kKep2Example[] = {{"nome", "B1"}, {"fck", "150"}, {"aco", "50"}, {"tipo", "a"},
                                                    {"P", "50"},    {"a", "20"},    {"b", "40"},   {"estaca", "p"}};

inline constexpr services::ModuleParts<CapAnswers, Kep2Design> kKep2{
    .dialogue = kep2_dialogue,
    .design = [](const CapAnswers& a) { return design_kep2(a, kKep2FirstInclination); },
    .message = message_of,
    .report = kep2_report,
    .sketch = draw_kep2_sketch,
    .bars = kep2_bars,
    .example = kKep2Example,
    .after_design = "  ",
    // A line end before the screen is cleared.
    .frame = [](console::Console& con) {
      con.line_end();
      services::module_frame(con);
    },
    .design_at_console = kep2_design_at_console,
    .asks_for_larger_column = true,
};

}  // namespace pile_caps
