// Cap on four piles (KEP4): the dialogue, the report, the sketch of two
// elevations and the plan, and the design as the run from the menu makes it.
#include "pile_caps/kep4.h"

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
using num::rounded;
using services::Entry;

// The fixed sketch: first elevation (top left), plan (bottom left), second
// elevation (top right).
constexpr console::Stroke kSketch[] = {
    box(130, 0, 170, 20),                          // column, first elevation
    box(50, 20, 250, 65),                          // cap, first elevation
    box(60, 60, 80, 80),                           // pile
    box(220, 60, 240, 80),                         // pile
    polyline({{60, 25}, {60, 60}, {240, 60}, {240, 25}}),    // bottom tie with its end legs
    line(60, 30, 240, 30),                         // horizontal stirrup
    line(60, 40, 240, 40),                         // horizontal stirrup
    line(60, 50, 240, 50),                         // horizontal stirrup
    line(50, 87, 250, 87),                         // length dimension
    box(50, 95, 250, 195),                         // cap outline in plan
    box(130, 140, 170, 150),                       // column, plan
    box(60, 105, 240, 105),                        // side bars through the top piles
    line(60, 195, 240, 195),                       // bottom edge of the plan outline
    line(70, 100, 70, 190),                        // side bars through the left piles
    line(230, 100, 230, 190),                      // side bars through the right piles
    line(60, 190, 240, 100),                       // diagonal bars
    line(60, 100, 240, 190),                       // diagonal bars
    line(60, 185, 240, 185),                       // side bars through the bottom piles
    line(280, 105, 280, 185),                      // spacing dimension
    circle(70, 105, 10),                           // pile, plan
    circle(230, 105, 10),                          // pile, plan
    circle(230, 185, 10),                          // pile, plan
    circle(70, 185, 10),                           // pile, plan
    box(390, 0, 410, 20),                          // column, second elevation
    box(300, 20, 500, 65),                         // cap, second elevation
    box(310, 60, 330, 80),                         // pile
    box(470, 60, 490, 80),                         // pile
    polyline({{310, 25}, {310, 60}, {490, 60}, {490, 25}}),  // bottom tie with its end legs
    line(310, 30, 490, 30),                        // horizontal stirrup
    line(310, 40, 490, 40),                        // horizontal stirrup
    line(310, 50, 490, 50),                        // horizontal stirrup
    line(280, 20, 280, 65),                        // height dimension
};

}  // namespace

// Fills ans question by question. The first argument of each question is the key its answer is
// found under when the answers come from something other than a keyboard, as with "nome" and "P"
// in kKep4Example, so a key changed here must change there too.
void kep4_dialogue(services::Dialogue& ask, CapAnswers& ans) {
  ask.web_contact_line();
  ask.line_end();
  ask.email_contact_line();
  ask.line_end();
  ask.line_end();
  ask.show({"..........bloco s/ 4  estacas........... "});
  ask.line_end();
  ask.line_end();
  ask.show({"fornecer dados dos parametros a seguir para dimensionamento"});
  ask.line_end();
  ans.name = ask.text("nome", "nome ou numero do bloco", Marker::shown);
  // Entry::positive matters because design_kep4 has no check of its own on the load.
  ans.P = ask.number("P", "carga do pilar (t)", Marker::none, Entry::positive);
  ask_column_sides(ask, ans, Marker::none);
  ans.materials = ask.materials(kKep4Materials);
  // ans keeps the address of the offered pile, not a copy, so that pile must outlive the answers.
  // The design, the report and the overload message all read through this pointer.
  ans.pile = &ask_pile(ask, "tipo de estaca ...(p) de premoldada  / (s) de strauss", kKep4Piles);
}

// The strokes are the same for every cap and not to scale; the texts alone carry the design. It
// needs a designed cap, since design_kep4 returns early from the other outcomes without setting
// the height or the bars. Graphics mode is left on, so the caller can wait on the screen or read
// it.
void draw_kep4_sketch(console::Console& con, const CapAnswers& ans, const Kep4Design& d) {
  console::enter_graphics(con);
  console::clear_canvas(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 5, 21, {"estr"});
  console::print_line_at(con, 5, 52, {"estr"});
  console::print_line_at(con, 6, 34, {rounded(d.H)});
  console::print_line_at(con, 18, 34, {rounded(d.spacing)});
  // Repeats the sum design_kep4 stores in d.length: a 30 cm pile at 90 cm spacing gives 150. Both
  // must change together, or this dimension and the "L=" text below would disagree.
  console::print_line_at(con, 11, 18, {rounded(d.phi + d.spacing + 30)});
  console::print(con, kep4_bars(ans, d));
  console::print_line_at(con, 17, 50, {"dia.estaca ", d.phi, " cm"});
  console::print_line_at(con, 20, 50, {"H=", rounded(d.H), " cm"});
  console::print_line_at(con, 21, 50, {"E=", d.spacing, " cm"});
  console::print_line_at(con, 22, 50, {"L=", rounded(d.length), " cm"});
}

