// Pile cap on two piles (KEP2). Two struts run from the column to the pile
// heads and a tie joins the piles at the bottom; the strut inclination is
// raised from 0.8 rad until the strut stress at the column no longer exceeds
// fck. The same section is also designed for bending, and the larger areas
// govern the bars.
#include "pile_caps/kep2.h"

#include "console/canvas.h"
#include "console/console.h"
#include "design_basis/steel.h"
#include "program/module_services.h"

namespace pile_caps {
namespace {

using console::Marker;
using num::Ext;

// The bending design of the cap section B × h for the moment M, with the
// lever-arm factor of the depth reached: tension and compression steel.
struct Bending {
  Real As;
  Real As_top;
};

Bending bending_of_cap(const design_basis::Materials& mat, Real B, Real h, Real M) {
  const int c = 5;  // cover
  const Real d = h - c;
  const Real Md = 1.4 * M;
  const Real kmd = ((Md / B) / mat.fcd) / (d * d);
  if (kmd <= mat.kmd_lim) {
    const Real xi = 1.25 - num::sqrt(1.5625 - 3.6765 * kmd);
    const Real kz = 1 - 0.4 * xi;
    const Real eps_s = 3.5 * (1 - xi) / xi;
    const Real sigma_s = design_basis::steel_stress(mat, eps_s);
    return {((Md / kz) / d) / sigma_s, 0};
  }
  const Real M1 = B * mat.kmd_lim * mat.fcd * (d * d);  // the moment at the limit depth
  const Real dM = Md - M1;
  const Real eps_s = 3.5 * (1 - mat.xi_lim) / mat.xi_lim;
  const Real sigma_s = design_basis::steel_stress(mat, eps_s);
  const Real z = d * (1 - 0.4 * mat.xi_lim);
  const Real As = (M1 / z + dM / (d - c)) / sigma_s;
  const Real eps_s_top = 3.5 * (mat.xi_lim - c / d) / mat.xi_lim;
  const Real sigma_s_top = design_basis::steel_stress(mat, eps_s_top);
  return {As, (dM / (d - c)) / sigma_s_top};
}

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

CapAnswers ask_answers(console::Console& con) {
  CapAnswers ans;
  con.print_text("bloco s/ 2 estacas");
  con.line_end();
  con.line_end();
  program::print_contact_lines(con);
  con.line_end();
  con.print_text("nome ou numero do bloco");
  ans.name = console::input_text(con, Marker::shown);
  con.line_end();
  con.print_text("fornecer as caracteristicas do concreto e aco a seguir");
  con.line_end();
  con.line_end();
  ans.materials = design_basis::material_dialogue(con, kKep2Materials);
  con.line_end();
  con.print_text("fornecer parametros a seguir solicitados para dimensionamento ");
  con.line_end();
  con.line_end();
  ans.P = console::ask_number(con, {"carga do pilar (t)"}, Marker::none, console::Entry::positive);
  console::ask_two_numbers(con, {"dimensoes do pilar a,b (cm)"}, Marker::none, console::Entry::positive, ans.a,
                           ans.b);
  ans.pile = &design_basis::ask_pile_type(con, "tipo de estaca ...(p) premoldada / (s) strauss",
                                          kKep2PileTypes);
  return ans;
}

void print_report(console::Console& con, const CapAnswers& ans, const Kep2Design& d) {
  con.clear_screen();
  console::print(con, kep2_report(ans, d));
}

}  // namespace

void draw_kep2_sketch(console::Console& con, const CapAnswers& ans, const Kep2Design& d) {
  const Real phi = d.phi, L = d.L, B = d.B, h = d.h;
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 3, 12, {"as"});
  console::print_line_at(con, 6, 12, {"ai"});
  console::print_line_at(con, 11, 13, {d.C});
  console::print_line_at(con, 4, 28, {h});
  console::print_line_at(con, 11, 38, {B});
  console::print_line_at(con, 18, 13, {L});
  console::print_line_at(con, 4, 41, {"est"});
  console::print_line_at(con, 1, 50, {"bloco ", ans.name});
  console::print_line_at(con, 2, 50, {"pilar", ans.a, " x ", ans.b, " carga ", ans.P, " t"});
  console::print_line_at(con, 3, 50, {"dia.estaca", phi, " cm"});
  console::print_line_at(con, 4, 50, {ans.pile == &design_basis::kStrauss ? "tipo strauss" : "pre moldada"});
  console::print_line_at(con, 10, 50, {"B=", num::rounded(B)});
  console::print_line_at(con, 11, 50, {"H=", num::rounded(h)});
  console::print_line_at(con, 12, 50, {"L=", num::rounded(phi + L + 30)});
  console::print_line_at(con, 13, 50, {"E=", num::rounded(L)});
  console::print_line_at(con, 14, 40, {"as=", d.top_text, " cm2  ", d.top_bars.count, " fo.de ", d.top_bars.label});
  console::print_line_at(con, 15, 40, {"ai=", d.main_text, " cm2  ", d.main_bars.count, " fo.de ", d.main_bars.label});
  console::print_line_at(con, 16, 40, {"est ", d.stirrups.label, " c/ ", d.spacing_text, " cm"});
}

