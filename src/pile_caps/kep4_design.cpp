// Cap on four piles: one column at the centre of a square of four piles of
// equal diameter. Strut-and-tie model: an inclined strut from the column to
// each pile, ties along the cap bottom over the four sides and the two
// diagonals, horizontal stirrups from the larger tie.
#include "pile_caps/kep4_design.h"

#include "numeric/number_format.h"

namespace pile_caps {
namespace {

using design_basis::select_by_count;
using design_basis::select_by_spacing;
using num::Ext;
using num::number_text;
using num::rounded;

}  // namespace

Kep4Design design_kep4(const CapAnswers& ans, Real theta0) {
  const Real P = ans.P;
  const Real fck = ans.materials.fck;
  Kep4Design d;

  // Pile diameter and spacing from the load per pile.
  const Ext q = P / 4;
  d.phi = design_basis::pile_diameter(*ans.pile->type, q);
  if (d.phi == 0) {
    d.outcome = Outcome::overload;
    return d;
  }
  const Real phi = d.phi;
  d.spacing = ans.pile->type->spacing_factor * phi;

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
  // helps, ends the design with a message.
  const Real Ac = ans.a * ans.b;
  Real theta = theta0;
  const auto stays_below_right_angle = [&] { return Real(theta + Ext(1) / 180) < Ext(kPi) / 2; };
  Real sigma_c, sigma_p;
  for (;;) {
    sigma_c = (P / Ac) / (num::sin(theta) * num::sin(theta));
    if (1000 * sigma_c > fck) {
      if (1000 * P / Ac < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      d.outcome = Outcome::column_too_small;
      d.theta = theta;
      return d;
    }
    const Real Fb = (P / 4) / num::sin(theta);
    const Real Ap = kPi * phi * phi / 4;
    sigma_p = Fb / Ap / num::sin(theta);
    if (1000 * sigma_p > fck) {
      if (1000 * (P / 4) / Ap < fck && stays_below_right_angle()) {
        theta = theta + Ext(1) / 180;
        continue;
      }
      d.outcome = Outcome::pile_strut_too_stressed;
      return d;
    }
    break;
  }
  d.theta = theta;
  d.sigma_c = sigma_c;
  d.sigma_p = sigma_p;

  // Cap height and length (kept unrounded).
  const Real lever_arm = (num::sqrt(2) * d.spacing / 2) * num::tan(theta);
  d.H = 10 + lever_arm;
  d.length = phi + d.spacing + 30;

  // Ties: the horizontal force per pile along the diagonal and its component
  // along each side.
  const Real Hp = (P / 4) / num::tan(theta);
  const Real Hs = Hp / num::sqrt(2);
  d.As_l = Hs * 1.4 * 0.6 / ans.materials.fyd;
  d.As_m = Hp * 1.4 * 0.4 / ans.materials.fyd;

  d.diagonal_bars = select_by_count(d.As_m, 3);
  d.side_bars = select_by_count(d.As_l, 3);
  d.diagonal_count_text = number_text(rounded(d.diagonal_bars.count));
  d.side_count_text = number_text(rounded(d.side_bars.count));

  // Horizontal stirrups: one eighth of the larger tie area over the cap height.
  d.Ah = d.As_m < d.As_l ? Real(d.As_l / 8) : Real(d.As_m / 8);
  d.stirrups = select_by_spacing(d.Ah, d.H, 10);
  d.stirrup_spacing_text = number_text(rounded(d.stirrups.spacing));

  return d;
}

}  // namespace pile_caps
