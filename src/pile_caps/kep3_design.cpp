// Cap on three piles at the corners of an equilateral triangle, the column at
// its centre. Strut-and-tie model: the strut inclination is raised one degree
// at a time from 0.785 rad until the strut stresses at the column and at the
// piles no longer exceed fck; ties run over the three sides and the three
// medians of the pile triangle.
#include "pile_caps/kep3_design.h"

#include "numeric/number_format.h"

namespace pile_caps {
namespace {

using num::Ext;

Ext squared(Ext x) { return x * x; }

}  // namespace

Kep3Design design_kep3(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P;
  const Real fck = ans.materials.fck;
  Kep3Design d;

  // Pile diameter from the load per pile, spacing from the diameter.
  const Real q = P / 3;
  d.phi = design_basis::pile_diameter(*ans.pile->type, q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  const Real E = ans.pile->type->spacing_factor * phi;

  // Strut inclination, in kg and kg/cm².
  d.N = 1000 * P;
  const Real Ac = ans.a * ans.b;
  const Real sigma_0 = d.N / Ac;
  const Real degree = Ext(kPi) / 180;
  Real theta = theta0;
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = sigma_0 / squared(num::sin(theta));
    if (sigma_c > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    if (sigma_c > fck) {
      // The column is too small even at the steepest strut.
      d.outcome = Outcome::column_too_small;
      d.theta = theta;
      return d;
    }
    const Real Fb = (d.N / 3) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (sigma_p > fck && theta <= 0.96) {
      theta = theta + degree;
      continue;
    }
    break;
  }
  d.theta = theta;
  d.sigma_c = sigma_c;
  d.sigma_p = sigma_p;

  // Cap height from the strut lever arm (centre to pile axis, E/√3, times tan θ).
  const Real lever_arm = (E / 3) * num::sqrt(3) * num::tan(theta);
  d.H = num::rounded(lever_arm + 10);
  d.length = num::rounded(1.15 * phi + 34.64 + E);

  // Ties, in t: the horizontal force per pile, shared 0.7 over the two sides
  // that meet at the pile and 0.3 over its median.
  const Real Hp = (P / 3) / num::tan(theta);
  const Real Hs = num::sqrt(3) * Hp / 3;
  d.As_l = Hs * 1.4 * 0.7 / ans.materials.fyd;
  d.As_m = Hp * 1.4 * 0.3 / ans.materials.fyd;
  d.side_bars = design_basis::select_by_count(d.As_l, 3);
  d.median_bars = design_basis::select_by_count(d.As_m, 3);
  d.side_count_text = num::number_text(d.side_bars.count);
  d.median_count_text = num::number_text(d.median_bars.count);

  d.Ast = (d.As_m + d.As_l) / 8;
  d.stirrups = design_basis::select_by_spacing(d.Ast, 100, 10);
  d.stirrup_spacing_text = num::number_text(num::rounded(d.stirrups.spacing));

  // The report and the sketch show the spacing rounded.
  d.spacing = num::rounded(E);
  d.fck_text = num::number_text(ans.materials.fck);
  d.steel_class_text = num::number_text(ans.materials.steel_class);

  return d;
}

}  // namespace pile_caps