// The answers go unused; the parameter gives this the same shape as kep4_report, beside which it
// stands in kKep4.
console::Report kep4_bars(const CapAnswers&, const Kep4Design& d) {
  using console::line_at;
  using console::Role;
  using console::value;
  const auto bars = [](const char* label, const char* groups, const std::string& count,
                       const std::string& bar) -> std::vector<console::Printed> {
    // Label and multiplier are joined into one printed item, each part keeping its own role.
    return {console::joined({{Role::label, label}, {Role::value, groups}}), value(count), value(" "),
            value(kDiameterSign), value(" "), value(bar)};
  };
  // Counts are per group: a count of 3 after "4 x" means 12 bars over the sides, and after "2 x"
  // it means 6 over the diagonals.
  return {
      line_at(14, 50, bars("arm.lados", "   4 x ", d.side_count_text, d.side_bars.label)),
      line_at(15, 50, bars("arm.media.", "  2 x ", d.diagonal_count_text, d.diagonal_bars.label)),
      line_at(16, 50, {console::label("estr.hor."), value(kDiameterSign), value(d.stirrups.label), value(" c/ "),
                       value(d.stirrup_spacing_text)}),
  };
}

console::Report kep4_report(const CapAnswers& ans, const Kep4Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::answer;
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), answer(ans.P), unit(" t")}},
      // The square plan holds the column: its side reaches the larger column side.
      console::Line{{label("comprimento do bloco............."),
                     console::at_least(rounded(d.length), rounded(d.length), "o pilar", ans.a > ans.b ? ans.a : ans.b,
                                       "cm"),
                     unit(" cm")}},
      console::Line{{label("altura do bloco.................."), rounded(d.H), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), rounded(d.spacing), unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), rounded(1000 * d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), rounded(1000 * d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("inclinacao das bielas............"), rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao sobre os lados..........."), rounded(d.As_l), unit(" cm2")}},
      console::Line{{label("armacao sobre as medianas........"), rounded(d.As_m), unit(" cm2")}},
      console::Line{{label("estribos........................."), rounded(100 * d.Ah) / 100, unit("  cm2")}},
      console::Line{{services::pile_line(*ans.pile->type)}},
      console::Line{{label("fck="), answer(ans.materials.fck),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA"}}),
                     answer(ans.materials.steel_class), services::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep4Design& d) {
  switch (d.outcome) {
    case Outcome::overload:
      return {ans.pile->overload_message};
    case Outcome::column_too_small:
      // The load is turned into kg to match fck in kg/cm². d.theta is valid here because the
      // design stores it before returning this outcome. At 0.8 rad, 80 t and fck 150, the design's
      // column check passes from about 80000 / (150 · sin² 0.8) = 1036 cm².
      return larger_column_message(1000 * ans.P, ans.materials.fck, d.theta);
    case Outcome::pile_strut_too_stressed:
      // The stress at the pile depends on load, pile area and inclination, not on the column, so
      // larger sides are not suggested.
      return {"tensao na biela da estaca excede fck: aumente fck ou o diametro da estaca"};
    case Outcome::designed:
      break;
  }
  return {};
}

Kep4Design kep4_design_at_console(services::Dialogue& ask, console::Console& con, CapAnswers& ans) {
  Real theta = kKep4FirstInclination;
  for (;;) {
    const Kep4Design d = design_kep4(ans, theta);
    if (d.outcome == Outcome::overload) end_after_overload(con, ans);
    if (d.outcome == Outcome::pile_strut_too_stressed) {
      con.line_end();  // the run shows the message after an empty line
      return d;
    }
    if (d.outcome != Outcome::column_too_small) return d;
    ask_for_larger_column(ask, con, message_of(ans, d), ans);
    theta = d.theta;
  }
}

}  // namespace pile_caps
