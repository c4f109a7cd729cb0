// Cap on three piles at the corners of an equilateral triangle, the column at
// its centre. Strut-and-tie model: the strut inclination is raised one degree
// at a time from 0.785 rad until the strut stresses at the column and at the
// piles no longer exceed fck; ties run over the three sides and the three
// medians of the pile triangle.
#include <span>
#include <string>
#include <string_view>

#include "design_basis/bars.h"
#include "design_basis/materials.h"
#include "pile_caps/column_prompt.h"
#include "pile_caps/pile_caps.h"
#include "pile_caps/pile_tables.h"
#include "shell/canvas.h"
#include "shell/console.h"
#include "shell/menu.h"

namespace pile_caps {
namespace {

using num::Ext;
using num::Real;
using shell::box;
using shell::circle;
using shell::line;
using shell::Marker;
using shell::polyline;
using shell::print_line;
using shell::print_line_at;

constexpr double kPi = 3.141592;
constexpr const char* kDiameterSign = "\xED";  // code page 437 character 237

struct PileType {
  std::string_view letter;
  std::span<const PileRow> rows;
  double spacing_factor;  // E = factor·φ, axis to axis
  const char* overload_message;
  const char* report_line;
  const char* sketch_line;  // before "φ <diameter> cm"; none for Franki piles
};

constexpr PileType kPileTypes[] = {
    {"p", kPreMouldedPiles, 2.5, "....carga excessiva para 3 estacas...", "estaca pre moldada",
     "estaca pre-mold "},
    {"s", kStraussPiles, 3.0, "...carga excessiva para 3 estacas...", "estaca tipo strauss ",
     "estaca strauss "},
    {"f", kFrankiPiles, 3.0, "...carga excessiva para 3 estacas...", "estaca tipo franki ", nullptr},
};

const PileType* pile_type_of(std::string_view letter) {
  for (const auto& type : kPileTypes) {
    if (type.letter == letter) return &type;
  }
  return nullptr;
}

// The sketch: a fixed drawing, not to scale, in canvas pixels.
constexpr shell::Stroke kSketch[] = {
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

}  // namespace

void kep3() {
  shell::module_frame();
  shell::print_contact_lines();
  shell::line_end();
  print_line({"bloco s/ 3 estacas"});
  shell::line_end();
  shell::line_end();
  print_line({"fornecer dados sobre concreto e aco a seguir"});
  shell::line_end();
  const design_basis::Materials materials = design_basis::material_dialogue();
  const Real fck = materials.fck;
  const Real fyd = materials.fyd;
  shell::line_end();
  print_line({"fornecer os parametros solicitados a seguir para dimensionamento"});
  shell::line_end();

  shell::print_text("nome ou numero do bloco");
  const std::string name = shell::input_text(Marker::shown);
  shell::print_text("carga do pilar (t)");
  const Real P = shell::input_number(Marker::none);
  shell::print_text("dimensoes do pilar a,b (cm)");
  Real a, b;
  shell::input_two_numbers(Marker::none, a, b);
  const std::string fck_text = shell::number_text(fck);
  const std::string steel_class_text = shell::number_text(materials.steel_class);
  const PileType* pile = nullptr;
  while (pile == nullptr) {
    shell::print_text("tipo de estaca ...(p) de premoldada / (s) de straus / (f) de frank");
    pile = pile_type_of(shell::input_text(Marker::shown));
  }

  // Pile diameter from the load per pile, spacing from the diameter.
  const Real q = P / 3;
  const Real phi = pile_diameter(pile->rows, q);
  if (phi == 0) {
    shell::line_end();
    print_line({pile->overload_message});
    shell::wait_for_space();
    shell::end_program();
  }
  Real E = pile->spacing_factor * phi;

  // Strut inclination, in kg and kg/cm².
  const Real N = 1000 * P;
  Real Ac = a * b;
  Real sigma_0 = N / Ac;
  const Real degree = Ext(kPi) / 180;
  Real theta = 0.785;
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = sigma_0 / squared(num::sin(theta));
    if (sigma_c > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    if (sigma_c > fck) {
      // The column is too small even at the steepest strut: ask for a larger one.
      ask_for_larger_column(N, fck, theta, a, b);
      Ac = a * b;
      sigma_0 = N / Ac;
      continue;
    }
    const Real Fb = (N / 3) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (sigma_p > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    break;
  }

  // Cap height from the strut lever arm (centre to pile axis, E/√3, times tan θ).
  const Real d = (E / 3) * num::sqrt(3) * num::tan(theta);
  const Real H = num::rounded(d + 10);
  const Real L = num::rounded(1.15 * phi + 34.64 + E);

  // Ties, in t: the horizontal force per pile, shared 0.7 over the two sides
  // that meet at the pile and 0.3 over its median.
  const Real Hp = (P / 3) / num::tan(theta);
  const Real Hs = num::sqrt(3) * Hp / 3;
  const Real As_l = Hs * 1.4 * 0.7 / fyd;
  const Real As_m = Hp * 1.4 * 0.3 / fyd;
  const auto side_bars = design_basis::select_by_count(As_l, 3);
  const auto median_bars = design_basis::select_by_count(As_m, 3);
  const std::string side_count_text = shell::number_text(side_bars.count);
  const std::string median_count_text = shell::number_text(median_bars.count);

  const Real Ast = (As_m + As_l) / 8;
  const auto stirrups = design_basis::select_by_spacing(Ast, 100, 10);
  const std::string stirrup_spacing_text = shell::number_text(num::rounded(stirrups.spacing));

  shell::clear_screen();
  E = num::rounded(E);

  print_line({"bloco............................ ", name});
  print_line({"carga............................", P, " t"});
  print_line({"comprimento do bloco.............", L, " cm"});
  print_line({"altura do bloco..................", H, " cm"});
  print_line({"distancia entre estacas..........", E, " cm"});
  print_line({"tensao na biela pilar............", num::rounded(sigma_c), " kg/cm2"});
  print_line({"tensao na biela estaca...........", num::rounded(sigma_p), " kg/cm2"});
  print_line({"inclinacao das bielas............", num::rounded(180 * theta / kPi), " graus"});
  print_line({"diametro da estaca...............", phi, " cm"});
  print_line({"armacao sobre os lados...........", num::rounded(As_l), " cm2"});
  print_line({"armacao sobre as medianas........", num::rounded(As_m), " cm2"});
  print_line({"estribos.........................", num::rounded(100 * Ast) / 100, " cm2"});
  print_line({pile->report_line});
  print_line({"concreto fck=", fck_text, " kg/cm2       aco CA", " ", steel_class_text, " ",
              materials.steel_type});
  shell::wait_for_space();

  shell::enter_graphics();
  shell::draw_strokes(kSketch);
  print_line_at(6, 20, {"estr"});
  print_line_at(18, 26, {E});
  print_line_at(6, 50, {"estr"});
  print_line_at(6, 34, {H});
  print_line_at(12, 18, {L});
  print_line_at(12, 50, {"bloco ", name});
  print_line_at(13, 50, {"pilar ", a, " x ", b, " carga ", P, " t"});
  if (pile->sketch_line != nullptr) {
    print_line_at(18, 50, {pile->sketch_line, kDiameterSign, " ", phi, " cm"});
  }
  print_line_at(19, 50, {"concreto ", fck_text, "kg/cm2  aco CA", steel_class_text, materials.steel_type});
  print_line_at(14, 50, {"arm.lados  3 x ", side_count_text, " ", kDiameterSign, " ", side_bars.label});
  print_line_at(15, 50,
        {"arm.medianas  3 x ", median_count_text, " ", kDiameterSign, " ", median_bars.label});
  print_line_at(16, 50, {"estr = ", stirrups.label, " c/ ", stirrup_spacing_text});
  print_line_at(20, 50, {"H=", H, " cm"});
  print_line_at(21, 50, {"E=", E, " cm"});
  print_line_at(22, 50, {"L=", L, " cm"});
  shell::wait_for_space();
  shell::leave_graphics();
}

}  // namespace pile_caps
