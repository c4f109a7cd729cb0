// Strip footing under a wall (TIVMAR): the dialogue, the cross-section drawn
// to scale with the results over it.
#include "footings/tivmar.h"

#include <array>

#include "console/canvas.h"
#include "console/checks.h"
#include "footings/footings.h"
#include "module_services/report_pieces.h"

namespace footings {
namespace {

using console::kDiameterSign;
using console::Marker;
using num::Ext;
using services::Entry;

// The sketch is the cross-section to scale. A model coordinate (cm, from the
// centre of the base, v downward) is factor·size + offset for one of the
// final sizes in metres; `none` stands for no size.
enum class Size { none, B, bw, HS, HV, HD };

// The sizes are in metres and the result in cm, so a factor of 50 means half the size and 100 the
// whole. With bw = 0.20, of(-50, Size::bw, 3) is -50 * 0.20 + 3 = -7 cm: 3 cm inside the beam's
// left face, which lies at -10.
struct ModelCoordinate {
  double factor;
  Size size;
  double offset;
};

struct ModelPoint {
  ModelCoordinate u, v;
};

constexpr ModelCoordinate cm(double offset) { return {0, Size::none, offset}; }
constexpr ModelCoordinate of(double factor, Size size, double offset = 0) { return {factor, size, offset}; }

// Only the first point_count points are meant; the others stay zero. The radius reaches
// draw_circle unscaled, so a bar's circle keeps its size however large the footing is.
struct SectionStroke {
  enum class Shape { line, box, polyline, circle } shape;
  std::array<ModelPoint, 4> points{};
  int point_count = 0;
  int radius = 0;
};

constexpr SectionStroke line(ModelPoint from, ModelPoint to) {
  return {SectionStroke::Shape::line, {{from, to}}, 2, 0};
}
constexpr SectionStroke box(ModelPoint corner, ModelPoint other) {
  return {SectionStroke::Shape::box, {{corner, other}}, 2, 0};
}
constexpr SectionStroke polyline(ModelPoint p1, ModelPoint p2, ModelPoint p3, ModelPoint p4) {
  return {SectionStroke::Shape::polyline, {{p1, p2, p3, p4}}, 4, 0};
}
constexpr SectionStroke circle(ModelPoint centre, int radius) {
  return {SectionStroke::Shape::circle, {{centre}}, 1, radius};
}

// The outline, beam top left first, round to the slab and back.
constexpr ModelPoint kBeamTopLeft = {of(-50, Size::bw), of(-100, Size::HV)};
constexpr ModelPoint kBeamTopRight = {of(50, Size::bw), of(-100, Size::HV)};
// The design raises HV to HS where it is lower, so this point is never above the beam's top; when
// the two are equal the beam's side shrinks to a point.
constexpr ModelPoint kBeamFaceRight = {of(50, Size::bw), of(-100, Size::HS)};
// The slab's top falls from HS at the beam face to HD at the edge.
constexpr ModelPoint kEdgeTopRight = {of(50, Size::B), of(-100, Size::HD)};
constexpr ModelPoint kBaseRight = {of(50, Size::B), cm(0)};
constexpr ModelPoint kBaseLeft = {of(-50, Size::B), cm(0)};
constexpr ModelPoint kEdgeTopLeft = {of(-50, Size::B), of(-100, Size::HD)};
constexpr ModelPoint kBeamFaceLeft = {of(-50, Size::bw), of(-100, Size::HS)};

// Heights are negative because v runs downward from the base. The strokes are drawn in this order,
// and as every point is tied to the design's sizes, a new stroke needs no change in the drawing
// code.
constexpr SectionStroke kSection[] = {
    line(kBeamTopLeft, kBeamTopRight),
    line(kBeamTopRight, kBeamFaceRight),
    line(kBeamFaceRight, kEdgeTopRight),
    line(kEdgeTopRight, kBaseRight),
    line(kBaseRight, kBaseLeft),
    line(kBaseLeft, kEdgeTopLeft),
    line(kEdgeTopLeft, kBeamFaceLeft),
    line(kBeamFaceLeft, kBeamTopLeft),
    // Stirrup, inside the cover.
    box({of(-50, Size::bw, 3), of(-100, Size::HV, 3)}, {of(50, Size::bw, -3), cm(-3)}),
    // Main slab bar with its end hooks.
    polyline({of(-50, Size::B, 3), of(-100, Size::HD)}, {of(-50, Size::B, 3), cm(-3)},
             {of(50, Size::B, -3), cm(-3)}, {of(50, Size::B, -3), of(-100, Size::HD)}),
    // Beam corner bars.
    circle({of(-50, Size::bw, 4.5), of(-100, Size::HV, 4.5)}, 2),
    circle({of(50, Size::bw, -4.5), of(-100, Size::HV, 4.5)}, 2),
    circle({of(-50, Size::bw, 4.5), cm(-4.5)}, 2),
    circle({of(50, Size::bw, -4.5), cm(-4.5)}, 2),
    // Distribution bars, left to right.
    circle({of(-50, Size::B, 4.5), cm(-4.5)}, 1),
    circle({of(-25, Size::B), cm(-4.5)}, 1),
    circle({of(25, Size::B), cm(-4.5)}, 1),
    circle({of(50, Size::B, -4.5), cm(-4.5)}, 1),
    // Beam side bars at mid-height.
    circle({of(-50, Size::bw, 4.5), of(-50, Size::HV)}, 1),
    circle({of(50, Size::bw, -4.5), of(-50, Size::HV)}, 1),
};

// Model points to canvas pixels: the larger of the footing width and the
// slab height spans 160 pixels, horizontal lengths 1.68 times as many.
class SectionScale {
 public:
  // Ws is in cm and is set at the very end of design_tivmar, after the exits without a design, so
  // only a designed footing gives a scale. The design is kept by reference and must outlive this
  // object.
  explicit SectionScale(const TivmarDesign& d) : d_(d), k_(160 / d.Ws) {}

