// Pile caps in line (KEP3L, KEP4L): the dialogues, the reports, the sketches
// of elevation, plan and cross-section, and the design as the runs from the
// menu make it.
#include "pile_caps/in_line.h"

#include "console/canvas.h"
#include "module_services/report_pieces.h"
#include "numeric/number_format.h"
#include "pile_caps/cap_dialogue.h"

namespace pile_caps {
namespace {

using console::answer;
using console::box;
using console::circle;
using console::label;
using console::line;
using console::Marker;
using console::polyline;
using console::Role;
using console::unit;
using console::value;
using num::rounded;
using services::Entry;

// The fixed sketch, not to scale: elevation (top left), plan (below it) and
// cross-section (right), in canvas pixels; then each cap's inner piles.
constexpr console::Stroke kSketch[] = {
    box(110, 0, 190, 25),                                  // column, elevation
    box(20, 25, 280, 75),                                  // cap, elevation
    box(30, 70, 50, 95),                                   // end pile, elevation
    box(250, 70, 270, 95),                                 // end pile, elevation
    polyline({{30, 30}, {30, 70}, {270, 70}, {270, 30}}),  // bottom bar with its end legs
    line(30, 40, 270, 40),                                 // horizontal stirrup
    line(30, 50, 270, 50),                                 // horizontal stirrup
    line(30, 60, 270, 60),                                 // horizontal stirrup
    line(310, 25, 310, 75),                                // height dimension
    line(40, 100, 260, 100),                               // pile spacing, end axis to end axis
    line(20, 115, 280, 115),                               // length dimension
    line(310, 125, 310, 150),                              // width dimension
    box(20, 125, 280, 150),                                // cap, plan
    line(30, 132, 270, 132),                               // bar, plan
    line(30, 137, 270, 137),                               // bar, plan
    line(30, 142, 270, 142),                               // bar, plan
    circle(40, 137, 10),                                   // end pile, plan
    circle(260, 137, 10),                                  // end pile, plan
    box(380, 0, 420, 25),                                  // column, cross-section
    box(370, 25, 430, 75),                                 // cap, cross-section
    box(390, 70, 410, 95),                                 // pile, cross-section
    box(375, 30, 425, 70),                                 // (outer) vertical stirrup, cross-section
};

// The pile's axis is at x = 150, halfway between the end piles at 40 and 260 and under the centre
// of the column box (110 to 190).
constexpr console::Stroke kMiddlePile[] = {
    box(140, 70, 160, 95),  // elevation
    circle(150, 137, 10),   // plan
};

// The axes at x = 110 and 190 lie evenly about the column's centre at 150. The second stirrup sits
// inside the outer one of kSketch: together they show the two vertical stirrups a spacing that the
// four-pile cap is designed for, four bar sections or a width of 400 cm.
constexpr console::Stroke kInnerPiles[] = {
    box(100, 70, 120, 95),  // elevation
    box(180, 70, 200, 95),  // elevation
    circle(110, 137, 10),   // plan
    circle(190, 137, 10),   // plan
    box(390, 30, 410, 70),  // inner vertical stirrup, cross-section
};

// The dialogue of both caps: their heading lines differ.
void ask_in_line(services::Dialogue& ask, CapAnswers& ans, const char* title, const char* request,
                 design_basis::MaterialRules rules, std::span<const OfferedPile> piles) {
  ask.show({title});
  ask.line_end();
  ask.contact_lines();
  ask.line_end();
  ask.line_end();
  ask.show({request});
  ask.line_end();
  ans.materials = ask.materials(rules);
  ans.name = ask.text("nome", "nome ou numero do bloco", Marker::shown);
  ans.P = ask.number("P", "carga do pilar (t)", Marker::none, Entry::positive);
  // The design never reads these sides. They serve report_head, which sets b against the cap
  // length and a against the cap width.
  ask_column_sides(ask, ans, Marker::none);
  // KEP3L's rules leave the working values to this point. They must be set before the design runs,
  // since design_in_line divides the tie force by working_steel_stress.
  if (rules.working == design_basis::WorkingValues::later) ans.materials.set_working_values();
  // The pointer refers to an element of the span, not to a copy. It stays valid after the dialogue
  // because both callers pass arrays that live as long as the program. This question comes last
  // because it clears the screen the report is then printed on.
  ans.pile = &ask_pile(ask, "tipo de estaca ...(p) de premoldada / (s) de strauss", piles,
                       services::AfterChoice::clear_screen);
}

// The labels both sketches share.
void print_sketch_labels(console::Console& con, const InLineDesign& d) {
  // The length, width and height are passed as the design holds them, while report_head rounds the
  // same three. Their positions belong to the dimension lines of kSketch, so moving one of those
  // lines means moving its number here too.
  console::print_line_at(con, 15, 18, {d.length});
  console::print_line_at(con, 18, 39, {d.bc});
  console::print_line_at(con, 7, 39, {d.h});
  console::print_line_at(con, 6, 20, {"est.hor"});
  console::print_line_at(con, 6, 50, {"est"});
  console::print_line_at(con, 7, 50, {"ver"});
}

// The sketch's lines of the bottom and top bars, which both caps share, and
// of the cap's stirrups.
console::Report bar_lines(const InLineDesign& d, console::Line horizontal_stirrups, console::Line vertical_stirrups) {
  // Rows 14 and 15 are fixed here, while the callers place their stirrup lines on rows 17 and 18,
  // so row 16 stays empty. The counts are texts the design has already made from the selected
  // bars.
  return {
      console::line_at(14, 45, {label("arm positiva "), value(d.main_count_text), value(" ferros de "),
                                value(d.main_bars.label)}),
      console::line_at(15, 45, {label("arm negativa "), value(d.top_count_text), value(" ferros de "),
                                value(d.top_bars.label)}),
      std::move(horizontal_stirrups),
      std::move(vertical_stirrups),
  };
}

// The report's lines up to the stirrups, which both caps print alike but for
// the label of the shear stress.
console::Report report_head(const CapAnswers& ans, const InLineDesign& d, const char* shear_label) {
  // The tie and bending areas are both listed, but the bars follow the larger one. With 20 cm²
  // from the tie and 25 cm² from bending, the main bars are chosen for 25 and the top bars for 25
  // / 5 = 5, although the upper tie line shows 20 / 5 = 4. The limit of 15 is written out in the
  // shear line while the check uses kCapStressLimit, so the two have to be changed together.
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), answer(ans.P), unit(" t")}},
      // The plan holds the column as the elevation and the cross-section
      // draw it: side b along the length, side a across.
      console::Line{{label("comprimento do bloco............."),
                     console::at_least(rounded(d.length), rounded(d.length), "o pilar (b)", ans.b, "cm"),
                     unit(" cm")}},
      console::Line{{label("largura do bloco................."),
                     console::at_least(rounded(d.bc), rounded(d.bc), "o pilar (a)", ans.a, "cm"), unit(" cm")}},
      console::Line{{label("altura do bloco.................."), rounded(d.h), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), rounded(d.spacing), unit(" cm")}},
      console::Line{{label(shear_label), console::at_most(rounded(d.tau), kCapStressLimit),
                     console::joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}})}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao principal(biela)........."), rounded(d.As_tie), unit(" cm2")}},
      console::Line{{label("armacao principal(flexao)........"), rounded(d.bending.As), unit(" cm2")}},
      console::Line{{label("armacao superior(biela).........."), rounded(d.As_tie / 5), unit(" cm2")}},
      console::Line{{label("armacao superior(flexao)........."), rounded(d.bending.As_compression), unit(" cm2")}},
  };
}

}  // namespace

