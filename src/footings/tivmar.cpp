// Strip footing under a wall (TIVMAR). The width spreads the wall load over
// the admissible soil pressure, at least 0.6 m; the slab's useful height
// starts at 0.3 of the overhang and grows by 5 cm until the shear stress at
// HS/2 from the beam face is within fck/1.4. The slab steel is the larger of
// the tie and the bending design of a 1 m strip; the beam carries the wall
// load over a 2 m span.
#include "footings/tivmar.h"

#include <array>

#include "console/canvas.h"
#include "console/console.h"
#include "design_basis/bending.h"
#include "footings/footings.h"
#include "program/module_services.h"

namespace footings {
namespace {

using console::Entry;
using console::kDiameterSign;
using console::Marker;
using console::number_text;
using num::Ext;

constexpr double kMinimumWidth = 0.6;  // m
constexpr double kMinimumEdgeHeight = 0.1;  // m
constexpr int kCover = 3;                   // cm
constexpr int kBeamSpan = 2;                // m
constexpr int kBeamBarCount = 2;
constexpr int kMinimumSpacing = 15;  // cm

// The sketch is the cross-section to scale. A model coordinate (cm, from the
// centre of the base, v downward) is factor·size + offset for one of the
// final sizes in metres; `none` stands for no size.
enum class Size { none, B, bw, HS, HV, HD };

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
constexpr ModelPoint kBeamFaceRight = {of(50, Size::bw), of(-100, Size::HS)};
constexpr ModelPoint kEdgeTopRight = {of(50, Size::B), of(-100, Size::HD)};
constexpr ModelPoint kBaseRight = {of(50, Size::B), cm(0)};
constexpr ModelPoint kBaseLeft = {of(-50, Size::B), cm(0)};
constexpr ModelPoint kEdgeTopLeft = {of(-50, Size::B), of(-100, Size::HD)};
constexpr ModelPoint kBeamFaceLeft = {of(-50, Size::bw), of(-100, Size::HS)};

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
  explicit SectionScale(const TivmarDesign& d) : d_(d), k_(160 / d.Ws) {}

  Ext x(const ModelPoint& p) const { return 200 + 1.68 * k_ * model(p.u); }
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
    return 0;
  }
  Ext model(const ModelCoordinate& c) const { return c.factor * size(c.size) + c.offset; }

  const TivmarDesign& d_;
  Real k_;
};

TivmarAnswers ask_answers(console::Console& con) {
  TivmarAnswers ans;
  console::print_line(con, {"........sapata corrida sob parede.........(tivmar)"});
  con.line_end();
  program::print_contact_lines(con);
  con.line_end();
  console::print_line(con, {"forneca as solicitacoes abaixo descritas"});
  con.line_end();
  ans.materials = design_basis::material_dialogue(con, kTivmarMaterials);
  con.print_text("nome ou numero da sapata corrida ");
  ans.name = console::input_text(con, Marker::shown);
  ans.sigma_adm = console::ask_number(con, {"taxa solo admissivel em (t/m2)"}, Marker::shown, Entry::positive);
  ans.q = console::ask_number(con, {"carga distribuida na sapata em (t/m)"}, Marker::shown, Entry::positive);
  ans.wall = console::ask_number(con, {"espessura da viga em (cm)"}, Marker::shown, Entry::positive);
  return ans;
}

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
        for (int i = 2; i < s.point_count; ++i) console::draw_line_to(con, scale.x(p[i]), scale.y(p[i]));
        break;
      case SectionStroke::Shape::circle:
        console::draw_circle(con, scale.x(p[0]), scale.y(p[0]), s.radius);
        break;
    }
  }
}

}  // namespace

// The results over the sketch, then the sketch's dimension letters.
void draw_tivmar_sketch(console::Console& con, const TivmarAnswers& ans, const TivmarDesign& d) {
  draw_sketch(con, d);
  console::print(con, tivmar_results(ans, d));
  console::print_line_at(con, 18, 45, {"HD"});
  console::print_line_at(con, 20, 25, {"LS"});
  console::print_line_at(con, 15, 3, {"HS,HV"});
  console::print_line_at(con, 12, 25, {"LV"});
}

