// The eccentric footing's sketch: a fixed drawing, not to scale, of the cross
// section (pile, beam and slab), the elevation along the wall with three
// piles, the pile section and the beam bars, with letters for the reported
// dimensions; below it the bars chosen.
#include "console/canvas.h"
#include "console/console.h"
#include "console/report.h"
#include "footings/tivos.h"

namespace footings {
namespace {

using console::box;
using console::circle;
using console::line;
using console::polyline;

// The drawing in canvas pixels, drawn before the dimension letters.
constexpr console::Stroke kDrawing[] = {
    // Cross-section outline: pile sides, beam, slab with its sloped top; one
    // outline, continued from its eighth point.
    polyline({{90, 100}, {90, 75}, {50, 75}, {50, 35}, {80, 35}, {80, 60}, {110, 60}, {110, 65}}),
    polyline({{110, 65}, {150, 70}, {150, 75}, {110, 75}, {110, 100}}),
    box(52, 37, 78, 73),                                          // beam stirrup
    box(52, 62, 108, 73),                                         // closed bar through beam foot and slab
    polyline({{108, 73}, {148, 73}, {148, 70}}),                  // slab bottom bar with its hook
    polyline({{92, 100}, {92, 62}, {108, 62}, {108, 100}}),       // pile bars anchored in the slab
    line(92, 77, 108, 77),                                        // pile ties
    line(92, 83, 108, 83),
    line(92, 89, 108, 89),
    line(92, 95, 108, 95),
    line(20, 35, 20, 74),                                         // dimension H
    line(20, 76, 20, 100),                                        // dimension L
    line(50, 105, 98, 105),                                       // dimension b/2
    line(102, 105, 150, 105),                                     // dimension b/2
    line(170, 70, 170, 75),                                       // dimension c
    line(200, 60, 200, 75),                                       // dimension d
    polyline({{240, 70}, {245, 75}, {250, 70}, {240, 70}}),       // level marker CF
    box(280, 35, 560, 75),                                        // beam along the wall, elevation
    line(280, 60, 560, 60),                                       // slab top
    line(280, 70, 560, 70),                                       // slab edge
    line(280, 75, 560, 75),                                       // base
    box(290, 60, 310, 65),                                        // pads over the piles
    box(390, 60, 410, 65),
    box(490, 60, 510, 65),
    box(290, 75, 310, 100),                                       // piles
    box(390, 75, 410, 100),
    box(490, 75, 510, 100),
    line(302, 105, 398, 105),                                     // dimension E
    line(402, 105, 498, 105),                                     // dimension E
};

// The pile section with its six bars and its diameter, then the bars of the
// beam, drawn after the dimension letters.
constexpr console::Stroke kBars[] = {
    circle(100, 150, 30),  // pile outline
    circle(100, 150, 25),  // inner ring
    circle(100, 142, 2),   circle(115, 145, 2), circle(115, 155, 2),
    circle(100, 158, 2),   circle(85, 155, 2),  circle(85, 145, 2),
    line(70, 170, 130, 170),  // diameter
    circle(54, 39, 2),     circle(76, 39, 2),   circle(54, 55, 2),
    circle(76, 55, 2),     circle(52, 71, 2),   circle(76, 71, 2),
};

struct Letter {
  int row, column;
  const char* text;
};

constexpr Letter kLetters[] = {
    {8, 31, "CF"}, {4, 8, "a"},    {7, 2, "H"},    {11, 2, "L"},  {9, 21, "c"},
    {9, 25, "d"},  {13, 8, "b/2"}, {13, 16, "b/2"}, {13, 43, "E"}, {13, 56, "E"},
};

}  // namespace

void draw_tivos_sketch(console::Console& con, const TivosAnswers& ans, const TivosDesign& d) {
  const design_basis::Materials& mat = ans.materials;
  console::enter_graphics(con);
  console::print_line_at(con, 1, 26, {"Sapata corrida c/ brocas armadas", ans.name});
  console::print_line_at(con, 2, 26, {"aco CA ", mat.steel_class, mat.steel_type, "   Concreto fck=", mat.fck, " kg/cm2"});
  console::draw_strokes(con, kDrawing);
  for (const Letter& letter : kLetters) console::print_line_at(con, letter.row, letter.column, {letter.text});
  console::draw_strokes(con, kBars);
  console::print_line_at(con, 22, 12, {"dia"});
  console::print_line_at(con, 23, 10, {"det.broca"});
  console::print(con, tivos_bars(ans, d));
}

console::Report tivos_bars(const TivosAnswers&, const TivosDesign& d) {
  using console::label;
  using console::line_at;
  using console::value;
  const auto bars = [](const char* name, const design_basis::CountSelection& bars) -> std::vector<console::Printed> {
    return {label(name), num::rounded(bars.count), value(" ferros de "), value(bars.label)};
  };
  return {
      line_at(19, 25, bars("arm.vig.later.sup ", d.top_bars)),
      line_at(20, 25, bars("arm.vig.later.inf ", d.bottom_bars)),
      line_at(21, 25, bars("armacao da viga", d.beam_bars)),
      line_at(22, 25, {label("armacao da sapata "), value(d.slab_bars.label), value(" c/"),
                       num::rounded(d.slab_bars.spacing)}),
      line_at(23, 25, bars("armacao da broca ", d.pile_bars)),
  };
}

}  // namespace footings
