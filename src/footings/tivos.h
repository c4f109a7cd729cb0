// Eccentric boundary footing on bored piles (TIVOS), menu item 9: its
// dialogue, report, sketch and messages around the design.
#pragma once

#include "footings/tivos_design.h"
#include "module_services/module_parts.h"

namespace footings {

void tivos_dialogue(services::Dialogue& ask, TivosAnswers& answers);
// The report, its groups in the print zones and its last line.
console::Report tivos_report(const TivosAnswers& answers, const TivosDesign& design);
// The sketch screen: the fixed drawing, its labels and the bar summary.
void draw_tivos_sketch(console::Console& con, const TivosAnswers& answers, const TivosDesign& design);
// The sketch's bar summary: the lateral beam's top and bottom bars, the
// beam's bars, the slab's bars and the pile's bars.
console::Report tivos_bars(const TivosAnswers& answers, const TivosDesign& design);
// The line shown instead of the report; none for a designed footing.
std::vector<console::Printed> message_of(const TivosAnswers& answers, const TivosDesign& design);

inline constexpr services::Answer kTivosExample[] = {{"fck", "150"}, {"aco", "50"}, {"tipo", "a"},
                                                     {"nome", "S1"}, {"q", "10"},   {"esp", "20"},
                                                     {"dia", "25"},  {"CF", "100"}, {"solo", "1"}};

inline constexpr services::ModuleParts<TivosAnswers, TivosDesign> kTivos{
    .dialogue = tivos_dialogue,
    .design = design_tivos,
    .message = message_of,
    .report = tivos_report,
    .sketch = draw_tivos_sketch,
    .bars = tivos_bars,
    .example = kTivosExample,
    .after_design = "  ",
};

}  // namespace footings
