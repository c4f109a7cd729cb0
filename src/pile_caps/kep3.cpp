// Cap on three piles at the corners of an equilateral triangle, the column at
// its centre. Strut-and-tie model: the strut inclination is raised one degree
// at a time from 0.785 rad until the strut stresses at the column and at the
// piles no longer exceed fck; ties run over the three sides and the three
// medians of the pile triangle.
#include "pile_caps/kep3.h"

#include "console/canvas.h"
#include "console/console.h"
#include "pile_caps/column_prompt.h"
#include "program/module_services.h"

namespace pile_caps {
namespace {

using console::box;
using console::circle;
using console::kDiameterSign;
using console::line;
using console::Marker;
using console::polyline;
using num::Ext;

// The sketch's pile line, before "φ <diameter> cm"; none for Franki piles.
const char* sketch_pile_line(const design_basis::PileType& pile) {
  if (&pile == &design_basis::kPreMoulded) return "estaca pre-mold ";
  if (&pile == &design_basis::kStrauss) return "estaca strauss ";
  return nullptr;
}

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

Ext squared(Ext x) { return x * x; }

CapAnswers ask_answers(console::Console& con) {
  CapAnswers ans;
  program::print_contact_lines(con);
  con.line_end();
  console::print_line(con, {"bloco s/ 3 estacas"});
  con.line_end();
  con.line_end();
  console::print_line(con, {"fornecer dados sobre concreto e aco a seguir"});
  con.line_end();
  ans.materials = design_basis::material_dialogue(con, kKep3Materials);
  con.line_end();
  console::print_line(con, {"fornecer os parametros solicitados a seguir para dimensionamento"});
  con.line_end();

  con.print_text("nome ou numero do bloco");
  ans.name = console::input_text(con, Marker::shown);
  ans.P = console::ask_number(con, {"carga do pilar (t)"}, Marker::none, console::Entry::positive);
  console::ask_two_numbers(con, {"dimensoes do pilar a,b (cm)"}, Marker::none, console::Entry::positive, ans.a,
                           ans.b);
  ans.pile = &design_basis::ask_pile_type(con, 
      "tipo de estaca ...(p) de premoldada / (s) de straus / (f) de frank", kKep3PileTypes);
  return ans;
}

}  // namespace

void draw_kep3_sketch(console::Console& con, const CapAnswers& ans, const Kep3Design& d) {
  console::enter_graphics(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 6, 20, {"estr"});
  console::print_line_at(con, 18, 26, {d.E});
  console::print_line_at(con, 6, 50, {"estr"});
  console::print_line_at(con, 6, 34, {d.H});
  console::print_line_at(con, 12, 18, {d.L});
  console::print_line_at(con, 12, 50, {"bloco ", ans.name});
  console::print_line_at(con, 13, 50, {"pilar ", ans.a, " x ", ans.b, " carga ", ans.P, " t"});
  if (const char* pile_line = sketch_pile_line(*ans.pile)) {
    console::print_line_at(con, 18, 50, {pile_line, kDiameterSign, " ", d.phi, " cm"});
  }
  console::print_line_at(con, 19, 50,
                {"concreto ", d.fck_text, "kg/cm2  aco CA", d.steel_class_text, ans.materials.steel_type});
  console::print_line_at(con, 14, 50,
                {"arm.lados  3 x ", d.side_count_text, " ", kDiameterSign, " ", d.side_bars.label});
  console::print_line_at(con, 15, 50,
                {"arm.medianas  3 x ", d.median_count_text, " ", kDiameterSign, " ", d.median_bars.label});
  console::print_line_at(con, 16, 50, {"estr = ", d.stirrups.label, " c/ ", d.stirrup_spacing_text});
  console::print_line_at(con, 20, 50, {"H=", d.H, " cm"});
  console::print_line_at(con, 21, 50, {"E=", d.E, " cm"});
  console::print_line_at(con, 22, 50, {"L=", d.L, " cm"});
}

console::Report kep3_report(const CapAnswers& ans, const Kep3Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  using console::value;
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), ans.P, unit(" t")}},
      console::Line{{label("comprimento do bloco............."), d.L, unit(" cm")}},
      console::Line{{label("altura do bloco.................."), d.H, unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), d.E, unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), num::rounded(d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), num::rounded(d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("inclinacao das bielas............"), num::rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao sobre os lados..........."), num::rounded(d.As_l), unit(" cm2")}},
      console::Line{{label("armacao sobre as medianas........"), num::rounded(d.As_m), unit(" cm2")}},
      console::Line{{label("estribos........................."), num::rounded(100 * d.Ast) / 100, unit(" cm2")}},
      console::Line{{pile_line(*ans.pile)}},
      console::Line{{label("concreto fck="), value(d.fck_text),
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "       aco CA"}}), " ",
                     value(d.steel_class_text), " ", design_basis::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep3Design& d) {
  switch (d.outcome) {
    case Outcome::overload:
      return {ans.pile == &design_basis::kPreMoulded ? "....carga excessiva para 3 estacas..."
                                                     : "...carga excessiva para 3 estacas..."};
    case Outcome::column_too_small:
      return larger_column_message(d.N, ans.materials.fck, d.theta);
    case Outcome::designed:
    case Outcome::pile_strut_too_stressed:
      break;
  }
  return {};
}