// kKep3lMaterials defers the working values, so ask_in_line sets them itself after the column
// sides. The pile table passed here also decides which overload message can appear later.
void kep3l_dialogue(services::Dialogue& ask, CapAnswers& ans) {
  ask_in_line(ask, ans, "bloco s/ 3 estacas em linha", "fornecer parametros a seguir para dimensionamento",
              kKep3lMaterials, kKep3lPiles);
}

void kep4l_dialogue(services::Dialogue& ask, CapAnswers& ans) {
  ask_in_line(ask, ans, "bloco s/ 4 estacas em linha", "fornecer os dados a seguir solicitados para dimensionamento",
              kKep4lMaterials, kKep4lPiles);
}

// The horizontal stirrups are a fixed text because kThreeInLine has horizontal_stirrups off, and
// the design then leaves their selection and spacing text unfilled. Reading those fields here
// would print nothing useful. kep3l_report repeats the same fixed bar and spacing, so a change has
// to be made in both.
console::Report kep3l_bars(const CapAnswers&, const InLineDesign& d) {
  return bar_lines(
      d,
      console::line_at(17, 45, {console::joined({{Role::label, "estr.horiz. "}, {Role::value, "5/16 c/20"},
                                                 {Role::unit, " cm"}})}),
      console::line_at(18, 45, {label("estr.vert.  "), value(d.vertical_stirrups.label), value(" c/"),
                                value(d.vertical_spacing_text), unit(" cm")}));
}

