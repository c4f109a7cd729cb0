// Square footing (TIVNEL), menu item 8: its dialogue, the results written
// over its sketch, and its messages around the design. Further footings
// follow with the same materials.
#pragma once

#include "footings/tivnel_design.h"
#include "module_services/module_parts.h"

namespace footings {

// The materials, asked once for every footing of the run, then one footing.
void tivnel_materials_dialogue(services::Dialogue& ask, TivnelAnswers& answers);
void tivnel_footing_dialogue(services::Dialogue& ask, TivnelAnswers& answers);
void tivnel_dialogue(services::Dialogue& ask, TivnelAnswers& answers);
// The results written over the sketch, line by line at their places.
console::Report tivnel_results(const TivnelAnswers& answers, const TivnelDesign& design);
// The sketch screen as it stands at its wait: the plan and section with
// their letters, and the results.
void draw_tivnel_sketch(console::Console& con, const TivnelAnswers& answers, const TivnelDesign& design);
// The line shown instead of the sketch; none for a designed footing.
std::vector<console::Printed> message_of(const TivnelAnswers& answers, const TivnelDesign& design);
// "outra sapata (s/n)" on a cleared screen: whether another footing follows
// (only a lower-case s). F10 and the other function keys are ignored there.
bool another_footing(console::Console& con);

inline constexpr services::Answer kTivnelExample[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"nome", "S1"},
                                                      {"sadm", "30"}, {"N", "50"},   {"a", "20"},  {"b", "20"}};

// The module frame is not applied: the footing's heading follows what the
// menu left on the screen, and each further footing starts where the closing
// question was answered, with the materials of the first. The results are
// written over the sketch: no report screen before it.
inline constexpr services::ModuleParts<TivnelAnswers, TivnelDesign> kTivnel{
    .dialogue = tivnel_dialogue,
    .design = design_tivnel,
    .message = message_of,
    .report = tivnel_results,
    .sketch = draw_tivnel_sketch,
    .example = kTivnelExample,
    .after_design = " n\n",
    .frame = [](console::Console&) {},
    .report_screen = services::ReportScreen::none,
    .another = another_footing,
    .next_dialogue = tivnel_footing_dialogue,
};

}  // namespace footings