Kep3Design design_kep3(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P;
  const Real fck = ans.materials.fck;
  Kep3Design d;

  // Pile diameter from the load per pile, spacing from the diameter.
  const Real q = P / 3;
  d.phi = design_basis::pile_diameter(*ans.pile, q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  const Real E = ans.pile->spacing_factor * phi;

  // Strut inclination, in kg and kg/cm².
  d.N = 1000 * P;
  const Real Ac = ans.a * ans.b;
  const Real sigma_0 = d.N / Ac;
  const Real degree = Ext(kPi) / 180;
  Real theta = theta0;
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = sigma_0 / squared(num::sin(theta));
    if (sigma_c > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    if (sigma_c > fck) {
      // The column is too small even at the steepest strut.
      d.outcome = Outcome::column_too_small;
      d.theta = theta;
      return d;
    }
    const Real Fb = (d.N / 3) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (sigma_p > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    break;
  }
  d.theta = theta;
  d.sigma_c = sigma_c;
  d.sigma_p = sigma_p;

  // Cap height from the strut lever arm (centre to pile axis, E/√3, times tan θ).
  const Real lever_arm = (E / 3) * num::sqrt(3) * num::tan(theta);
  d.H = num::rounded(lever_arm + 10);
  d.L = num::rounded(1.15 * phi + 34.64 + E);

  // Ties, in t: the horizontal force per pile, shared 0.7 over the two sides
  // that meet at the pile and 0.3 over its median.
  const Real Hp = (P / 3) / num::tan(theta);
  const Real Hs = num::sqrt(3) * Hp / 3;
  d.As_l = Hs * 1.4 * 0.7 / ans.materials.fyd;
  d.As_m = Hp * 1.4 * 0.3 / ans.materials.fyd;
  d.side_bars = design_basis::select_by_count(d.As_l, 3);
  d.median_bars = design_basis::select_by_count(d.As_m, 3);
  d.side_count_text = console::number_text(d.side_bars.count);
  d.median_count_text = console::number_text(d.median_bars.count);

  d.Ast = (d.As_m + d.As_l) / 8;
  d.stirrups = design_basis::select_by_spacing(d.Ast, 100, 10);
  d.stirrup_spacing_text = console::number_text(num::rounded(d.stirrups.spacing));

  // The report and the sketch show the spacing rounded.
  d.E = num::rounded(E);
  d.fck_text = console::number_text(ans.materials.fck);
  d.steel_class_text = console::number_text(ans.materials.steel_class);
  return d;
}

void kep3(console::Console& con) {
  program::module_frame(con);
  CapAnswers ans = ask_answers(con);
  Real theta = kKep3FirstInclination;
  Kep3Design d;
  for (;;) {
    d = design_kep3(ans, theta);
    if (d.outcome == Outcome::overload) program::end_program_after(con, console::text_of(message_of(ans, d)), true);
    if (d.outcome != Outcome::column_too_small) break;
    ask_for_larger_column(con, message_of(ans, d), ans.a, ans.b);
    theta = d.theta;
  }
  con.clear_screen();
  console::print(con, kep3_report(ans, d));
  program::wait_for_space(con);
  draw_kep3_sketch(con, ans, d);
  program::wait_for_space(con);
  console::leave_graphics(con);
}

}  // namespace pile_caps
