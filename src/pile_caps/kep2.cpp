// Pile cap on two piles (KEP2): the dialogue, the report of the design, the
// sketch of elevation, section and plan, and the design as the run from the
// menu makes it.
#include "pile_caps/kep2.h"

#include "console/canvas.h"
#include "module_services/report_pieces.h"
#include "pile_caps/cap_dialogue.h"

namespace pile_caps {
namespace {

using console::Marker;
using services::Entry;

// The fixed sketch, not to scale: elevation (top left), cross-section (top
// middle) and plan (bottom left), in canvas pixels.
constexpr console::Stroke kSketch[] = {
    console::box(90, 0, 130, 15),                                   // column, elevation
    console::box(10, 15, 200, 50),                                  // cap, elevation
    console::box(30, 45, 50, 70),                                   // left pile, elevation
    console::box(160, 45, 180, 70),                                 // right pile, elevation
    console::polyline({{20, 20}, {20, 45}, {190, 45}, {190, 20}}),  // main bars, bent up at both ends
    console::polyline({{30, 25}, {30, 20}, {180, 20}, {180, 25}}),  // top bars, bent down at both ends
    console::line(10, 85, 200, 85),                                 // length dimension line
    console::box(230, 15, 230, 50),                                 // height dimension (a vertical line)
    console::box(250, 15, 350, 50),                                 // cap, cross-section
    console::box(290, 0, 310, 15),                                  // column, cross-section
    console::box(260, 20, 340, 45),                                 // stirrup
    console::box(290, 45, 310, 70),                                 // pile, cross-section
    console::line(250, 85, 350, 85),                                // width dimension line
    console::box(10, 100, 200, 130),                                // cap, plan
    console::box(30, 110, 50, 120),                                 // left pile, plan
    console::box(85, 110, 125, 120),                                // column, plan
    console::box(160, 110, 180, 120),                               // right pile, plan
    console::line(40, 140, 170, 140),                               // spacing dimension line
};

}  // namespace

// The name comes before the materials here, the reverse of the in-line caps. The order of the
// calls is the order the user sees, so moving a question also means moving the line ends and
// headings around it.
void kep2_dialogue(services::Dialogue& ask, CapAnswers& ans) {
  ask.show_text("bloco s/ 2 estacas");
  ask.line_end();
  ask.line_end();
  ask.contact_lines();
  ask.line_end();
  ans.name = ask.text("nome", "nome ou numero do bloco", Marker::shown);
  ask.line_end();
  ask.show_text("fornecer as caracteristicas do concreto e aco a seguir");
  ask.line_end();
  ask.line_end();
  ans.materials = ask.materials(kKep2Materials);
  ask.line_end();
  ask.show_text("fornecer parametros a seguir solicitados para dimensionamento ");
  ask.line_end();
  ask.line_end();
  ans.P = ask.number("P", "carga do pilar (t)", Marker::none, Entry::positive);
  // These sides are a first proposal: kep2_design_at_console overwrites them when the strut at the
  // column is too stressed.
  ask_column_sides(ask, ans, Marker::none);
  // The pointer keeps referring to the chosen entry of kKep2Piles, through which the sketch later
  // reads its text and the console run its overload message. No screen clearing is requested, so
  // ask_pile's default keeps what is shown.
  ans.pile = &ask_pile(ask, "tipo de estaca ...(p) premoldada / (s) strauss", kKep2Piles);
}

void draw_kep2_sketch(console::Console& con, const CapAnswers& ans, const Kep2Design& d) {
  // L is the pile spacing here, not the cap length, although the text "L=" further down labels the
  // length.
  const Real phi = d.phi, L = d.spacing, B = d.B, h = d.h;
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 3, 12, {"as"});
  console::print_line_at(con, 6, 12, {"ai"});
  console::print_line_at(con, 11, 13, {d.length});
  console::print_line_at(con, 4, 28, {h});
  console::print_line_at(con, 11, 38, {B});
  console::print_line_at(con, 18, 13, {L});
  console::print_line_at(con, 4, 41, {"est"});
  console::print_line_at(con, 1, 50, {"bloco ", ans.name});
  console::print_line_at(con, 2, 50, {"pilar", ans.a, " x ", ans.b, " carga ", ans.P, " t"});
  console::print_line_at(con, 3, 50, {"dia.estaca", phi, " cm"});
  // sketch_text is null unless an OfferedPile sets it, and this line does not test it, so each
  // pile offered for KEP2 needs one.
  console::print_line_at(con, 4, 50, {ans.pile->sketch_text});
  console::print_line_at(con, 10, 50, {"B=", num::rounded(B)});
  console::print_line_at(con, 11, 50, {"H=", num::rounded(h)});
  // The cap reaches 15 cm beyond the outer face of each pile, hence the 30. A diameter of 30 and a
  // spacing of 90 give 30 + 90 + 30 = 150, with "E=" showing the 90.
  console::print_line_at(con, 12, 50, {"L=", num::rounded(phi + L + 30)});
  console::print_line_at(con, 13, 50, {"E=", num::rounded(L)});
  // The bar lines start at column 40 on row 14, just below the last of the texts above, which ends
  // on row 13. Another text in that column of figures would run into them.
  console::print(con, kep2_bars(ans, d));
}