console::Report tivmar_results(const TivmarAnswers& ans, const TivmarDesign& d) {
  using console::label;
  using console::line_at;
  using console::Role;
  using console::unit;
  using console::value;
  const design_basis::Materials& mat = ans.materials;
  return {
      line_at(1, 45, {label("taxa solo "), ans.sigma_adm, unit(" t/m2")}),
      line_at(2, 45, {label("carga     "), ans.q, unit(" t/m")}),
      line_at(4, 45, {label("alt.sap(HS)   "), value(d.HS_text), unit(" cm")}),
      line_at(5, 45, {label("alt.vig(HV)   "), value(d.HV_text), unit(" cm")}),
      line_at(6, 45, {label("alt.dente(HD) "), value(d.HD_text), unit(" cm")}),
      line_at(7, 45, {label("larg.sap(LS)  "), value(d.LS_text), unit(" cm")}),
      line_at(8, 45, {label("larg.vig(LV)  "), value(d.LV_text), unit(" cm")}),
      line_at(10, 45, {label("arm.sap  "), value(kDiameterSign), value(" "), value(d.slab_bars.label), value(" c/ "),
                       value(d.slab_spacing_text)}),
      line_at(11, 45, {label("arm.dist "), value(kDiameterSign), value(" "), value(d.distribution_bars.label),
                       value(" c/ "), value(d.distribution_spacing_text)}),
      line_at(12, 45, {console::joined({{Role::label, "arm.vig   "}, {Role::value, "2x "}}), value(d.beam_count_text),
                       value(" "), value(kDiameterSign), value(" "), value(d.beam_bars.label)}),
      line_at(13, 45, {label("estr.vig "), value(kDiameterSign), value(" "), value(d.stirrups.label), value(" c/ "),
                       value(d.stirrup_spacing_text)}),
      // The " < " stands whatever the two stresses are.
      line_at(14, 45, {label("ciz="), num::rounded(d.tau / 10), console::joined({{Role::label, " < ", "ciz limite"}}),
                       mat.fck / 25, console::common_unit(" kg/cm2")}),
      line_at(15, 45, {label("fck "), mat.fck, console::joined({{Role::unit, " kg/cm2"}, {Role::label, "  aco CA "}}),
                       mat.steel_class, design_basis::steel_type_value(mat)}),
      line_at(1, 1, {ans.name}),
  };
}

const char* message_of(TivmarOutcome outcome) {
  switch (outcome) {
    case TivmarOutcome::wall_wider_than_footing:
      return kWallWiderThanFooting;
    case TivmarOutcome::shear_too_high:
      return kShearTooHigh;
    case TivmarOutcome::designed:
      break;
  }
  return "";
}

