// Cap on four piles: one column at the centre of a square of four piles of
// equal diameter. Strut-and-tie model: an inclined strut from the column to
// each pile, ties along the cap bottom over the four sides and the two
// diagonals, horizontal stirrups from the larger tie.
#include "pile_caps/kep4.h"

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
using console::number_text;
using console::polyline;
using design_basis::select_by_count;
using design_basis::select_by_spacing;
using num::Ext;
using num::rounded;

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

CapAnswers ask_answers(console::Console& con) {
  CapAnswers ans;
  program::print_web_contact_line(con);
  con.line_end();
  program::print_email_contact_line(con);
  con.line_end();
  con.line_end();
  console::print_line(con, {"..........bloco s/ 4  estacas........... "});
  con.line_end();
  con.line_end();
  console::print_line(con, {"fornecer dados dos parametros a seguir para dimensionamento"});
  con.line_end();

  con.print_text("nome ou numero do bloco");
  ans.name = console::input_text(con, Marker::shown);
  ans.P = console::ask_number(con, {"carga do pilar (t)"}, Marker::none, console::Entry::positive);
  console::ask_two_numbers(con, {"dimensoes do pilar a,b (cm)"}, Marker::none, console::Entry::positive, ans.a,
                           ans.b);
  ans.materials = design_basis::material_dialogue(con, kKep4Materials);
  ans.pile = &design_basis::ask_pile_type(con, "tipo de estaca ...(p) de premoldada  / (s) de strauss",
                                          kKep4PileTypes);
  return ans;
}

}  // namespace

void draw_kep4_sketch(console::Console& con, const CapAnswers&, const Kep4Design& d) {
  console::enter_graphics(con);
  console::clear_canvas(con);
  console::draw_strokes(con, kSketch);
  console::print_line_at(con, 5, 21, {"estr"});
  console::print_line_at(con, 5, 52, {"estr"});
  console::print_line_at(con, 6, 34, {rounded(d.H)});
  console::print_line_at(con, 18, 34, {rounded(d.E)});
  console::print_line_at(con, 11, 18, {rounded(d.phi + d.E + 30)});
  console::print_line_at(con, 14, 50, {"arm.lados   4 x ", d.side_count_text, " ", kDiameterSign, " ", d.side_bars.label});
  console::print_line_at(con, 15, 50,
                {"arm.media.  2 x ", d.diagonal_count_text, " ", kDiameterSign, " ", d.diagonal_bars.label});
  console::print_line_at(con, 16, 50, {"estr.hor.", kDiameterSign, d.stirrups.label, " c/ ", d.stirrup_spacing_text});
  console::print_line_at(con, 17, 50, {"dia.estaca ", d.phi, " cm"});
  console::print_line_at(con, 20, 50, {"H=", rounded(d.H), " cm"});
  console::print_line_at(con, 21, 50, {"E=", d.E, " cm"});
  console::print_line_at(con, 22, 50, {"L=", rounded(d.L), " cm"});
}

console::Report kep4_report(const CapAnswers& ans, const Kep4Design& d) {
  using console::label;
  using console::Role;
  using console::unit;
  return {
      console::Line{{"bloco............................ ", ans.name}},
      console::Line{{label("carga............................"), ans.P, unit(" t")}},
      console::Line{{label("comprimento do bloco............."), rounded(d.L), unit(" cm")}},
      console::Line{{label("altura do bloco.................."), rounded(d.H), unit(" cm")}},
      console::Line{{label("distancia entre estacas.........."), rounded(d.E), unit(" cm")}},
      console::Line{{label("tensao na biela pilar............"), rounded(1000 * d.sigma_c), unit(" kg/cm2")}},
      console::Line{{label("tensao na biela estaca..........."), rounded(1000 * d.sigma_p), unit(" kg/cm2")}},
      console::Line{{label("inclinacao das bielas............"), rounded(180 * d.theta / kPi), unit(" graus")}},
      console::Line{{label("diametro da estaca..............."), d.phi, unit(" cm")}},
      console::Line{{label("armacao sobre os lados..........."), rounded(d.As_l), unit(" cm2")}},
      console::Line{{label("armacao sobre as medianas........"), rounded(d.As_m), unit(" cm2")}},
      console::Line{{label("estribos........................."), rounded(100 * d.Ah) / 100, unit("  cm2")}},
      console::Line{{pile_line(*ans.pile)}},
      console::Line{{label("fck="), ans.materials.fck,
                     console::joined({{Role::unit, " kg/cm2"}, {Role::label, "   aco CA"}}),
                     ans.materials.steel_class, design_basis::steel_type_value(ans.materials)}},
  };
}

