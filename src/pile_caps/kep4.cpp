// Cap on four piles: one column at the centre of a square of four piles of
// equal diameter. Strut-and-tie model: an inclined strut from the column to
// each pile, ties along the cap bottom over the four sides and the two
// diagonals, horizontal stirrups from the larger tie.
#include <array>
#include <span>
#include <string>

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

using design_basis::select_by_count;
using design_basis::select_by_spacing;
using num::Ext;
using num::Real;
using num::rounded;
using shell::box;
using shell::circle;
using shell::line;
using shell::line_end;
using shell::polyline;
using shell::Marker;
using shell::number_text;
using shell::print_line;
using shell::print_line_at;
using shell::print_text;

constexpr double kPi = 3.141592;
constexpr char kDiameterSign[] = "\xED";

struct PileType {
  const char* letter;
  std::span<const PileRow> table;
  double spacing_factor;  // pile spacing E = factor · φ
  const char* report_line;
  const char* overload_message;
  bool empty_line_before_overload;
};

constexpr std::array<PileType, 2> kPileTypes{{
    {"p", kPreMouldedPiles, 2.5, "estaca pre moldada", "..usar estacas Franki...", false},
    {"s", kStraussPiles, 3, "estaca tipo strauss ", "...usar estacas Franki...", true},
}};

const PileType* pile_type_of(const std::string& letter) {
  for (const auto& type : kPileTypes) {
    if (letter == type.letter) return &type;
  }
  return nullptr;
}

// The fixed sketch: first elevation (top left), plan (bottom left), second
// elevation (top right).
constexpr shell::Stroke kSketch[] = {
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

void kep4() {
  shell::module_frame();
  shell::print_web_contact_line();
  line_end();
  shell::print_email_contact_line();
  line_end();
  line_end();
  print_line({"..........bloco s/ 4  estacas........... "});
  line_end();
  line_end();
  print_line({"fornecer dados dos parametros a seguir para dimensionamento"});
  line_end();

  print_text("nome ou numero do bloco");
  const std::string name = shell::input_text(Marker::shown);
  print_text("carga do pilar (t)");
  const Real P = shell::input_number(Marker::none);
  print_text("dimensoes do pilar a,b (cm)");
  Real a, b;
  shell::input_two_numbers(Marker::none, a, b);

  const design_basis::Materials materials = design_basis::material_dialogue();
  const Real fck = materials.fck;
  const Real fyd = materials.fyd;

  const PileType* pile_type = nullptr;
  while (pile_type == nullptr) {
    print_text("tipo de estaca ...(p) de premoldada  / (s) de strauss");
    pile_type = pile_type_of(shell::input_text(Marker::shown));
  }

  // Pile diameter and spacing from the load per pile.
  const Ext q = P / 4;
  const Real phi = pile_diameter(pile_type->table, q);
  if (phi == 0) {
    if (pile_type->empty_line_before_overload) line_end();
    print_line({pile_type->overload_message});
    shell::wait_for_space();
    shell::end_program();
  }
  const Real E = pile_type->spacing_factor * phi;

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
  // helps, ends the design with a message and returns to the menu.
  Real Ac = a * b;
  Real theta = 0.8;
  const auto stays_below_right_angle = [&] { return Real(theta + Ext(1) / 180) < Ext(kPi) / 2; };
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = (P / Ac) / (num::sin(theta) * num::sin(theta));
    if (1000 * sigma_c > fck) {
      if (1000 * P / Ac < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      ask_for_larger_column(1000 * P, fck, theta, a, b);
      Ac = a * b;
      continue;
    }
    const Real Fb = (P / 4) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (1000 * sigma_p > fck) {
      if (1000 * (P / 4) / Ap < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      line_end();
      print_line({"tensao na biela da estaca excede fck: aumente fck ou o diametro da estaca"});
      shell::wait_for_space();
      return;
    }
    break;
  }

  // Cap height and length (kept unrounded).
  const Real d = (num::sqrt(2) * E / 2) * num::tan(theta);
  const Real H = 10 + d;
  const Real L = phi + E + 30;

  // Ties: the horizontal force per pile along the diagonal and its component
  // along each side.
  const Real Hp = (P / 4) / num::tan(theta);
  const Real Hs = Hp / num::sqrt(2);
  const Real As_l = Hs * 1.4 * 0.6 / fyd;
  const Real As_m = Hp * 1.4 * 0.4 / fyd;

  const auto diagonal_bars = select_by_count(As_m, 3);
  const auto side_bars = select_by_count(As_l, 3);
  const std::string diagonal_count_text = number_text(rounded(diagonal_bars.count));
  const std::string side_count_text = number_text(rounded(side_bars.count));

  // Horizontal stirrups: one eighth of the larger tie area over the cap height.
  const Real Ah = As_m < As_l ? Real(As_l / 8) : Real(As_m / 8);
  const auto stirrups = select_by_spacing(Ah, H, 10);
  const std::string stirrup_spacing_text = number_text(rounded(stirrups.spacing));

  shell::clear_screen();
  print_line({"bloco............................ ", name});
  print_line({"carga............................", P, " t"});
  print_line({"comprimento do bloco.............", rounded(L), " cm"});
  print_line({"altura do bloco..................", rounded(H), " cm"});
  print_line({"distancia entre estacas..........", rounded(E), " cm"});
  print_line({"tensao na biela pilar............", rounded(1000 * sigma_c), " kg/cm2"});
  print_line({"tensao na biela estaca...........", rounded(1000 * sigma_p), " kg/cm2"});
  print_line({"inclinacao das bielas............", rounded(180 * theta / kPi), " graus"});
  print_line({"diametro da estaca...............", phi, " cm"});
  print_line({"armacao sobre os lados...........", rounded(As_l), " cm2"});
  print_line({"armacao sobre as medianas........", rounded(As_m), " cm2"});
  print_line({"estribos.........................", rounded(100 * Ah) / 100, "  cm2"});
  print_line({pile_type->report_line});
  print_line({"fck=", fck, " kg/cm2   aco CA", materials.steel_class,
              materials.steel_type});
  shell::wait_for_space();

  shell::enter_graphics();
  shell::clear_canvas();
  shell::draw_strokes(kSketch);
  print_line_at(5, 21, {"estr"});
  print_line_at(5, 52, {"estr"});
  print_line_at(6, 34, {rounded(H)});
  print_line_at(18, 34, {rounded(E)});
  print_line_at(11, 18, {rounded(phi + E + 30)});
  print_line_at(14, 50, {"arm.lados   4 x ", side_count_text, " ", kDiameterSign, " ", side_bars.label});
  print_line_at(15, 50,
                {"arm.media.  2 x ", diagonal_count_text, " ", kDiameterSign, " ", diagonal_bars.label});
  print_line_at(16, 50, {"estr.hor.", kDiameterSign, stirrups.label, " c/ ", stirrup_spacing_text});
  print_line_at(17, 50, {"dia.estaca ", phi, " cm"});
  print_line_at(20, 50, {"H=", rounded(H), " cm"});
  print_line_at(21, 50, {"E=", E, " cm"});
  print_line_at(22, 50, {"L=", rounded(L), " cm"});
  shell::wait_for_space();
  shell::leave_graphics();
}

}  // namespace pile_caps