TivmarDesign design_tivmar(const TivmarAnswers& ans) {
  const design_basis::Materials& mat = ans.materials;
  const Real q = ans.q;
  TivmarDesign d;
  d.LV_text = number_text(ans.wall);
  d.bw = ans.wall / 100;
  const Real bw = d.bw;

  // Footing width, at least 0.6 m; below it the load is spread over 0.6 m.
  Real B = q / ans.sigma_adm;
  Real sigma = ans.sigma_adm;
  if (B < kMinimumWidth) {
    B = kMinimumWidth;
    sigma = q / kMinimumWidth;
  }
  d.B = B;
  d.sigma = sigma;
  d.LS_text = number_text(num::rounded(100 * B));

  // Beam height, first value.
  d.HV = 0.75 * B;
  d.HV_text = number_text(num::rounded(100 * d.HV));

  if (B - bw <= 0) {
    d.outcome = TivmarOutcome::wall_wider_than_footing;
    return d;
  }

  // Slab height: the useful height grows by 5 cm while the shear stress at
  // HS/2 from the beam face exceeds fck/1.4 (fck in kg/cm², the stress in
  // t/m²). Should it stop growing in single precision, no height will do.
  Real useful = 0.3 * (B - bw);
  Real HS, HD, d1, V1, tau1;
  for (;;) {
    HS = 0.05 + useful;
    HD = HS / 3;
    d.HS_text = number_text(num::rounded(100 * HS));
    if (HD < kMinimumEdgeHeight) HD = kMinimumEdgeHeight;
    d1 = ((B - bw) - HS) * (HS - HD) / (B - bw) + HD - 0.05;
    V1 = ((B - bw) - HS) * sigma / 2;
    tau1 = V1 / d1;
    if (!(tau1 > mat.fck / 1.4)) break;
    const Real grown = useful + 0.05;
    if (!(grown > useful)) {
      d.outcome = TivmarOutcome::shear_too_high;
      return d;
    }
    useful = grown;
  }
  d.d = useful;
  d.HS = HS;
  d.HD = HD;
  d.d1 = d1;
  d.V1 = V1;
  d.tau1 = tau1;
  d.HD_text = number_text(num::rounded(100 * HD));

  // Final beam height: never below the slab.
  if (HS >= d.HV) {
    d.HV = HS;
    d.HV_text = d.HS_text;
  }
  const Real HV = d.HV;

  // Slab steel by the tie.
  d.T = (q / 8) * (B - bw) / useful;
  d.As1 = 1.4 * d.T / mat.fyd;

  // Slab steel by bending: a cantilever of (B − bw)/2 under σ, 1 m wide.
  const Ext overhang = (B - bw) / 2;
  const Real Md_slab = overhang * overhang * sigma / 2 * 140;
  d.As2 = design_basis::design_section_for_bending(mat, 100, 100 * HS, kCover, Md_slab).As;

  // Shear at the beam face.
  d.tau2 = (B - bw) / 2 * sigma * 1.4 / 0.87 / useful;

  // Governing values.
  d.As = d.As2 < d.As1 ? d.As1 : d.As2;
  d.Asd = d.As / 8;
  d.tau = d.tau2 < tau1 ? tau1 : d.tau2;

  // Slab and distribution bars.
  d.slab_bars = design_basis::select_by_spacing(d.As, 100, kMinimumSpacing);
  d.slab_spacing_text = number_text(num::rounded(d.slab_bars.spacing));
  d.distribution_bars = design_basis::select_by_spacing(d.Asd, 100, kMinimumSpacing);
  d.distribution_spacing_text = number_text(num::rounded(d.distribution_bars.spacing));

  // Beam bars: q·l²/12 over the span, times 1.4 and 100.
  const Real Md_beam = q * 140 * (kBeamSpan * kBeamSpan) / 12;
  const design_basis::SectionBending beam =
      design_basis::design_section_for_bending(mat, 100 * bw, 100 * HV, kCover, Md_beam);
  d.beam_As = beam.As_compression > beam.As ? beam.As_compression : beam.As;
  d.beam_bars = design_basis::select_by_count(d.beam_As, kBeamBarCount);
  d.beam_count_text = number_text(d.beam_bars.count);

  // Beam stirrups, two legs over 200 cm.
  d.V = 2 * q / 2;
  d.sigma_w = mat.fyd >= 4 ? Real(4) : mat.fyd;
  d.Asw = d.V * 160 / d.sigma_w / (100 * HV);
  d.stirrups = design_basis::select_by_spacing(d.Asw, 200, kMinimumSpacing);
  d.stirrup_spacing_text = number_text(num::rounded(d.stirrups.spacing));

  // Scale basis of the sketch.
  d.Ws = B > HS ? Real(100 * B) : Real(100 * HS);
  return d;
}

void tivmar(console::Console& con) {
  program::module_frame(con);
  const TivmarAnswers ans = ask_answers(con);
  const TivmarDesign d = design_tivmar(ans);
  if (d.outcome != TivmarOutcome::designed) {
    program::show_module_message(con, message_of(d.outcome));
    return;
  }
  draw_tivmar_sketch(con, ans, d);
  program::wait_for_space(con);
  console::leave_graphics(con);
}

}  // namespace footings