// kFourInLine has horizontal_stirrups on, so both selections are filled. The horizontal one is
// chosen for an eighth of the main steel with one bar section a spacing: 24 cm² of main steel asks
// for 3 cm² per metre. The vertical one counts four sections a spacing, which is why its label
// speaks of two stirrups.
console::Report kep4l_bars(const CapAnswers&, const InLineDesign& d) {
  return bar_lines(d,
                   console::line_at(17, 45, {label("estr.horiz. (1 tramo) "), value(d.horizontal_stirrups.label),
                                             value(" c/ "), value(d.horizontal_spacing_text), unit(" cm")}),
                   console::line_at(18, 45, {label("estr.vert.(2 tramos)  "), value(d.vertical_stirrups.label),
                                             value(" c/"), value(d.vertical_spacing_text), unit(" cm")}));
}

// Needs a design whose outcome is designed. After an overload design_in_line returns with just the
// load per pile and the diameter worked out, and the spacing, reactions and bars read here are not
// filled in.
void draw_kep3l_sketch(console::Console& con, const CapAnswers& ans, const InLineDesign& d) {
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::draw_strokes(con, kMiddlePile);
  // Three piles leave two equal gaps, so the one spacing is printed twice. The length printed
  // below follows from it: with a spacing of 90 and a diameter of 30 it is 2 * 90 + 30 + 30 = 240
  // cm.
  console::print_line_at(con, 13, 10, {d.spacing});
  console::print_line_at(con, 13, 24, {d.spacing});
  print_sketch_labels(con, d);
  console::print(con, kep3l_bars(ans, d));
  // One figure stands for three reactions that are nearly, not exactly, equal. It is the end
  // pile's, the smaller one; the design raises the height until 0.99 of the middle reaction no
  // longer exceeds it. For 90 t, reactions of 29.9, 30.2 and 29.9 pass, since 0.99 * 30.2 =
  // 29.898.
  console::print_line_at(con, 20, 45, {"reacao r1=r2=r3=", rounded(d.r1), " t"});
  console::print_line_at(con, 22, 45, {"dia.est=", d.phi, " cm"});
}

// Has the same precondition as draw_kep3l_sketch: the design must have got past the overload
// check.
void draw_kep4l_sketch(console::Console& con, const CapAnswers& ans, const InLineDesign& d) {
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::draw_strokes(con, kInnerPiles);
  // Four piles leave three gaps of the same spacing. With a spacing of 90 and a diameter of 30 the
  // cap length is 3 * 90 + 30 + 30 = 330 cm.
  console::print_line_at(con, 13, 8, {d.spacing});
  console::print_line_at(con, 13, 17, {d.spacing});
  console::print_line_at(con, 13, 27, {d.spacing});
  print_sketch_labels(con, d);
  console::print(con, kep4l_bars(ans, d));
  // The end-pile reaction again stands for all four. The balance here is 0.95, so an inner pile
  // may carry about 5% more: for 120 t, 29.3 at the ends and 30.7 inside pass, since 0.95 * 30.7 =
  // 29.165.
  console::print_line_at(con, 20, 45, {"reacao r1=r2=r3=r4=", rounded(d.r1), " t"});
  console::print_line_at(con, 22, 45, {"dia.est=", d.phi, " cm"});
}