  // The footing's centre stands at x = 200. With B = 0.75 governing, Ws = 75 and the right edge at
  // 37.5 cm comes to 200 + 1.68 * (160 / 75) * 37.5 = 334.4.
  Ext x(const ModelPoint& p) const { return 200 + 1.68 * k_ * model(p.u); }
  // The base stands at y = 150 and higher points have smaller y: for B = 0.75, a beam top at HV =
  // 0.5625 comes to 150 - (160 / 75) * 56.25 = 30.
  Ext y(const ModelPoint& p) const { return 150 + k_ * model(p.v); }

 private:
  Ext size(Size s) const {
    switch (s) {
      case Size::B: return d_.B;
      case Size::bw: return d_.bw;
      case Size::HS: return d_.HS;
      case Size::HV: return d_.HV;
      case Size::HD: return d_.HD;
      case Size::none: break;
    }
    // Size::none ends here, which leaves a coordinate made by cm() with its offset alone.
    return 0;
  }
  Ext model(const ModelCoordinate& c) const { return c.factor * size(c.size) + c.offset; }

  const TivmarDesign& d_;
  Real k_;
};

void draw_sketch(console::Console& con, const TivmarDesign& d) {
  console::enter_graphics(con);
  const SectionScale scale(d);
  for (const SectionStroke& s : kSection) {
    const auto& p = s.points;
    switch (s.shape) {
      case SectionStroke::Shape::line:
        console::draw_line(con, scale.x(p[0]), scale.y(p[0]), scale.x(p[1]), scale.y(p[1]));
        break;
      case SectionStroke::Shape::box:
        console::draw_box(con, scale.x(p[0]), scale.y(p[0]), scale.x(p[1]), scale.y(p[1]));
        break;
      case SectionStroke::Shape::polyline:
        console::draw_line(con, scale.x(p[0]), scale.y(p[0]), scale.x(p[1]), scale.y(p[1]));
        // The first segment took points 0 and 1; each further one starts where the last ended, so
        // the bar and its hooks form one unbroken line.
        for (int i = 2; i < s.point_count; ++i) console::draw_line_to(con, scale.x(p[i]), scale.y(p[i]));
        break;
      case SectionStroke::Shape::circle:
        console::draw_circle(con, scale.x(p[0]), scale.y(p[0]), s.radius);
        break;
    }
  }
}

}  // namespace

// Fills the answers in the order asked. The keys "nome", "sadm", "q" and "esp" are also those of
// kTivmarExample, so the two have to change together.
void tivmar_dialogue(services::Dialogue& ask, TivmarAnswers& ans) {
  ask.show({"........sapata corrida sob parede.........(tivmar)"});
  ask.line_end();
  ask.contact_lines();
  ask.line_end();
  ask.show({"forneca as solicitacoes abaixo descritas"});
  ask.line_end();
  ans.materials = ask.materials(kTivmarMaterials);
  ans.name = ask.text("nome", "nome ou numero da sapata corrida ", Marker::shown);
  // design_tivmar divides q by this value to get the width, so a zero must not reach it.
  ans.sigma_adm = ask.number("sadm", "taxa solo admissivel em (t/m2)", Marker::shown, Entry::positive);
  ans.q = ask.number("q", "carga distribuida na sapata em (t/m)", Marker::shown, Entry::positive);
  // Kept in cm as typed: the design divides it by 100 for bw, while tivmar_results compares it
  // with the footing width in cm.
  ans.wall = ask.number("esp", "espessura da viga em (cm)", Marker::shown, Entry::positive);
}

// The results over the sketch, then the sketch's dimension letters.
void draw_tivmar_sketch(console::Console& con, const TivmarAnswers& ans, const TivmarDesign& d) {
  // The sketch comes first because draw_sketch enters graphics before it draws, and the text is
  // then laid over it.
  draw_sketch(con, d);
  console::print_checked(con, tivmar_results(ans, d));
  // These letters have fixed places on the screen; they do not follow the scaled outline.
  console::print_line_at(con, 18, 45, {"HD"});
  console::print_line_at(con, 20, 25, {"LS"});
  console::print_line_at(con, 15, 3, {"HS,HV"});
  console::print_line_at(con, 12, 25, {"LV"});
}

// Builds the lines without printing them, so the same list serves as the module's report and as
// the text over the sketch. Sizes and spacings are shown from the texts the design prepared, while
// the checks compare numbers taken from the design and the answers.
console::Report tivmar_results(const TivmarAnswers& ans, const TivmarDesign& d) {
  using console::label;
  using console::line_at;
  using console::Role;
  using console::unit;
  using console::value;
  using console::answer;
  const design_basis::Materials& mat = ans.materials;
  // The width check compares cm with cm: B = 0.75 gives 75 against a wall of 20. The stress check
  // works in kg/cm2, so tau, held in t/m2, is divided by 10: for fck 150 the limit is 6, and a tau
  // of 53.6 counts as 5.36 before rounding. The height search in design_tivmar stops at fck/1.4,
  // about 107 t/m2 here against this limit's 60, so a footing can be designed and still fail this
  // check.
  return {
      line_at(1, 45, {label("taxa solo "), answer(ans.sigma_adm), unit(" t/m2")}),
      line_at(2, 45, {label("carga     "), answer(ans.q), unit(" t/m")}),
      line_at(4, 45, {label("alt.sap(HS)   "), value(d.HS_text), unit(" cm")}),
      line_at(5, 45, {label("alt.vig(HV)   "), value(d.HV_text), unit(" cm")}),
      line_at(6, 45, {label("alt.dente(HD) "), value(d.HD_text), unit(" cm")}),
      // The slab holds the wall's beam.
      line_at(7, 45, {label("larg.sap(LS)  "),
                      console::at_least(value(d.LS_text), num::rounded(100 * d.B), "larg.vig(LV)", ans.wall, "cm"),
                      unit(" cm")}),
      line_at(8, 45, {label("larg.vig(LV)  "), answer(value(d.LV_text)), unit(" cm")}),
      line_at(10, 45, {label("arm.sap  "), value(kDiameterSign), value(" "), value(d.slab_bars.label), value(" c/ "),
                       services::bar_spacing(d.slab_bars, d.slab_spacing_text)}),
      line_at(11, 45, {label("arm.dist "), value(kDiameterSign), value(" "), value(d.distribution_bars.label),
                       value(" c/ "), services::bar_spacing(d.distribution_bars, d.distribution_spacing_text)}),
      line_at(12, 45, {console::joined({{Role::label, "arm.vig   "}, {Role::value, "2x "}}), value(d.beam_count_text),
                       value(" "), value(kDiameterSign), value(" "), value(d.beam_bars.label)}),
      line_at(13, 45, {label("estr.vig "), value(kDiameterSign), value(" "), value(d.stirrups.label), value(" c/ "),
                       services::bar_spacing(d.stirrups, d.stirrup_spacing_text)}),
      // The " < " stands whatever the two stresses are.
      line_at(14, 45, {label("ciz="), console::below(num::rounded(d.tau / 10), mat.fck / 25),
                       console::joined({{Role::label, " < ", "ciz limite"}}), console::limit(mat.fck / 25),
                       console::common_unit(" kg/cm2")}),
      line_at(15, 45, {label("fck "), answer(mat.fck),
                       console::joined({{Role::unit, " kg/cm2"}, {Role::label, "  aco CA "}}), answer(mat.steel_class), services::steel_type_value(mat)}),
      line_at(1, 1, {ans.name}),
  };
}

// The two outcomes with a message are those where design_tivmar returned early, with the bars,
// stirrups and Ws not yet worked out; the message takes the place of a sketch that would need
// them.
std::vector<console::Printed> message_of(const TivmarAnswers&, const TivmarDesign& d) {
  switch (d.outcome) {
    case TivmarOutcome::wall_wider_than_footing:
      return {kWallWiderThanFooting};
    case TivmarOutcome::shear_too_high:
      return {kShearTooHigh};
    case TivmarOutcome::designed:
      break;
  }
  // An empty list means there is nothing to report and the sketch can be drawn.
  return {};
}

}  // namespace footings
