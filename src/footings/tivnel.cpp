// Square footing (TIVNEL): the dialogue, the plan and section with the
// results over them, and the closing question that asks for another footing.
#include "footings/tivnel.h"

#include "console/canvas.h"
#include "console/checks.h"
#include "module_services/report_pieces.h"

namespace footings {
namespace {

using console::box;
using console::circle;
using console::line;
using console::Marker;
using console::polyline;
using services::Entry;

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

void tivnel_materials_dialogue(services::Dialogue& ask, TivnelAnswers& ans) {
  ask.show({"sapata quadrada"});
  ask.line_end();
  ask.contact_lines();
  ask.line_end();
  ans.materials = ask.materials(kTivnelMaterials);
}

void tivnel_footing_dialogue(services::Dialogue& ask, TivnelAnswers& ans) {
  ans.name = ask.text("nome", "nome da sapata", Marker::shown);
  ans.sigma_adm = ask.number("sadm", "taxa adm.do solo (t/m2)", Marker::shown, Entry::positive);
  ans.N = ask.number("N", "carga N (t)", Marker::shown, Entry::positive);
  ask.two_numbers("a", "b", {"dimensao da coluna  a , b  (cm)"}, Marker::shown, Entry::positive, ans.a, ans.b);
}

void tivnel_dialogue(services::Dialogue& ask, TivnelAnswers& ans) {
  tivnel_materials_dialogue(ask, ans);
  tivnel_footing_dialogue(ask, ans);
}

void draw_tivnel_sketch(console::Console& con, const TivnelAnswers& ans, const TivnelDesign& d) {
  draw_sketch(con);
  console::print_checked(con, tivnel_results(ans, d));
}

console::Report tivnel_results(const TivnelAnswers& ans, const TivnelDesign& d) {
  using console::label;
  using console::line_at;
  using console::unit;
  using console::value;
  using console::answer;
  const design_basis::Materials& mat = ans.materials;
  return {
      line_at(1, 1, {label("aco CA"), answer(mat.steel_class), services::steel_type_value(mat), label("  fck="),
                     answer(mat.fck), unit(" kg/cm2")}),
      line_at(1, 60, {"sapata ", ans.name}),
      // The side must reach the larger column side.
      line_at(2, 60, {label("l="),
                      console::at_least(value(d.l_text), d.side_cm, "o pilar", ans.a > ans.b ? ans.a : ans.b, "cm"),
                      unit(" m")}),
      line_at(3, 60, {label("h="), d.h, unit(" cm")}),
      line_at(4, 60, {label("d="), d.e, unit(" cm")}),
      line_at(5, 60, {label("a="), answer(value(d.a_text)), label(" b="), answer(value(d.b_text)),
                      console::common_unit(" cm")}),
      line_at(10, 60, {label("SF // b="), num::truncated2(d.As_b), unit(" cm2/m")}),
      line_at(12, 60, {label("SF // a="), num::truncated2(d.As_a), unit(" cm2/m")}),
      line_at(15, 60, {label("arm // b "), value(d.bars_b.label), value("c/"),
                       services::bar_spacing(d.bars_b, d.spacing_text_b)}),
      line_at(17, 60, {label("arm // a "), value(d.bars_a.label), value("c/"),
                       services::bar_spacing(d.bars_a, d.spacing_text_a)}),
      line_at(20, 60, {label("puncao"), console::at_most(num::floor(d.tau), num::floor(mat.fck / 25 * 10)),
                       unit(" t/m2")}),
      line_at(21, 60, {label("adm."), console::limit(num::floor(mat.fck / 25 * 10)), unit(" t/m2")}),
      line_at(22, 60, {label("taxa="), answer(ans.sigma_adm), unit(" t/m2")}),
      line_at(23, 60, {label("carga="), answer(ans.N), unit(" t")}),
  };
}

std::vector<console::Printed> message_of(const TivnelAnswers&, const TivnelDesign& d) {
  if (d.outcome == TivnelOutcome::footing_smaller_than_column) return {kFootingSmallerThanColumn};
  return {};
}

bool another_footing(console::Console& con) {
  con.clear_screen();
  con.print_text("outra sapata (s/n)");
  return console::input_text(con, Marker::shown) == "s";
}

}  // namespace footings