console::Report kep3l_report(const CapAnswers& ans, const InLineDesign& d) {
  const design_basis::Materials& mat = ans.materials;
  // The label is this cap's own, but the figure is the same nominal shear stress as in the
  // four-pile report. For an end reaction of 30 t, a height of 65 and a width of 60 it is 30 / (65
  // - 5) / 0.87 / 60 * 1000, about 9.6 kg/cm².
  console::Report report = report_head(ans, d, "puncao no bloco..................");
  // These lines must follow the head, so they are appended at its end. The vertical spacing goes
  // through bar_spacing with the whole selection, where kep3l_bars prints the text alone.
  report.insert(report.end(), {
      console::Line{{label("estribos..(ver)..................."), value(d.vertical_stirrups.label), value(" c/"),
                     services::bar_spacing(d.vertical_stirrups, d.vertical_spacing_text), unit(" cm")}},
      console::Line{{console::joined(
          {{Role::label, "estribos..(hor).................. "}, {Role::value, "5/16 c/ 20"}, {Role::unit, " cm"}})}},
      console::Line{{label("reacao r1=r2=r3.................."), rounded(d.r1), unit(" (t)")}},
      console::Line{{services::pile_line(*ans.pile->type)}},
      console::Line{{label("concreto fck="), answer(value(num::number_text(mat.fck))),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA "}}),
                     answer(value(num::number_text(mat.steel_class))), " ", services::steel_type_value(mat)}},
  });
  return report;
}

console::Report kep4l_report(const CapAnswers& ans, const InLineDesign& d) {
  const design_basis::Materials& mat = ans.materials;
  console::Report report = report_head(ans, d, "cizalhamento.....................");
  // Unlike the three-pile report, both stirrup lines come from the design. The horizontal line
  // relies on kFourInLine keeping horizontal_stirrups on; with it off, the selection and its text
  // would be unfilled.
  report.insert(report.end(), {
      console::Line{{label("estribos..(vert.de 2 tramos)....."), value(d.vertical_stirrups.label), value(" c/"),
                     services::bar_spacing(d.vertical_stirrups, d.vertical_spacing_text), unit(" cm")}},
      console::Line{{label("estribos..(hor. 1 tramo)........ "), value(d.horizontal_stirrups.label), value(" c/"),
                     services::bar_spacing(d.horizontal_stirrups, d.horizontal_spacing_text), unit(" cm")}},
      console::Line{{label("reacao r1=r2=r3=r4=.............."), rounded(d.r1), unit(" (t)")}},
      console::Line{{services::pile_line(*ans.pile->type)}},
      console::Line{{label("concreto fck="), answer(mat.fck),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA"}}), answer(mat.steel_class), services::steel_type_value(mat)}},
  });
  return report;
}

// An empty result means there is a report to show. design_in_line sets no outcome other than
// designed or overload, so the one test covers what it can return. The pile's line_before_overload
// is not applied here; end_after_overload passes it on at the console.
std::vector<console::Printed> message_of(const CapAnswers& ans, const InLineDesign& d) {
  if (d.outcome != Outcome::overload) return {};
  return {ans.pile->overload_message};
}

// end_after_overload does not return, so a design that leaves this function is a complete one that
// the report and the sketch can read. The answers are const because nothing is asked again: a load
// beyond the pile table, say 90 / 3 = 30 t per pile where the table has no diameter for it, ends
// the run.
InLineDesign design_in_line_at_console(const InLineCap& cap, console::Console& con, const CapAnswers& ans) {
  const InLineDesign d = design_in_line(cap, ans);
  if (d.outcome == Outcome::overload) end_after_overload(con, ans);
  return d;
}

}  // namespace pile_caps
