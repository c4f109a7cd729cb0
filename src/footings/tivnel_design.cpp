// Square footing (TIVNEL). The side carries 1.05 times the column load at the
// admissible pressure, cut down to whole centimetres; the useful height is
// 0.27 of the larger difference between side and column side. Ties by the
// strut-and-tie force N'/8 over each overhang, at least 0.15 % of the
// trapezoid under the slope; the shear stress at d0/2 from the column face is
// only reported.
#include "footings/tivnel_design.h"

#include "numeric/number_format.h"

namespace footings {
namespace {

using num::Ext;
using num::number_text;

constexpr int kMinimumEdgeHeight = 10;  // cm
constexpr int kBarWidth = 100;          // cm: the bars are spaced per metre
constexpr int kMinimumSpacing = 10;     // cm

}  // namespace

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
  d.side_cm = num::floor(100 * num::sqrt(d.A));
  const Ext side = d.side_cm / 100;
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

}  // namespace footings
