// Pile cap on two piles (KEP2): one column centred between two piles, sized by
// a strut-and-tie model. Two struts run from the column to the pile heads and
// a tie joins the piles at the bottom; the strut inclination is raised from
// 0.8 rad until the strut stress at the column no longer exceeds fck. The same
// section is also designed for bending, and the larger areas govern the bars.
#include <span>
#include <string>

#include "design_basis/bars.h"
#include "design_basis/materials.h"
#include "design_basis/steel.h"
#include "pile_caps/pile_caps.h"
#include "pile_caps/pile_tables.h"
#include "shell/canvas.h"
#include "shell/console.h"
#include "shell/menu.h"

namespace pile_caps {
namespace {

using num::Ext;
using num::Real;
using shell::line_end;
using shell::Marker;
using shell::number_text;
using shell::print_line;
using shell::print_line_at;
using shell::print_text;

constexpr double pi = 3.141592;

struct PileType {
  const char* letter;
  std::span<const PileRow> rows;
  double spacing_factor;  // L = factor·φ, axis to axis
  const char* report_text;
  const char* sketch_text;
};

constexpr PileType kPreMoulded = {"p", kPreMouldedPiles, 2.5, "estaca pre moldada", "pre moldada"};
constexpr PileType kStrauss = {"s", kStraussPiles, 3, "estaca tipo strauss ", "tipo strauss"};

// The fixed sketch, not to scale: elevation (top left), cross-section (top
// middle) and plan (bottom left), in canvas pixels.
constexpr shell::Stroke kSketch[] = {
    shell::box(90, 0, 130, 15),                                   // column, elevation
    shell::box(10, 15, 200, 50),                                  // cap, elevation
    shell::box(30, 45, 50, 70),                                   // left pile, elevation
    shell::box(160, 45, 180, 70),                                 // right pile, elevation
    shell::polyline({{20, 20}, {20, 45}, {190, 45}, {190, 20}}),  // main bars, bent up at both ends
    shell::polyline({{30, 25}, {30, 20}, {180, 20}, {180, 25}}),  // top bars, bent down at both ends
    shell::line(10, 85, 200, 85),                                 // length dimension line
    shell::box(230, 15, 230, 50),                                 // height dimension (a vertical line)
    shell::box(250, 15, 350, 50),                                 // cap, cross-section
    shell::box(290, 0, 310, 15),                                  // column, cross-section
    shell::box(260, 20, 340, 45),                                 // stirrup
    shell::box(290, 45, 310, 70),                                 // pile, cross-section
    shell::line(250, 85, 350, 85),                                // width dimension line
    shell::box(10, 100, 200, 130),                                // cap, plan
    shell::box(30, 110, 50, 120),                                 // left pile, plan
    shell::box(85, 110, 125, 120),                                // column, plan
    shell::box(160, 110, 180, 120),                               // right pile, plan
    shell::line(40, 140, 170, 140),                               // spacing dimension line
};

}  // namespace

void kep2() {
  // 1. Opening and dialogue.
  line_end();
  shell::module_frame();
  print_text("bloco s/ 2 estacas");
  line_end();
  line_end();
  shell::print_contact_lines();
  line_end();
  print_text("nome ou numero do bloco");
  const std::string name = shell::input_text(Marker::shown);
  line_end();
  print_text("fornecer as caracteristicas do concreto e aco a seguir");
  line_end();
  line_end();
  const design_basis::Materials mat = design_basis::material_dialogue();
  const Real fck = mat.fck;
  const Real fcd = mat.fcd;
  const Real fyd = mat.fyd;
  const Real xi_lim = mat.xi_lim;
  const Real kmd_lim = mat.kmd_lim;
  line_end();
  print_text("fornecer parametros a seguir solicitados para dimensionamento ");
  line_end();
  line_end();
  print_text("carga do pilar (t)");
  const Real P = shell::input_number(Marker::none);
  Real a, b;
  print_text("dimensoes do pilar a,b (cm)");
  shell::input_two_numbers(Marker::none, a, b);
  std::string pile_letter;
  for (;;) {
    print_text("tipo de estaca ...(p) premoldada / (s) strauss");
    pile_letter = shell::input_text(Marker::shown);
    if (pile_letter == kPreMoulded.letter || pile_letter == kStrauss.letter) break;
  }
  const PileType& pile = pile_letter == kPreMoulded.letter ? kPreMoulded : kStrauss;

  // 2. Pile diameter and spacing.
  const Real q = P / 2;
  const Real phi = pile_diameter(pile.rows, q);
  if (phi == 0) {
    line_end();
    print_text("...carga excessiva para 2 estacas...");
    line_end();
    shell::wait_for_space();
    shell::end_program();
  }
  Real L = pile.spacing_factor * phi;

  // 3. Strut inclination: raised in steps of 1/180 rad up to just above
  // 0.96 rad until the strut stress at the column (kg/cm²) is within fck;
  // beyond that only a larger column helps, and θ is kept.
  Real theta = 0.8;
  Real Ac, sigma0, sigma_c;
  for (;;) {
    Ac = b * a;
    sigma0 = P / Ac;
    sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
    while (1000 * sigma_c > fck && theta <= 0.96) {
      theta = theta + Ext(1) / 180;
      sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
    }
    if (!(1000 * sigma_c > fck)) break;
    print_text("secao do pilar insuficiente  entre com dimensoes (a , b)");
    shell::input_two_numbers(Marker::shown, a, b);
  }

  // 4. Cap geometry, forces and stresses.
  const Real Fb = (P / 2) / num::sin(theta);
  const Real T = ((P * 1.15) / 2) / num::tan(theta);
  const Real Ap = (phi * phi * pi) / 4;
  const Real sigma_p = (Fb / Ap) / num::sin(theta);
  const Real dS = (L / 2) * num::tan(theta);
  Real h = 10 + dS;
  const Real B = num::floor(30.5 + phi);
  h = num::floor(0.5 + h);
  const Real C = num::floor((phi + L) + 30.5);  // with the spacing not yet rounded
  L = num::floor(0.5 + L);
  const Real sigma_t = ((T * 1.4) / B) / h;
  const Real tau = ((P / 2) / B) / h;
  const Real As_tie = (T * 1.4) / fyd;
  const Real As_tie_top = As_tie / 5;
  const Real M = (L * P) / 4;

  // 5. Bending design of the rectangular section B × h.
  const int c = 5;  // cover
  const Real d = h - c;
  const Real Md = 1.4 * M;
  const Real kmd = ((Md / B) / fcd) / (d * d);
  Real As_flex, As_flex_top;
  if (kmd <= kmd_lim) {
    const Real xi = 1.25 - num::sqrt(1.5625 - 3.6765 * kmd);
    const Real kz = 1 - 0.4 * xi;
    const Real eps_s = 3.5 * (1 - xi) / xi;
    const Real sigma_s = design_basis::steel_stress(mat, eps_s);
    As_flex = ((Md / kz) / d) / sigma_s;
    As_flex_top = 0;
  } else {
    const Real M1 = B * kmd_lim * fcd * (d * d);  // the moment at the limit depth
    const Real dM = Md - M1;
    const Real eps_s = 3.5 * (1 - xi_lim) / xi_lim;
    const Real sigma_s = design_basis::steel_stress(mat, eps_s);
    const Real z = d * (1 - 0.4 * xi_lim);
    As_flex = (M1 / z + dM / (d - c)) / sigma_s;
    const Real eps_s_top = 3.5 * (xi_lim - c / d) / xi_lim;
    const Real sigma_s_top = design_basis::steel_stress(mat, eps_s_top);
    As_flex_top = (dM / (d - c)) / sigma_s_top;
  }

  // 6. Stirrups.
  const Real Asw = (q * 28) / h;
  const auto stirrups = design_basis::select_by_spacing(Asw, 200, 10);
  const std::string spacing_text = number_text(num::floor(0.5 + stirrups.spacing));

  // 7. Governing steel and bars.
  const Real As_top = As_flex_top >= As_tie_top ? As_flex_top : As_tie_top;
  const std::string top_text = number_text(num::truncated2(As_top));
  const auto top_bars = design_basis::select_by_count(As_top, 5);
  const Real As_main = As_flex >= As_tie ? As_flex : As_tie;
  const std::string main_text = number_text(num::truncated2(As_main));
  const auto main_bars = design_basis::select_by_count(As_main, 7);

  // 8. Report.
  shell::clear_screen();
  print_line({"bloco............................ ", name});
  print_line({"carga............................", P, " t"});
  print_line({"comprimento do bloco.............", num::floor(phi + L + 30.5), " cm"});
  print_line({"largura do bloco.................", num::rounded(B), " cm"});
  print_line({"altura do bloco..................", num::rounded(h), " cm"});
  print_line({"distancia entre estacas..........", num::rounded(L), " cm"});
  print_line({"tensao na biela pilar............", num::rounded(1000 * sigma_c), " kg/cm2"});
  print_line({"tensao na biela estaca...........", num::rounded(1000 * sigma_p), " kg/cm2"});
  print_line({"tensao tracao no bloco...........", num::rounded(1000 * sigma_t), " limite 15 kg/cm2"});
  print_line({"inclinacao das bielas............", num::rounded(180 * theta / pi), " graus"});
  print_line({"puncao no bloco..................", num::rounded(1000 * tau), " limite 15 kg/cm2"});
  print_line({"diametro da estaca...............", phi, " cm"});
  print_line({"armacao principal(biela).........", num::rounded(As_tie), " cm2"});
  print_line({"armacao principal(flexao)........", num::rounded(As_flex), " cm2"});
  print_line({"armacao superior(biela)..........", num::rounded(As_tie / 5), " cm2"});
  print_line({"armacao superior (flexao)........", num::rounded(As_flex_top), " cm2"});
  print_line({"estribos..........................", stirrups.label, " c/ ", spacing_text, " cm"});
  print_line({pile.report_text});
  print_line({"fck=", fck, " kg/cm2   aco CA ", mat.steel_class, mat.steel_type});
  shell::wait_for_space();

  // 9. Sketch and its labels.
  shell::enter_graphics();
  shell::draw_strokes(kSketch);
  print_line_at(3, 12, {"as"});
  print_line_at(6, 12, {"ai"});
  print_line_at(11, 13, {C});
  print_line_at(4, 28, {h});
  print_line_at(11, 38, {B});
  print_line_at(18, 13, {L});
  print_line_at(4, 41, {"est"});
  print_line_at(1, 50, {"bloco ", name});
  print_line_at(2, 50, {"pilar", a, " x ", b, " carga ", P, " t"});
  print_line_at(3, 50, {"dia.estaca", phi, " cm"});
  print_line_at(4, 50, {pile.sketch_text});
  print_line_at(10, 50, {"B=", num::rounded(B)});
  print_line_at(11, 50, {"H=", num::rounded(h)});
  print_line_at(12, 50, {"L=", num::rounded(phi + L + 30)});
  print_line_at(13, 50, {"E=", num::rounded(L)});
  print_line_at(14, 40, {"as=", top_text, " cm2  ", top_bars.count, " fo.de ", top_bars.label});
  print_line_at(15, 40, {"ai=", main_text, " cm2  ", main_bars.count, " fo.de ", main_bars.label});
  print_line_at(16, 40, {"est ", stirrups.label, " c/ ", spacing_text, " cm"});
  shell::wait_for_space();
  shell::leave_graphics();
}

}  // namespace pile_caps
