// Cap on three piles (KEP3): the dialogue, the report, the sketch of two
// elevations and the plan, and the design as the run from the menu makes it.
#include "pile_caps/kep3.h"

#include "console/canvas.h"
#include "module_services/report_pieces.h"
#include "pile_caps/cap_dialogue.h"

namespace pile_caps {
namespace {

using console::box;
using console::circle;
using console::kDiameterSign;
using console::line;
using console::Marker;
using console::polyline;
using services::Entry;

// The sketch: a fixed drawing, not to scale, in canvas pixels.
constexpr console::Stroke kSketch[] = {
    box(120, 0, 160, 20),                                // column, first elevation
    box(40, 20, 240, 65),                                // cap, first elevation
    box(50, 60, 70, 80),                                 // pile
    box(130, 60, 150, 80),                               // pile
    box(210, 60, 230, 80),                               // pile
    polyline({{50, 25}, {50, 60}, {230, 60}, {230, 25}}),  // bottom tie with its end legs
    line(50, 35, 230, 35),                               // stirrup
    line(50, 45, 230, 45),                               // stirrup
    line(50, 55, 230, 55),                               // stirrup
    line(40, 90, 240, 90),                               // length dimension
    line(270, 20, 270, 65),                              // height dimension
    line(170, 105, 250, 170),                            // spacing dimension, beside the plan
    box(358, 0, 388, 20),                                // column, second elevation
    box(300, 20, 470, 65),                               // cap, second elevation
    box(310, 60, 330, 80),                               // pile
    box(440, 60, 460, 80),                               // pile
    polyline({{310, 25}, {310, 60}, {460, 60}, {460, 25}}),  // bottom tie with its end legs
    line(310, 35, 460, 35),                              // stirrup
    line(310, 45, 460, 45),                              // stirrup
    line(310, 55, 460, 55),                              // stirrup
    // Cap outline in plan: a triangle with cut corners.
    polyline({{130, 100}, {40, 175}, {50, 185}, {230, 185}, {240, 175}, {150, 100}, {130, 100}}),
    box(120, 145, 160, 158),    // column, plan
    circle(140, 110, 10),       // pile, plan
    circle(60, 175, 10),        // pile, plan
    circle(220, 175, 10),       // pile, plan
    line(140, 110, 140, 175),   // median bars from the top pile
    line(220, 175, 100, 140),   // median bars from the right pile
    line(180, 140, 60, 175),    // median bars from the left pile
    line(140, 110, 60, 175),    // side bars
    line(140, 110, 220, 175),   // side bars
    line(60, 175, 220, 175),    // side bars
};

}  // namespace

// Fills the answers in one pass, in the order of the example in kep3.h: materials, name, load,
// column sides, pile. Nothing is designed here, so a load too large for the piles shows only once
// design_kep3 runs.
void kep3_dialogue(services::Dialogue& ask, CapAnswers& ans) {
  ask.contact_lines();
  ask.line_end();
  ask.show({"bloco s/ 3 estacas"});
  ask.line_end();
  ask.line_end();
  ask.show({"fornecer dados sobre concreto e aco a seguir"});
  ask.line_end();
  ans.materials = ask.materials(kKep3Materials);
  ask.line_end();
  ask.show({"fornecer os parametros solicitados a seguir para dimensionamento"});
  ask.line_end();
  ans.name = ask.text("nome", "nome ou numero do bloco", Marker::shown);
  // Load in t. design_kep3 takes a third of it for choosing the pile and 1000 times it for the
  // strut stresses: 60 t gives 20 t per pile and N = 60000 kg.
  ans.P = ask.number("P", "carga do pilar (t)", Marker::none, Entry::positive);
  // The sides in cm multiply to the area that divides N, so neither may be zero: 30 x 40 under 60
  // t gives 60000 / 1200 = 50 kg/cm2 before the strut inclination is counted.
  ask_column_sides(ask, ans, Marker::none);
  // Only the address is kept. The design, message, report and sketch all read through it later, so
  // the entry has to outlive the answers.
  ans.pile = &ask_pile(ask, "tipo de estaca ...(p) de premoldada / (s) de straus / (f) de frank", kKep3Piles);
}

// Needs a designed cap: for an overload or a column too small, design_kep3 returns before H,
// length and spacing are set. The strokes are fixed and placed in pixels, the texts in rows and
// columns, so moving a dimension line means moving its number too.
void draw_kep3_sketch(console::Console& con, const CapAnswers& ans, const Kep3Design& d) {
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 6, 20, {"estr"});
  console::print_line_at(con, 18, 26, {d.spacing});
  console::print_line_at(con, 6, 50, {"estr"});
  console::print_line_at(con, 6, 34, {d.H});
  console::print_line_at(con, 12, 18, {d.length});
  console::print_line_at(con, 12, 50, {"bloco ", ans.name});
  console::print_line_at(con, 13, 50, {"pilar ", ans.a, " x ", ans.b, " carga ", ans.P, " t"});
  // The Franki entry of kKep3Piles gives no sketch text; row 18 then has no pile line and the
  // diameter appears only in the report.
  if (const char* pile_line = ans.pile->sketch_text) {
    console::print_line_at(con, 18, 50, {pile_line, kDiameterSign, " ", d.phi, " cm"});
  }
  console::print_line_at(con, 19, 50,
                {"concreto ", d.fck_text, "kg/cm2  aco CA", d.steel_class_text, ans.materials.steel_type});
  // These lines carry their own positions, rows 14 to 16 at column 50, and fit between the texts
  // printed directly on rows 13 and 18.
  console::print(con, kep3_bars(ans, d));
  console::print_line_at(con, 20, 50, {"H=", d.H, " cm"});
  console::print_line_at(con, 21, 50, {"E=", d.spacing, " cm"});
  console::print_line_at(con, 22, 50, {"L=", d.length, " cm"});
}

