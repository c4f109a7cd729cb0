// Pile cap on three piles in line (KEP3L). The cap is a beam on three pile
// springs with the column over the middle pile; its height grows in steps of
// 5 cm until an end pile carries at least 0.99 of the middle pile's reaction.
// The main steel is the larger of the tie and the bending steel of the cap
// section; the stirrups carry the end-pile reaction.
#include "pile_caps/kep3l.h"

#include "console/canvas.h"
#include "console/console.h"
#include "program/module_services.h"

namespace pile_caps {
namespace {

using console::box;
using console::circle;
using console::line;
using console::Marker;
using console::polyline;
using num::rounded;

// The fixed sketch, not to scale: elevation (top left), plan (below it) and
// cross-section (right), in canvas pixels.
constexpr console::Stroke kSketch[] = {
    box(110, 0, 190, 25),                                  // column, elevation
    box(20, 25, 280, 75),                                  // cap, elevation
    box(30, 70, 50, 95),                                   // end pile, elevation
    box(140, 70, 160, 95),                                 // middle pile, elevation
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
    circle(40, 137, 10),                                   // pile, plan
    circle(150, 137, 10),                                  // pile, plan
    circle(260, 137, 10),                                  // pile, plan
    box(380, 0, 420, 25),                                  // column, cross-section
    box(370, 25, 430, 75),                                 // cap, cross-section
    box(390, 70, 410, 95),                                 // pile, cross-section
    box(375, 30, 425, 70),                                 // vertical stirrup, cross-section
};

CapAnswers ask_answers(console::Console& con) {
  CapAnswers ans;
  console::print_line(con, {"bloco s/ 3 estacas em linha"});
  con.line_end();
  program::print_contact_lines(con);
  con.line_end();
  con.line_end();
  console::print_line(con, {"fornecer parametros a seguir para dimensionamento"});
  con.line_end();
  ans.materials = design_basis::material_dialogue(con, kKep3lMaterials);
  con.print_text("nome ou numero do bloco");
  ans.name = console::input_text(con, Marker::shown);
  ans.P = console::ask_number(con, {"carga do pilar (t)"}, Marker::none, console::Entry::positive);
  console::ask_two_numbers(con, {"dimensoes do pilar a,b (cm)"}, Marker::none, console::Entry::positive, ans.a,
                           ans.b);
  ans.materials.set_working_values();
  ans.pile = &design_basis::ask_pile_type(con, "tipo de estaca ...(p) de premoldada / (s) de strauss", kKep3lPileTypes,
                                          design_basis::AfterPileAnswer::clear_screen);
  return ans;
}

}  // namespace

void draw_kep3l_sketch(console::Console& con, const CapAnswers&, const Kep3lDesign& d) {
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 13, 10, {d.L});
  console::print_line_at(con, 13, 24, {d.L});
  console::print_line_at(con, 15, 18, {d.Lc});
  console::print_line_at(con, 18, 39, {d.bc});
  console::print_line_at(con, 7, 39, {d.h});
  console::print_line_at(con, 6, 20, {"est.hor"});
  console::print_line_at(con, 6, 50, {"est"});
  console::print_line_at(con, 7, 50, {"ver"});
  console::print_line_at(con, 14, 45, {"arm positiva ", d.main_count_text, " ferros de ", d.main_bars.label});
  console::print_line_at(con, 15, 45, {"arm negativa ", d.top_count_text, " ferros de ", d.top_bars.label});
  console::print_line_at(con, 17, 45, {"estr.horiz. 5/16 c/20 cm"});
  console::print_line_at(con, 18, 45, {"estr.vert.  ", d.stirrups.label, " c/", d.spacing_text, " cm"});
  console::print_line_at(con, 20, 45, {"reacao r1=r2=r3=", rounded(d.r1), " t"});
  console::print_line_at(con, 22, 45, {"dia.est=", d.phi, " cm"});
}

