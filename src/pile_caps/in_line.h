// Pile caps on three and four piles in line (KEP3L, KEP4L), menu items 5 and
// 6: their dialogues, reports, sketches and messages around the one design.
#pragma once

#include "module_services/module_parts.h"
#include "pile_caps/in_line_design.h"

namespace pile_caps {

void kep3l_dialogue(services::Dialogue& ask, CapAnswers& answers);
void kep4l_dialogue(services::Dialogue& ask, CapAnswers& answers);
console::Report kep3l_report(const CapAnswers& answers, const InLineDesign& design);
console::Report kep4l_report(const CapAnswers& answers, const InLineDesign& design);
void draw_kep3l_sketch(console::Console& con, const CapAnswers& answers, const InLineDesign& design);
void draw_kep4l_sketch(console::Console& con, const CapAnswers& answers, const InLineDesign& design);
// The sketches' lines of the bottom and top bars and the stirrups.
console::Report kep3l_bars(const CapAnswers& answers, const InLineDesign& design);
console::Report kep4l_bars(const CapAnswers& answers, const InLineDesign& design);
// The line shown instead of the report (the overload's message); none for a
// designed cap.
std::vector<console::Printed> message_of(const CapAnswers& answers, const InLineDesign& design);
// The design as the runs from the menu make it: the program ended after an
// overload.
InLineDesign design_in_line_at_console(const InLineCap& cap, console::Console& con, const CapAnswers& answers);

inline constexpr services::Answer kKep3lExample[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"nome", "B1"},
                                                     {"P", "90"},    {"a", "30"},   {"b", "40"},  {"estaca", "p"}};
inline constexpr services::Answer kKep4lExample[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"nome", "B1"},
                                                     {"P", "120"},   {"a", "30"},   {"b", "40"},  {"estaca", "p"}};

// The pile choice clears the screen, and the report prints on it.
inline constexpr services::ModuleParts<CapAnswers, InLineDesign> kKep3l{
    .dialogue = kep3l_dialogue,
    .design = [](const CapAnswers& a) { return design_in_line(kThreeInLine, a); },
    .message = message_of,
    .report = kep3l_report,
    .sketch = draw_kep3l_sketch,
    .bars = kep3l_bars,
    .example = kKep3lExample,
    .after_design = "  ",
    .design_at_console = [](services::Dialogue&, console::Console& con, CapAnswers& a) {
      return design_in_line_at_console(kThreeInLine, con, a);
    },
    .report_screen = services::ReportScreen::as_left,
};
inline constexpr services::ModuleParts<CapAnswers, InLineDesign> kKep4l{
    .dialogue = kep4l_dialogue,
    .design = [](const CapAnswers& a) { return design_in_line(kFourInLine, a); },
    .message = message_of,
    .report = kep4l_report,
    .sketch = draw_kep4l_sketch,
    .bars = kep4l_bars,
    .example = kKep4lExample,
    .after_design = "  ",
    .design_at_console = [](services::Dialogue&, console::Console& con, CapAnswers& a) {
      return design_in_line_at_console(kFourInLine, con, a);
    },
    .report_screen = services::ReportScreen::as_left,
};

}  // namespace pile_caps
