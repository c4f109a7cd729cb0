// Strip footing under a wall (TIVMAR), menu item 7: its dialogue, the results
// written over its sketch, and its messages around the design.
#pragma once

#include "footings/tivmar_design.h"
#include "module_services/module_parts.h"

namespace footings {

void tivmar_dialogue(services::Dialogue& ask, TivmarAnswers& answers);
// The results written over the sketch, line by line at their places.
console::Report tivmar_results(const TivmarAnswers& answers, const TivmarDesign& design);
// The sketch screen as it stands at its wait: the cross-section to scale,
// the results and the dimension letters.
void draw_tivmar_sketch(console::Console& con, const TivmarAnswers& answers, const TivmarDesign& design);
// The line shown instead of the sketch; none for a designed footing.
std::vector<console::Printed> message_of(const TivmarAnswers& answers, const TivmarDesign& design);

inline constexpr services::Answer kTivmarExample[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"nome", "S1"},
                                                      {"sadm", "20"}, {"q", "15"},   {"esp", "20"}};

// The results are written over the sketch: no report screen before it.
inline constexpr services::ModuleParts<TivmarAnswers, TivmarDesign> kTivmar{
    .dialogue = tivmar_dialogue,
    .design = design_tivmar,
    .message = message_of,
    .report = tivmar_results,
    .sketch = draw_tivmar_sketch,
    .example = kTivmarExample,
    .after_design = " ",
    .report_screen = services::ReportScreen::none,
};

}  // namespace footings