// Here "as" is the top steel and "ai" the bottom steel, the marks draw_kep2_sketch puts on the
// elevation at rows 3 and 6. The areas and the stirrup spacing are texts made with the design,
// while the bar counts are passed as numbers.
console::Report kep2_bars(const CapAnswers&, const Kep2Design& d) {
  using console::label;
  using console::line_at;
  using console::value;
  return {
      line_at(14, 40, {label("as="), d.top_text, " cm2  ", d.top_bars.count, value(" fo.de "), value(d.top_bars.label)}),
      line_at(15, 40,
              {label("ai="), d.main_text, " cm2  ", d.main_bars.count, value(" fo.de "), value(d.main_bars.label)}),
      line_at(16, 40, {label("est "), value(d.stirrups.label), value(" c/ "), value(d.spacing_text), console::unit(" cm")}),
  };
}

console::Report kep2_report(const CapAnswers& ans, const Kep2Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::value;
  // As in the sketch, L is the pile spacing, and the length has to be built from it. Adding 30.5
  // and taking the floor rounds the length to whole centimetres with halves going up: a diameter
  // of 30 and a spacing of 75.5 give floor(136.0) = 136, a spacing of 75.4 gives floor(135.9) =
  // 135.
  const Real phi = d.phi, L = d.spacing, B = d.B, h = d.h;
  // Both stress lines below share this text. It spells out 15, while their checks use
  // kCapStressLimit, so a new limit has to be entered in both places.
  const console::Printed limit_15 = console::joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}});
  using console::answer;
  using console::at_least;
  using console::at_most;
  // The design holds stresses in t/cm², so each is multiplied by 1000 to print in kg/cm²: 0.0123
  // becomes 12.3. The inclination is held in radians, and 180 * 0.7854 / kPi prints as 45 degrees.
  // Each limit check receives the same rounded stress that is printed.
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), answer(ans.P), unit(" t")}},
      // The plan holds the column as the sketch draws it: side b along the
      // length, side a across.
      console::Line{{label("comprimento do bloco............."),
                     at_least(num::floor(phi + L + 30.5), num::floor(phi + L + 30.5), "o pilar (b)", ans.b, "cm"),
                     unit(" cm")}},
      console::Line{{label("largura do bloco................."),
                     at_least(num::rounded(B), num::rounded(B), "o pilar (a)", ans.a, "cm"), unit(" cm")}},
      console::Line{{label("altura do bloco.................."), num::rounded(h), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), num::rounded(L), unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), num::rounded(1000 * d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), num::rounded(1000 * d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("tensao tracao no bloco..........."), at_most(num::rounded(1000 * d.sigma_t), kCapStressLimit), limit_15}},
      console::Line{{label("inclinacao das bielas............"), num::rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("puncao no bloco.................."), at_most(num::rounded(1000 * d.tau), kCapStressLimit), limit_15}},
      console::Line{{label("diametro da estaca..............."), phi, unit(" cm")}},
      console::Line{{label("armacao principal(biela)........."), num::rounded(d.As_tie), unit(" cm2")}},
      console::Line{{label("armacao principal(flexao)........"), num::rounded(d.As_flex), unit(" cm2")}},
      console::Line{{label("armacao superior(biela).........."), num::rounded(d.As_tie / 5), unit(" cm2")}},
      console::Line{{label("armacao superior (flexao)........"), num::rounded(d.As_flex_top), unit(" cm2")}},
      console::Line{{label("estribos.........................."), value(d.stirrups.label), value(" c/ "),
                     services::bar_spacing(d.stirrups, d.spacing_text), unit(" cm")}},
      console::Line{{services::pile_line(*ans.pile->type)}},
      console::Line{{label("fck="), answer(ans.materials.fck),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA "}}),
                     answer(ans.materials.steel_class), services::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep2Design& d) {
  // Every outcome is named and there is no default, so a compiler that checks switches over enums
  // can point here when one is added. The last two cases give an empty message.
  switch (d.outcome) {
    case Outcome::overload:
      return {ans.pile->overload_message};
    case Outcome::column_too_small:
      return {"secao do pilar insuficiente"};
    case Outcome::designed:
    case Outcome::pile_strut_too_stressed:
      break;
  }
  return {};
}

// Repeats the design until the column is large enough or another outcome ends it. The answers are
// not const because new sides replace a and b, and a report made from them afterwards shows the
// sides the design was made with. The load and the pile type stay as first answered.
Kep2Design kep2_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& ans) {
  Real theta = kKep2FirstInclination;
  for (;;) {
    const Kep2Design d = design_kep2(ans, theta);
    // This test must come before the next one, which would return an overloaded design along with
    // every other outcome that is not column_too_small.
    if (d.outcome == Outcome::overload) end_after_overload(con, ans);
    // A design whose strut at the piles is too stressed is returned as well, so the outcome still
    // has to be looked at by whoever receives it.
    if (d.outcome != Outcome::column_too_small) return d;
    // The outcome is column_too_small here, so message_of is not empty and the prompt reads "secao
    // do pilar insuficiente  entre com dimensoes (a , b)". Unlike ask_for_larger_column, this does
    // not clear the screen first.
    ask.two_numbers("a", "b", {console::text_of(message_of(ans, d)) + "  entre com dimensoes (a , b)"}, Marker::shown,
                    Entry::positive, ans.a, ans.b);
    // The next pass starts from the inclination the last design stopped at, not from
    // kKep2FirstInclination. If it stopped at 0.9, design_kep2 is next called with 0.9 and the new
    // sides.
    theta = d.theta;
  }
}

}  // namespace pile_caps