console::Report kep3l_report(const CapAnswers& ans, const Kep3lDesign& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::value;
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), ans.P, unit(" t")}},
      console::Line{{label("comprimento do bloco............."), rounded(d.Lc), unit(" cm")}},
      console::Line{{label("largura do bloco................."), rounded(d.bc), unit(" cm")}},
      console::Line{{label("altura do bloco.................."), rounded(d.h), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), rounded(d.L), unit(" cm")}},
      console::Line{{label("puncao no bloco.................."), rounded(d.tau),
                     console::joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}})}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao principal(biela)........."), rounded(d.As_tie), unit(" cm2")}},
      console::Line{{label("armacao principal(flexao)........"), rounded(d.bending.As), unit(" cm2")}},
      console::Line{{label("armacao superior(biela).........."), rounded(d.As_tie / 5), unit(" cm2")}},
      console::Line{{label("armacao superior(flexao)........."), rounded(d.bending.As_compression), unit(" cm2")}},
      console::Line{{label("estribos..(ver)..................."), value(d.stirrups.label), value(" c/"),
                     value(d.spacing_text), unit(" cm")}},
      console::Line{{console::joined(
          {{Role::label, "estribos..(hor).................. "}, {Role::value, "5/16 c/ 20"}, {Role::unit, " cm"}})}},
      console::Line{{label("reacao r1=r2=r3.................."), rounded(d.r1), unit(" (t)")}},
      console::Line{{pile_line(*ans.pile)}},
      console::Line{{label("concreto fck="), value(d.fck_text),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA "}}),
                     value(d.steel_class_text), " ", design_basis::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep3lDesign& d) {
  if (d.outcome != Outcome::overload) return {};
  return {ans.pile == &design_basis::kPreMoulded ? "...carga excessiva para 3 estacas..."
                                                 : "carga excessiva para 3 estacas..."};
}

Kep3lDesign design_kep3l(const CapAnswers& ans) {
  const design_basis::Materials& mat = ans.materials;
  const Real P = ans.P;
  Kep3lDesign d;

  // Pile diameter from the load per pile, spacing from the diameter.
  d.q = P / 3;
  d.phi = design_basis::pile_diameter(*ans.pile, d.q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  const Real L = ans.pile->spacing_factor * phi;
  d.L = L;

  // Cap geometry: the width overhangs the pile by 15 cm on each side, the
  // length by as much beyond each end pile axis.
  const Real bc = 30 + phi;
  d.bc = bc;
  Real h = bc;
  d.Lc = 2 * L + phi + 30;

  // Cap height by reaction balance: the cap spans L twice over three pile
  // springs of 30 t/cm, concrete modulus 200 t/cm².
  const int ks = 30;
  for (;;) {
    d.I = bc * (h * h * h) / 12;
    d.EI = 200 * d.I;
    d.k = 3 * d.EI / (L * L * L);
    d.r1 = P * d.k / (3 * d.k + ks);
    d.r2 = P * (d.k + ks) / (3 * d.k + ks);
    if (0.99 * d.r2 > d.r1) {
      h = h + 5;
      continue;
    }
    break;
  }
  d.h = h;
  const Real r1 = d.r1;

  // Tie from the strut of an end pile.
  d.T = (P / 3) / h * L;
  d.As_tie = 1.4 * d.T / mat.working_steel_stress;

  // Bending of the cap section under the end-pile reaction over one span.
  d.Md = 1.4 * r1 * L;
  d.bending = design_basis::design_section_for_bending(mat, bc, h, 5, d.Md);
  d.sigma_w = d.bending.doubly_reinforced ? d.bending.sigma_s : mat.working_steel_stress;

  // Main bars at the bottom, a fifth of their area at the top.
  d.As = d.As_tie >= d.bending.As ? d.As_tie : d.bending.As;
  d.main_bars = design_basis::select_by_count(d.As, 5);
  d.As_top = d.As / 5;
  d.top_bars = design_basis::select_by_count(d.As_top, 3);
  d.main_count_text = console::number_text(d.main_bars.count);
  d.top_count_text = console::number_text(d.top_bars.count);

  // Vertical stirrups, two bar sections a spacing.
  d.Vd = 1.4 * r1;
  d.Asw = d.Vd / (h - 5) / 0.87 / d.sigma_w * 100;
  d.stirrups = design_basis::select_by_spacing(d.Asw, 200, 12);
  d.spacing_text = console::number_text(rounded(d.stirrups.spacing));

  // Nominal shear stress, only reported.
  d.tau = r1 / (h - 5) / 0.87 / bc * 1000;
  d.fck_text = console::number_text(mat.fck);
  d.steel_class_text = console::number_text(mat.steel_class);
  return d;
}

void kep3l(console::Console& con) {
  program::module_frame(con);
  const CapAnswers ans = ask_answers(con);
  const Kep3lDesign d = design_kep3l(ans);
  if (d.outcome == Outcome::overload) program::end_program_after(con, console::text_of(message_of(ans, d)), true);
  console::print(con, kep3l_report(ans, d));
  program::wait_for_space(con);
  draw_kep3l_sketch(con, ans, d);
  program::wait_for_space(con);
  console::leave_graphics(con);
}

}  // namespace pile_caps