std::vector<console::Printed> message_of(const CapAnswers& ans, const Kep4Design& d) {
  switch (d.outcome) {
    case Outcome::overload:
      return {ans.pile == &design_basis::kPreMoulded ? "..usar estacas Franki..." : "...usar estacas Franki..."};
    case Outcome::column_too_small:
      return larger_column_message(1000 * ans.P, ans.materials.fck, d.theta);
    case Outcome::pile_strut_too_stressed:
      return {"tensao na biela da estaca excede fck: aumente fck ou o diametro da estaca"};
    case Outcome::designed:
      break;
  }
  return {};
}

Kep4Design design_kep4(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P;
  const Real fck = ans.materials.fck;
  Kep4Design d;

  // Pile diameter and spacing from the load per pile.
  const Ext q = P / 4;
  d.phi = design_basis::pile_diameter(*ans.pile, q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  d.E = ans.pile->spacing_factor * phi;

  // Strut inclination: raised from 0.8 rad in steps of 1/180 rad until the
  // strut stresses at the column and at the piles no longer exceed fck.
  //
  // Both stresses fall as the strut steepens, towards limits reached only by
  // a vertical strut: the mean column stress 1000·P/Ac and the pile stress
  // 1000·(P/4)/Ap. With a limit at or above fck no inclination passes, and no
  // step past a right angle helps (the strut would lean back). So the search
  // steps only while the failing strut's limit is below fck and the stepped
  // inclination stays below a right angle. Any design that passes below a
  // right angle ends where it did without this bound, the steepest at
  // 0.8 + 138/180 rad (89.8 degrees). Otherwise a failing column strut asks
  // for larger column sides and goes on at the same inclination (an fck at
  // or below 0 always lands here); a failing pile strut, which no column
  // helps, ends the design with a message.
  const Real Ac = ans.a * ans.b;
  Real theta = theta0;
  const auto stays_below_right_angle = [&] { return Real(theta + Ext(1) / 180) < Ext(kPi) / 2; };
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = (P / Ac) / (num::sin(theta) * num::sin(theta));
    if (1000 * sigma_c > fck) {
      if (1000 * P / Ac < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      d.outcome = Outcome::column_too_small;
      d.theta = theta;
      return d;
    }
    const Real Fb = (P / 4) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (1000 * sigma_p > fck) {
      if (1000 * (P / 4) / Ap < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      d.outcome = Outcome::pile_strut_too_stressed;
      return d;
    }
    break;
  }
  d.theta = theta;
  d.sigma_c = sigma_c;
  d.sigma_p = sigma_p;

  // Cap height and length (kept unrounded).
  const Real lever_arm = (num::sqrt(2) * d.E / 2) * num::tan(theta);
  d.H = 10 + lever_arm;
  d.L = phi + d.E + 30;

  // Ties: the horizontal force per pile along the diagonal and its component
  // along each side.
  const Real Hp = (P / 4) / num::tan(theta);
  const Real Hs = Hp / num::sqrt(2);
  d.As_l = Hs * 1.4 * 0.6 / ans.materials.fyd;
  d.As_m = Hp * 1.4 * 0.4 / ans.materials.fyd;

  d.diagonal_bars = select_by_count(d.As_m, 3);
  d.side_bars = select_by_count(d.As_l, 3);
  d.diagonal_count_text = number_text(rounded(d.diagonal_bars.count));
  d.side_count_text = number_text(rounded(d.side_bars.count));

  // Horizontal stirrups: one eighth of the larger tie area over the cap height.
  d.Ah = d.As_m < d.As_l ? Real(d.As_l / 8) : Real(d.As_m / 8);
  d.stirrups = select_by_spacing(d.Ah, d.H, 10);
  d.stirrup_spacing_text = number_text(rounded(d.stirrups.spacing));
  return d;
}

void kep4(console::Console& con) {
  program::module_frame(con);
  CapAnswers ans = ask_answers(con);
  Real theta = kKep4FirstInclination;
  Kep4Design d;
  for (;;) {
    d = design_kep4(ans, theta);
    if (d.outcome == Outcome::overload) {
      const bool pre_moulded = ans.pile == &design_basis::kPreMoulded;
      program::end_program_after(con, console::text_of(message_of(ans, d)), !pre_moulded);
    }
    if (d.outcome == Outcome::pile_strut_too_stressed) {
      con.line_end();
      program::show_module_message(con, console::text_of(message_of(ans, d)));
      return;
    }
    if (d.outcome != Outcome::column_too_small) break;
    ask_for_larger_column(con, message_of(ans, d), ans.a, ans.b);
    theta = d.theta;
  }
  con.clear_screen();
  console::print(con, kep4_report(ans, d));
  program::wait_for_space(con);
  draw_kep4_sketch(con, ans, d);
  program::wait_for_space(con);
  console::leave_graphics(con);
}

}  // namespace pile_caps
