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
void kep4(console::Console& con, services::DesignLog* log);

inline constexpr services::Answer kKep4Example[] = {{"nome", "B1"}, {"P", "80"},   {"a", "30"},    {"b", "40"},
                                                    {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"estaca", "p"}};

inline constexpr services::ModuleParts<CapAnswers, Kep4Design> kKep4{
    kep4, kep4_dialogue, [](const CapAnswers& a) { return design_kep4(a, kKep4FirstInclination); }, message_of,
    kep4_report, draw_kep4_sketch, kep4_bars, kKep4Example, "  "};

}  // namespace pile_caps
