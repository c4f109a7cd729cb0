// Square footing (TIVNEL). The side carries 1.05 times the column load at the
// admissible pressure, cut down to whole centimetres; the useful height is
// 0.27 of the larger difference between side and column side. Ties by the
// strut-and-tie force N'/8 over each overhang, at least 0.15 % of the
// trapezoid under the slope; the shear stress at d0/2 from the column face is
// only reported.
#include "footings/tivnel.h"

#include "console/canvas.h"
#include "console/console.h"
#include "program/module_services.h"

namespace footings {
namespace {

using console::box;
using console::circle;
using console::Entry;
using console::line;
using console::Marker;
using console::number_text;
using console::polyline;
using num::Ext;

constexpr int kMinimumEdgeHeight = 10;  // cm
constexpr int kBarWidth = 100;          // cm: the bars are spaced per metre
constexpr int kMinimumSpacing = 10;     // cm

// The fixed sketch, not to scale: the plan on top, a section below, in
// canvas pixels; the letters are written between the strokes.
constexpr console::Stroke kPlanAndSection[] = {
    box(70, 25, 280, 125),    // footing outline, plan
    box(150, 50, 200, 100),   // flat top around the column, plan
    box(160, 55, 190, 95),    // column, plan
    line(70, 25, 150, 50),    // slope edges, plan
    line(200, 50, 280, 25),
    line(70, 125, 150, 100),
    line(200, 100, 280, 125),
    // Section outline: the column stub with its break line, the flat top, the
    // slopes, the edges and the base, drawn as one line on from the last
    // point (held here in two rows).
    polyline({{160, 150}, {170, 145}, {170, 150}, {190, 145}, {190, 160}, {200, 160}, {280, 185}, {280, 195}}),
    polyline({{280, 195}, {70, 195}, {70, 185}, {150, 160}, {160, 160}, {160, 150}}),
    polyline({{80, 185}, {80, 190}, {270, 190}, {270, 185}}),  // bottom bar with end hooks
};

// Bars of the other direction in the section, one pixel each.
constexpr int kCrossBarsFrom = 90, kCrossBarsTo = 260, kCrossBarsStep = 10, kCrossBarsY = 187;

constexpr console::Stroke kSideDimensions[] = {
    line(70, 140, 280, 140),  // l, horizontal, with its end marks
    circle(70, 140, 3),
    circle(280, 140, 3),
    line(30, 25, 30, 125),  // l, vertical, with its end marks
    circle(30, 25, 3),
    circle(30, 125, 3),
};

constexpr console::Stroke kHeightDimensions[] = {
    line(30, 160, 30, 195),   // h
    line(70, 185, 70, 185),   // one pixel
    circle(30, 160, 3),       // end marks of h
    circle(30, 195, 3),
    line(320, 185, 320, 195),  // edge height, with its end marks
    circle(320, 185, 3),
    circle(320, 195, 3),
};

void print_heading(console::Console& con) {
  console::print_line(con, {"sapata quadrada"});
  con.line_end();
  program::print_contact_lines(con);
  con.line_end();
}

void ask_footing(console::Console& con, TivnelAnswers& ans) {
  con.print_text("nome da sapata");
  ans.name = console::input_text(con, Marker::shown);
  ans.sigma_adm = console::ask_number(con, {"taxa adm.do solo (t/m2)"}, Marker::shown, Entry::positive);
  ans.N = console::ask_number(con, {"carga N (t)"}, Marker::shown, Entry::positive);
  console::ask_two_numbers(con, {"dimensao da coluna  a , b  (cm)"}, Marker::shown, Entry::positive, ans.a, ans.b);
}

void draw_sketch(console::Console& con) {
  console::enter_graphics(con);
  console::draw_strokes(con, kPlanAndSection);
  for (int x = kCrossBarsFrom; x <= kCrossBarsTo; x += kCrossBarsStep) console::set_pixel(con, x, kCrossBarsY);
  console::draw_strokes(con, kSideDimensions);
  console::print_line_at(con, 9, 4, {"l"});
  console::print_line_at(con, 18, 22, {"l"});
  console::draw_strokes(con, kHeightDimensions);
  console::print_line_at(con, 20, 8, {"h"});
  console::print_line_at(con, 23, 45, {"d"});  // the edge height
  console::print_line_at(con, 9, 14, {"b"});
  console::print_line_at(con, 14, 22, {"a"});
}

}  // namespace

void draw_tivnel_sketch(console::Console& con, const TivnelAnswers& ans, const TivnelDesign& d) {
  draw_sketch(con);
  console::print(con, tivnel_results(ans, d));
}

console::Report tivnel_results(const TivnelAnswers& ans, const TivnelDesign& d) {
  using console::label;
  using console::line_at;
  using console::unit;
  using console::value;
  const design_basis::Materials& mat = ans.materials;
  return {
      line_at(1, 1, {label("aco CA"), mat.steel_class, design_basis::steel_type_value(mat), label("  fck="), mat.fck,
                     unit(" kg/cm2")}),
      line_at(1, 60, {"sapata ", ans.name}),
      line_at(2, 60, {label("l="), value(d.l_text), unit(" m")}),
      line_at(3, 60, {label("h="), d.h, unit(" cm")}),
      line_at(4, 60, {label("d="), d.e, unit(" cm")}),
      line_at(5, 60, {label("a="), value(d.a_text), label(" b="), value(d.b_text), console::common_unit(" cm")}),
      line_at(10, 60, {label("SF // b="), num::truncated2(d.As_b), unit(" cm2/m")}),
      line_at(12, 60, {label("SF // a="), num::truncated2(d.As_a), unit(" cm2/m")}),
      line_at(15, 60, {label("arm // b "), value(d.bars_b.label), value("c/"), value(d.spacing_text_b)}),
      line_at(17, 60, {label("arm // a "), value(d.bars_a.label), value("c/"), value(d.spacing_text_a)}),
      line_at(20, 60, {label("puncao"), num::floor(d.tau), unit(" t/m2")}),
      line_at(21, 60, {label("adm."), num::floor(mat.fck / 25 * 10), unit(" t/m2")}),
      line_at(22, 60, {label("taxa="), ans.sigma_adm, unit(" t/m2")}),
      line_at(23, 60, {label("carga="), ans.N, unit(" t")}),
  };
}

const char* message_of(TivnelOutcome outcome) {
  return outcome == TivnelOutcome::footing_smaller_than_column ? kFootingSmallerThanColumn : "";
}

TivnelDesign design_tivnel(const TivnelAnswers& ans) {
  const Real N = ans.N;
  TivnelDesign d;
  d.a_text = number_text(ans.a);
  d.am = ans.a / 100;
  d.b_text = number_text(ans.b);
  d.bm = ans.b / 100;
  const Real am = d.am, bm = d.bm;

  // Footing side, cut down to whole centimetres.
  d.N1 = 1.05 * N;
  const Real N1 = d.N1;
  d.A = N1 / ans.sigma_adm;
  const Ext side = num::floor(100 * num::sqrt(d.A)) / 100;
  d.l = side;
  d.l_text = number_text(side);
  const Real l = d.l;

  // Heights: the larger overhang governs.
  d.d1 = 0.27 * (l - am);
  d.d2 = 0.27 * (l - bm);
  d.d = d.d2 <= d.d1 ? d.d1 : d.d2;
  const Real useful = d.d;
  if (useful <= 0) {
    d.outcome = TivnelOutcome::footing_smaller_than_column;
    return d;
  }
  d.hm = 0.10 + useful;
  d.em = 0.2 * d.hm;
  d.h = num::floor(100 * d.hm);
  d.e = num::floor(100 * d.em);
  if (d.e < kMinimumEdgeHeight) d.e = kMinimumEdgeHeight;

  // Tie forces and their steel.
  d.T1 = (N1 / 8) * (l - am) / useful;
  d.T2 = (N1 / 8) * (l - bm) / useful;
  d.As1 = 1.6 * d.T1 / ans.materials.fyd;
  d.As2 = 1.6 * d.T2 / ans.materials.fyd;

  // Minimum steel: 0.15 % of the trapezoid from the column side to the side l.
  d.S1 = ((am + l) / 2) * useful;
  d.S2 = ((bm + l) / 2) * useful;
  d.As1_min = 0.15 * d.S1 / 100 * 10000;
  d.As2_min = 0.15 * d.S2 / 100 * 10000;
  d.As_b = d.As1 > d.As1_min ? d.As1 : d.As1_min;
  d.As_a = d.As2 > d.As2_min ? d.As2 : d.As2_min;

  // Shear over the larger overhang, at d0/2 from the column face.
  d.c = bm > am ? am : bm;
  d.d0 = d.h / 100 - 0.05;
  d.de = d.e / 100 - 0.05;
  d.x = ((l - d.c) - d.d0) / 2;
  d.dx = (d.d0 - d.de) * d.x * 2 / (l - d.c) + d.de;
  d.V = d.x * ans.sigma_adm;
  d.tau = 1.4 * d.V / d.dx;

  // Bars in both directions.
  d.bars_b = design_basis::select_by_spacing(d.As_b, kBarWidth, kMinimumSpacing);
  d.spacing_text_b = number_text(num::rounded(d.bars_b.spacing));
  d.bars_a = design_basis::select_by_spacing(d.As_a, kBarWidth, kMinimumSpacing);
  d.spacing_text_a = number_text(num::rounded(d.bars_a.spacing));
  return d;
}

void tivnel(console::Console& con) {
  print_heading(con);
  TivnelAnswers ans;
  ans.materials = design_basis::material_dialogue(con, kTivnelMaterials);
  for (;;) {
    ask_footing(con, ans);
    const TivnelDesign d = design_tivnel(ans);
    if (d.outcome != TivnelOutcome::designed) {
      program::show_module_message(con, message_of(d.outcome));
    } else {
      draw_tivnel_sketch(con, ans, d);
      program::wait_for_space(con);
      console::leave_graphics(con);
    }
    con.clear_screen();
    con.print_text("outra sapata (s/n)");
    if (console::input_text(con, Marker::shown) != "s") return;
  }
}

}  // namespace footings