console::Report kep2_report(const CapAnswers& ans, const Kep2Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::value;
  const Real phi = d.phi, L = d.L, B = d.B, h = d.h;
  const console::Printed limit_15 = console::joined({{Role::text, " limite 15"}, {Role::unit, " kg/cm2"}});
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), ans.P, unit(" t")}},
      console::Line{{label("comprimento do bloco............."), num::floor(phi + L + 30.5), unit(" cm")}},
      console::Line{{label("largura do bloco................."), num::rounded(B), unit(" cm")}},
      console::Line{{label("altura do bloco.................."), num::rounded(h), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), num::rounded(L), unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), num::rounded(1000 * d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), num::rounded(1000 * d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("tensao tracao no bloco..........."), num::rounded(1000 * d.sigma_t), limit_15}},
      console::Line{{label("inclinacao das bielas............"), num::rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("puncao no bloco.................."), num::rounded(1000 * d.tau), limit_15}},
      console::Line{{label("diametro da estaca..............."), phi, unit(" cm")}},
      console::Line{{label("armacao principal(biela)........."), num::rounded(d.As_tie), unit(" cm2")}},
      console::Line{{label("armacao principal(flexao)........"), num::rounded(d.As_flex), unit(" cm2")}},
      console::Line{{label("armacao superior(biela).........."), num::rounded(d.As_tie / 5), unit(" cm2")}},
      console::Line{{label("armacao superior (flexao)........"), num::rounded(d.As_flex_top), unit(" cm2")}},
      console::Line{{label("estribos.........................."), value(d.stirrups.label), value(" c/ "),
                     value(d.spacing_text), unit(" cm")}},
      console::Line{{pile_line(*ans.pile)}},
      console::Line{{label("fck="), ans.materials.fck,
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA "}}),
                     ans.materials.steel_class, design_basis::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers&, const Kep2Design& d) {
  switch (d.outcome) {
    case Outcome::overload:
      return {"...carga excessiva para 2 estacas..."};
    case Outcome::column_too_small:
      return {"secao do pilar insuficiente"};
    case Outcome::designed:
    case Outcome::pile_strut_too_stressed:
      break;
  }
  return {};
}

Kep2Design design_kep2(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P, a = ans.a, b = ans.b;
  const Real fck = ans.materials.fck;
  Kep2Design d;

  // Pile diameter and spacing.
  d.q = P / 2;
  d.phi = design_basis::pile_diameter(*ans.pile, d.q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  Real L = ans.pile->spacing_factor * phi;

  // Strut inclination: raised in steps of 1/180 rad up to just above 0.96 rad
  // until the strut stress at the column (kg/cm²) is within fck; beyond that
  // only a larger column helps, and θ is kept.
  Real theta = theta0;
  const Real Ac = b * a;
  const Real sigma0 = P / Ac;
  Real sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
  while (1000 * sigma_c > fck && theta <= 0.96) {
    theta = theta + Ext(1) / 180;
    sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
  }
  d.theta = theta;
  if (1000 * sigma_c > fck) {
    d.outcome = Outcome::column_too_small;
    return d;
  }
  d.sigma_c = sigma_c;

  // Cap geometry, forces and stresses.
  const Real Fb = (P / 2) / num::sin(theta);
  const Real T = ((P * 1.15) / 2) / num::tan(theta);
  const Real Ap = (phi * phi * kPi) / 4;
  d.sigma_p = (Fb / Ap) / num::sin(theta);
  const Real dS = (L / 2) * num::tan(theta);
  Real h = 10 + dS;
  const Real B = num::floor(30.5 + phi);
  h = num::floor(0.5 + h);
  d.C = num::floor((phi + L) + 30.5);  // with the spacing not yet rounded
  L = num::floor(0.5 + L);
  d.L = L;
  d.h = h;
  d.B = B;
  d.sigma_t = ((T * 1.4) / B) / h;
  d.tau = ((P / 2) / B) / h;
  d.As_tie = (T * 1.4) / ans.materials.fyd;
  const Real As_tie_top = d.As_tie / 5;
  const Real M = (L * P) / 4;

  // Bending design of the rectangular section B × h.
  const Bending bending = bending_of_cap(ans.materials, B, h, M);
  d.As_flex = bending.As;
  d.As_flex_top = bending.As_top;

  // Stirrups.
  const Real Asw = (d.q * 28) / h;
  d.stirrups = design_basis::select_by_spacing(Asw, 200, 10);
  d.spacing_text = console::number_text(num::floor(0.5 + d.stirrups.spacing));

  // Governing steel and bars.
  const Real As_top = d.As_flex_top >= As_tie_top ? d.As_flex_top : As_tie_top;
  d.top_text = console::number_text(num::truncated2(As_top));
  d.top_bars = design_basis::select_by_count(As_top, 5);
  const Real As_main = d.As_flex >= d.As_tie ? d.As_flex : d.As_tie;
  d.main_text = console::number_text(num::truncated2(As_main));
  d.main_bars = design_basis::select_by_count(As_main, 7);
  return d;
}

void kep2(console::Console& con) {
  con.line_end();
  program::module_frame(con);
  CapAnswers ans = ask_answers(con);
  Real theta = kKep2FirstInclination;
  Kep2Design d;
  for (;;) {
    d = design_kep2(ans, theta);
    if (d.outcome == Outcome::overload) program::end_program_after(con, console::text_of(message_of(ans, d)), true);
    if (d.outcome != Outcome::column_too_small) break;
    console::ask_two_numbers(con, {console::text_of(message_of(ans, d)) + "  entre com dimensoes (a , b)"}, Marker::shown,
                             console::Entry::positive, ans.a, ans.b);
    theta = d.theta;
  }
  print_report(con, ans, d);
  program::wait_for_space(con);
  draw_kep2_sketch(con, ans, d);
  program::wait_for_space(con);
  console::leave_graphics(con);
}

}  // namespace pile_caps