// The answers go unused; the parameter is there to fit the signature that ModuleParts expects of
// its bars function.
console::Report kep3_bars(const CapAnswers&, const Kep3Design& d) {
  using console::line_at;
  using console::Role;
  using console::value;
  // Each count was selected for the steel of one side or one median, hence the factor 3: a count
  // of 4 reads "3 x 4", 12 bars in all. The return type is spelled out because a lambda cannot
  // deduce it from a braced list.
  const auto bars = [](const char* label, const std::string& count, const std::string& bar) -> std::vector<console::Printed> {
    return {console::joined({{Role::label, label}, {Role::value, "  3 x "}}), value(count), value(" "),
            value(kDiameterSign), value(" "), value(bar)};
  };
  return {
      line_at(14, 50, bars("arm.lados", d.side_count_text, d.side_bars.label)),
      line_at(15, 50, bars("arm.medianas", d.median_count_text, d.median_bars.label)),
      line_at(16, 50, {console::label("estr = "), value(d.stirrups.label), value(" c/ "), value(d.stirrup_spacing_text)}),
  };
}

console::Report kep3_report(const CapAnswers& ans, const Kep3Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::value;
  using console::answer;
  // Stresses are already in kg/cm2 and need no conversion, while the inclination is turned from
  // radians to degrees: 0.785 rad prints as 45. The stirrup area is small, so it keeps two
  // decimals by rounding its hundredfold, 0.456 becoming 0.46; the tie areas are rounded whole.
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), answer(ans.P), unit(" t")}},
      // The plan holds the column: its side reaches the larger column side.
      console::Line{{label("comprimento do bloco............."),
                     console::at_least(d.length, d.length, "o pilar", ans.a > ans.b ? ans.a : ans.b, "cm"),
                     unit(" cm")}},
      console::Line{{label("altura do bloco.................."), d.H, unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), d.spacing, unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), num::rounded(d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), num::rounded(d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("inclinacao das bielas............"), num::rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao sobre os lados..........."), num::rounded(d.As_l), unit(" cm2")}},
      console::Line{{label("armacao sobre as medianas........"), num::rounded(d.As_m), unit(" cm2")}},
      console::Line{{label("estribos........................."), num::rounded(100 * d.Ast) / 100, unit(" cm2")}},
      console::Line{{services::pile_line(*ans.pile->type)}},
      console::Line{{label("concreto fck="), answer(value(d.fck_text)),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "       aco CA"}}), " ",
                     answer(value(d.steel_class_text)), " ", services::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep3Design& d) {
  switch (d.outcome) {
    case Outcome::overload:
      return {ans.pile->overload_message};
    case Outcome::column_too_small:
      // N is set before the column check, so it is valid here. With fck and the last inclination
      // it fixes the area at which the strut stress equals fck, N / (fck sin²θ): for 60000 kg, 150
      // kg/cm2 and 0.977 rad about 582 cm2.
      return larger_column_message(d.N, ans.materials.fck, d.theta);
    case Outcome::designed:
    case Outcome::pile_strut_too_stressed:
      break;
  }
  return {};
}

Kep3Design kep3_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& ans) {
  // Kept outside the loop so that the inclination carries over from one try to the next.
  Real theta = kKep3FirstInclination;
  for (;;) {
    const Kep3Design d = design_kep3(ans, theta);
    // This call must not return: the next line would otherwise hand back an overload, with phi at
    // 0 and no cap sizes, as if it were a finished design.
    if (d.outcome == Outcome::overload) end_after_overload(con, ans);
    if (d.outcome != Outcome::column_too_small) return d;
    // Changes the caller's answers in place, so the report and sketch later show the sides finally
    // accepted.
    ask_for_larger_column(ask, con, message_of(ans, d), ans);
    // A refused column leaves θ just above 0.96 rad (from 0.785, eleven steps of one degree reach
    // 0.977), so later tries check the new sides at that angle without raising it. The cap can
    // therefore come out steeper and higher than one designed afresh for the same sides.
    theta = d.theta;
  }
}

}  // namespace pile_caps
