// Strip footing under a wall (TIVMAR). The width spreads the wall load over
// the admissible soil pressure, at least 0.6 m; the slab's useful height
// starts at 0.3 of the overhang and grows by 5 cm until the shear stress at
// HS/2 from the beam face is within fck/1.4. The slab steel is the larger of
// the tie and the bending design of a 1 m strip; the beam carries the wall
// load over a 2 m span.
#include "footings/tivmar_design.h"

#include "design_basis/bending.h"
#include "numeric/number_format.h"

namespace footings {
namespace {

using num::Ext;
using num::number_text;

constexpr double kMinimumWidth = 0.6;       // m
constexpr double kMinimumEdgeHeight = 0.1;  // m
constexpr int kCover = 3;                   // cm
constexpr int kBeamSpan = 2;                // m
constexpr int kBeamBarCount = 2;
constexpr int kMinimumSpacing = 15;  // cm
constexpr int kTallestSlab = 100;    // m

}  // namespace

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
  // t/m²). Should the slab grow past 100 m (no foundation is that tall), no
  // height will do; below that each 5 cm step raises the stored height, so
  // the search ends.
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
    if (0.05 + grown > kTallestSlab) {
      d.outcome = TivmarOutcome::shear_too_high;
      return d;
    }
    useful = grown;
  }
  d.useful_height = useful;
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

}  // namespace footings
