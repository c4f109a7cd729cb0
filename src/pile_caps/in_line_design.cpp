// Pile caps in line. The cap is a beam on pile springs of 30 t/cm, concrete
// modulus 200 t/cm²; its height grows in steps of 5 cm until an end pile
// carries the cap's share of an inner pile's reaction. The main steel is the
// larger of the tie and the bending steel of the cap section; vertical
// stirrups carry the end-pile reaction.
#include "pile_caps/in_line_design.h"

#include "numeric/number_format.h"

namespace pile_caps {

using num::Ext;
using num::rounded;

const InLineCap kThreeInLine{
    3,
    0.99,
    [](Real P, Real k, int ks) -> Real { return P * k / (3 * k + ks); },
    [](Real P, Real k, int ks) -> Real { return P * (k + ks) / (3 * k + ks); },
    // The strut of an end pile.
    [](Real P, Real h, Real L) -> Real { return (P / 3) / h * L; },
    // The end-pile reaction over one span.
    [](Real r1, Real L) -> Real { return 1.4 * r1 * L; },
    [](Real r1, Real h, Real bc) -> Real { return r1 / (h - 5) / 0.87 / bc * 1000; },
    5,
    3,
    200,
    false,
};

const InLineCap kFourInLine{
    4,
    0.95,
    [](Real P, Real k, int ks) -> Real { return P * (8 * k - 15 * ks) / (16 * ks + 32 * k); },
    [](Real P, Real k, int ks) -> Real { return P * (23 * ks + 8 * k) / (16 * ks + 32 * k); },
    // The struts of the two piles on one side of the column.
    [](Real P, Real h, Real L) -> Real { return (P / 4) / h * (2 * L); },
    // The end-pile reaction over two spans.
    [](Real r1, Real L) -> Real { return L * r1 * 2 * 1.4; },
    [](Real r1, Real h, Real bc) -> Real { return 1000 * r1 / bc / (h - 5) / 0.87; },
    6,
    4,
    400,
    true,
};

InLineDesign design_in_line(const InLineCap& cap, const CapAnswers& ans) {
  const design_basis::Materials& mat = ans.materials;
  const Real P = ans.P;
  InLineDesign d;

  // Pile diameter from the load per pile, spacing from the diameter.
  d.q = P / cap.piles;
  d.phi = design_basis::pile_diameter(*ans.pile->type, d.q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  const Real L = ans.pile->type->spacing_factor * phi;
  d.spacing = L;

  // Cap geometry: the width overhangs the pile by 15 cm on each side, the
  // length by as much beyond each end pile axis.
  const Real bc = 30 + phi;
  d.bc = bc;
  Real h = bc;
  d.length = (cap.piles - 1) * L + phi + 30;

  // Cap height by reaction balance.
  const int ks = 30;
  for (;;) {
    d.I = bc * (h * h * h) / 12;
    d.EI = 200 * d.I;
    d.k = 3 * d.EI / (L * L * L);
    d.r1 = cap.end_reaction(P, d.k, ks);
    d.r2 = cap.inner_reaction(P, d.k, ks);
    if (cap.balance * d.r2 > d.r1) {
      h = h + 5;
      continue;
    }
    break;
  }
  d.h = h;
  const Real r1 = d.r1;

  // Tie.
  d.T = cap.tie(P, h, L);
  d.As_tie = 1.4 * d.T / mat.working_steel_stress;

  // Bending of the cap section under the end-pile reaction.
  d.Md = cap.moment(r1, L);
  d.bending = design_basis::design_section_for_bending(mat, bc, h, 5, d.Md);
  d.sigma_w = d.bending.doubly_reinforced ? d.bending.sigma_s : mat.working_steel_stress;

  // Main bars at the bottom, a fifth of their area at the top.
  d.As = d.As_tie >= d.bending.As ? d.As_tie : d.bending.As;
  d.main_bars = design_basis::select_by_count(d.As, cap.main_bar_count);
  d.As_top = d.As / 5;
  d.top_bars = design_basis::select_by_count(d.As_top, cap.top_bar_count);
  d.main_count_text = num::number_text(d.main_bars.count);
  d.top_count_text = num::number_text(d.top_bars.count);

  // Nominal shear stress, only reported.
  d.tau = cap.shear_stress(r1, h, bc);

  // Vertical stirrups.
  d.Vd = 1.4 * r1;
  d.Asw = d.Vd / (h - 5) / 0.87 / d.sigma_w * 100;
  d.vertical_stirrups = design_basis::select_by_spacing(d.Asw, cap.vertical_stirrup_width, 12);
  d.vertical_spacing_text = num::number_text(rounded(d.vertical_stirrups.spacing));

  if (cap.horizontal_stirrups) {
    d.Ash = d.As / 8;
    d.horizontal_stirrups = design_basis::select_by_spacing(d.Ash, 100, 12);
    d.horizontal_spacing_text = num::number_text(rounded(d.horizontal_stirrups.spacing));
  }

  return d;
}

}  // namespace pile_caps
