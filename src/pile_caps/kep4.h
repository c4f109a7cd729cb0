// Cap on four piles (KEP4), menu item 3: its dialogue, report, sketch and
// messages around the design.
#pragma once

#include "module_services/module_parts.h"
#include "pile_caps/kep4_design.h"

namespace pile_caps {

void kep4_dialogue(services::Dialogue& ask, CapAnswers& answers);
console::Report kep4_report(const CapAnswers& answers, const Kep4Design& design);
void draw_kep4_sketch(console::Console& con, const CapAnswers& answers, const Kep4Design& design);
// The sketch's lines of the bars over the sides and the diagonals and the stirrups.
console::Report kep4_bars(const CapAnswers& answers, const Kep4Design& design);
// The line shown instead of the report (the overload's message, the column
// too small with the area it needs, without the request for new sides, the
// pile strut too stressed); none for a designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const Kep4Design& design);
// The design as the run from the menu makes it: for a column too small, new
// sides asked for and the design taken on from the inclination it reached;
// the program ended after an overload; an empty line before the message of a
// pile strut too stressed.
Kep4Design kep4_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& answers);

inline constexpr services::Answer kKep4Example[] = {{"nome", "B1"}, {"P", "80"},   {"a", "30"},    {"b", "40"},
                                                    {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"estaca", "p"}};

inline constexpr services::ModuleParts<CapAnswers, Kep4Design> kKep4{
    .dialogue = kep4_dialogue,
    .design = [](const CapAnswers& a) { return design_kep4(a, kKep4FirstInclination); },
    .message = message_of,
    .report = kep4_report,
    .sketch = draw_kep4_sketch,
    .bars = kep4_bars,
    .example = kKep4Example,
    .after_design = "  ",
    .design_at_console = kep4_design_at_console,
    .asks_for_larger_column = true,
};

}  // namespace pile_caps
