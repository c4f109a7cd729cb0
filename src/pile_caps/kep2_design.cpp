// Pile cap on two piles (KEP2). Two struts run from the column to the pile
// heads and a tie joins the piles at the bottom; the strut inclination is
// raised from 0.8 rad until the strut stress at the column no longer exceeds
// fck. The same section is also designed for bending, and the larger areas
// govern the bars.
#include "pile_caps/kep2_design.h"

#include "design_basis/steel.h"
#include "numeric/number_format.h"

namespace pile_caps {
namespace {

using num::Ext;

// The bending design of the cap section B × h for the moment M, with the
// lever-arm factor of the depth reached: tension and compression steel. Not
// the shared bending design: this cap divides the moment in its own order
// (by the width, then fcd, then d²), which its printed digits depend on, and
// sets no minimum steel.
struct Bending {
  Real As;
  Real As_top;
};

Bending bending_of_cap(const design_basis::Materials& mat, Real B, Real h, Real M) {
  const int c = 5;  // cover
  const Real d = h - c;
  const Real Md = 1.4 * M;
  const Real kmd = ((Md / B) / mat.fcd) / (d * d);
  if (kmd <= mat.kmd_lim) {
    const Real xi = 1.25 - num::sqrt(1.5625 - 3.6765 * kmd);
    const Real kz = 1 - 0.4 * xi;
    const Real eps_s = 3.5 * (1 - xi) / xi;
    const Real sigma_s = design_basis::steel_stress(mat, eps_s);
    return {((Md / kz) / d) / sigma_s, 0};
  }
  const Real M1 = B * mat.kmd_lim * mat.fcd * (d * d);  // the moment at the limit depth
  const Real dM = Md - M1;
  const Real eps_s = 3.5 * (1 - mat.xi_lim) / mat.xi_lim;
  const Real sigma_s = design_basis::steel_stress(mat, eps_s);
  const Real z = d * (1 - 0.4 * mat.xi_lim);
  const Real As = (M1 / z + dM / (d - c)) / sigma_s;
  const Real eps_s_top = 3.5 * (mat.xi_lim - c / d) / mat.xi_lim;
  const Real sigma_s_top = design_basis::steel_stress(mat, eps_s_top);
  return {As, (dM / (d - c)) / sigma_s_top};
}

}  // namespace

Kep2Design design_kep2(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P, a = ans.a, b = ans.b;
  const Real fck = ans.materials.fck;
  Kep2Design d;

  // Pile diameter and spacing.
  d.q = P / 2;
  d.phi = design_basis::pile_diameter(*ans.pile->type, d.q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  Real L = ans.pile->type->spacing_factor * phi;

  // Strut inclination: raised in steps of 1/180 rad up to just above 0.96 rad
  // until the strut stress at the column (kg/cm²) is within fck; beyond that
  // only a larger column helps, and θ is kept.
  Real theta = theta0;
  const Real Ac = b * a;
  const Real sigma0 = P / Ac;
  Real sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
  while (1000 * sigma_c > fck && theta <= 0.96) {
    theta = theta + Ext(1) / 180;
    sigma_c = sigma0 / (num::sin(theta) * num::sin(theta));
  }
  d.theta = theta;
  if (1000 * sigma_c > fck) {
    d.outcome = Outcome::column_too_small;
    return d;
  }
  d.sigma_c = sigma_c;

  // Cap geometry, forces and stresses.
  const Real Fb = (P / 2) / num::sin(theta);
  const Real T = ((P * 1.15) / 2) / num::tan(theta);
  const Real Ap = (phi * phi * kPi) / 4;
  d.sigma_p = (Fb / Ap) / num::sin(theta);
  const Real dS = (L / 2) * num::tan(theta);
  Real h = 10 + dS;
  const Real B = num::floor(30.5 + phi);
  h = num::floor(0.5 + h);
  d.length = num::floor((phi + L) + 30.5);  // with the spacing not yet rounded
  L = num::floor(0.5 + L);
  d.spacing = L;
  d.h = h;
  d.B = B;
  d.sigma_t = ((T * 1.4) / B) / h;
  d.tau = ((P / 2) / B) / h;
  d.As_tie = (T * 1.4) / ans.materials.fyd;
  const Real As_tie_top = d.As_tie / 5;
  const Real M = (L * P) / 4;

  // Bending design of the rectangular section B × h.
  const Bending bending = bending_of_cap(ans.materials, B, h, M);
  d.As_flex = bending.As;
  d.As_flex_top = bending.As_top;

  // Stirrups.
  const Real Asw = (d.q * 28) / h;
  d.stirrups = design_basis::select_by_spacing(Asw, 200, 10);
  d.spacing_text = num::number_text(num::floor(0.5 + d.stirrups.spacing));

  // Governing steel and bars.
  const Real As_top = d.As_flex_top >= As_tie_top ? d.As_flex_top : As_tie_top;
  d.top_text = num::number_text(num::truncated2(As_top));
  d.top_bars = design_basis::select_by_count(As_top, 5);
  const Real As_main = d.As_flex >= d.As_tie ? d.As_flex : d.As_tie;
  d.main_text = num::number_text(num::truncated2(As_main));
  d.main_bars = design_basis::select_by_count(As_main, 7);

  return d;
}

}  // namespace pile_caps
