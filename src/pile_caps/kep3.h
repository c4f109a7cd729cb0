// Cap on three piles (KEP3), menu item 2: its dialogue, report, sketch and
// messages around the design.
#pragma once

#include "module_services/module_parts.h"
#include "pile_caps/kep3_design.h"

namespace pile_caps {

void kep3_dialogue(services::Dialogue& ask, CapAnswers& answers);
console::Report kep3_report(const CapAnswers& answers, const Kep3Design& design);
void draw_kep3_sketch(console::Console& con, const CapAnswers& answers, const Kep3Design& design);
// The sketch's lines of the bars over the sides and the medians and the stirrups.
console::Report kep3_bars(const CapAnswers& answers, const Kep3Design& design);
// The line shown instead of the report (the overload's message, the column
// too small with the area it needs, without the request for new sides); none
// for a designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep3Design& design);
// The design as the run from the menu makes it: for a column too small, new
// sides asked for and the design taken on from the inclination it reached;
// the program ended after an overload.
Kep3Design kep3_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& answers);

inline constexpr services::Answer kKep3Example[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"nome", "B1"},
                                                    {"P", "60"},    {"a", "30"},   {"b", "40"},  {"estaca", "p"}};

inline constexpr services::ModuleParts<CapAnswers, Kep3Design> kKep3{
    .dialogue = kep3_dialogue,
    .design = [](const CapAnswers& a) { return design_kep3(a, kKep3FirstInclination); },
    .message = message_of,
    .report = kep3_report,
    .sketch = draw_kep3_sketch,
    .bars = kep3_bars,
    .example = kKep3Example,
    .after_design = "  ",
    .design_at_console = kep3_design_at_console,
    .asks_for_larger_column = true,
};

}  // namespace pile_caps
