// Eccentric boundary footing on bored piles (TIVOS). The width comes from the
// admissible pressure of the soil, the pile spacing from the soil's lateral
// resistance (piles shorter than 4 m), the slab depth from its bending, the
// beam height from its torsion; then the steel of the slab, the beam, the
// piles and the lateral beam over each pile.
#include "footings/tivos_design.h"

#include "design_basis/steel.h"

namespace footings {
namespace {

using num::Ext;

// π as this module writes it. The soil and degree formulas take it as a
// stored value (single precision); the pile area takes the written value.
constexpr double kPiWritten = 3.1416;
const Real kPi = kPiWritten;
const Real kDegree = kPi / 180;

// No foundation is 100 m tall: the slab depth and the beam height, in cm, are
// raised no further.
constexpr int kTallestDimension = 10000;

// The singly reinforced section: the depth ratio, the lever arm and the
// steel strain for the reduced moment kmd at the effective depth d. Not the
// shared bending design: the slab and the lateral beam each find kmd in
// their own order of operations and go on from these three values, with no
// minimum steel.
struct SinglyReinforced {
  Real xi, z, eps_s;
};

SinglyReinforced singly_reinforced(Real kmd, Real d) {
  SinglyReinforced s;
  s.xi = 1.25 - num::sqrt(1.5625 - 3.6765 * kmd);
  s.z = d * (1 - 0.4 * s.xi);
  s.eps_s = 3.5 * (1 - s.xi) / s.xi;
  return s;
}

}  // namespace

TivosDesign design_tivos(const TivosAnswers& ans) {
  const design_basis::Materials& mat = ans.materials;
  const Real q = ans.q, a = ans.a, dia = ans.dia;
  const Real fcd = mat.fcd, fyd = mat.fyd;
  TivosDesign d;

  // Soil: the lateral resistance coefficient and the admissible pressure.
  d.phi = ans.soil->phi_degrees * kDegree;
  const Real phi = d.phi;
  const Real gamma = ans.soil->gamma;
  const Real Cs = ans.soil->Cs;
  d.Kp = 4 * num::sin(phi) / (1 - num::sin(phi) * num::sin(phi));
  const Ext cot_phi = 1 / num::tan(phi);
  d.sigma = kPi * Cs * cot_phi / (cot_phi - (kPi / 2 - phi));

  // Width, at least 0.6 m.
  d.b = q / d.sigma;
  if (d.b < 0.6) {
    d.b = 0.6;
    d.sigma = q / 0.6;
  }
  const Real b = d.b;
  if (a >= b) {
    d.outcome = TivosOutcome::wall_wider_than_footing;
    return d;
  }

  // Slab: useful depth at least 0.3 m, edge allowance at least 0.1 m.
  d.d0 = 0.3 * b;
  if (d.d0 < 0.3) d.d0 = 0.3;
  d.d = 0.05 + d.d0;
  d.e = 0.1 * d.d;
  if (d.e < 0.1) d.e = 0.1;
  d.c = 0.05 + d.e;

  // The moment of the load about the slab's centre line.
  d.M = ((b - a) / 2) * q;

  // Pile spacing: down from 3 m in 5 cm steps until the pile is shorter than
  // 4 m. The length is the cube root of 10·Mp/(Kp·γ·dia); a cube of 64 or
  // more has a root of 4 or more, which stored is 4 or more whatever its last
  // digits, so the root, the costliest step of the design, is taken only
  // where the pile may be shorter.
  d.E = 3;
  for (;;) {
    d.Mp = d.E * d.M;
    const Ext cube = 10 * d.Mp / (d.Kp * gamma * dia);
    if (cube < 64) {
      d.L = num::pow(cube, Ext(1) / 3);
      if (d.L < 4) break;
    }
    if (d.E - 0.05 < 0.025) {
      d.outcome = TivosOutcome::pile_too_long;
      return d;
    }
    d.E = d.E - 0.05;
  }
  const Real Mp = d.Mp;

  // Design values.
  d.H = 100 * d.d;
  d.ds = 100 * d.d0;
  d.Md = 140 * d.M;
  d.V = d.sigma * (b - a) * 1.4;
  d.T = 140 * Mp / 2;

  // Slab bending over 100 cm, the depth raised until it suffices; the beam
  // rises with it. A beam that would pass 100 m means no slab will do: the
  // beam stands 5 cm above the slab's depth, so it gets there first, and
  // below 100 m each 5 cm step raises both.
  d.kmd = d.Md / (100 * fcd * (d.ds * d.ds));
  while (d.kmd > mat.kmd_lim) {
    const Real ds = d.ds + 5;
    if (d.H + 5 > kTallestDimension) {
      d.outcome = TivosOutcome::slab_bending_excessive;
      return d;
    }
    d.ds = ds;
    d.H = d.H + 5;
    d.kmd = d.Md / (100 * fcd * (d.ds * d.ds));
  }
  const SinglyReinforced slab = singly_reinforced(d.kmd, d.ds);
  d.xi = slab.xi;
  d.z = slab.z;
  d.eps_s = slab.eps_s;
  d.sigma_s = design_basis::steel_stress(mat, d.eps_s);
  d.As_slab = d.Md / d.z / d.sigma_s;

  // Slab shear stress.
  d.tau = 10 * d.V / d.z;

  // Beam torsion on a thin-walled section, the beam raised until the stress
  // is within 180·fcd, and no higher than 100 m (below which each 5 cm step
  // raises it).
  d.bo = 100 * a + 5;
  const Real bo = d.bo;
  for (;;) {
    if (Ext(5) / 6 * bo < bo - 5) {
      d.be = Ext(5) / 6 * bo;
      d.he = d.H - bo / 6;
    } else {
      d.be = bo - 5;
      d.he = d.H - 5;
    }
    d.t = d.be / 5;
    d.Ae = d.be * d.he;
    d.tau_t = d.T / 2 / d.Ae / d.t * 1000;
    if (!(d.tau_t > 180 * fcd)) break;
    const Real H = d.H + 5;
    if (H > kTallestDimension) {
      d.outcome = TivosOutcome::beam_torsion_excessive;
      return d;
    }
    d.H = H;
  }

  // Torsion steel: closed stirrups and the longitudinal bars around the perimeter.
  d.Ast = d.T * 100 / 2 / d.Ae / fyd;
  d.Asl = 2 * d.Ast * (d.he + d.be) / 100;
  d.beam_bars = design_basis::select_by_count(d.Asl, 6);

  // The pile: a circular section in bending.
  d.D = 100 * dia;
  const Real D = d.D;
  d.Mdp = 140 * Mp;
  d.Ap = D * D * kPiWritten / 4;
  d.mu = d.Mdp / d.Ap / fcd / D / 1.18;
  const Real mu = d.mu;
  d.omega = 2.36 * mu + 0.000311 + 2.67 * (mu * mu) - 2 * (mu * mu * mu);
  d.rho = fcd * d.omega / 1.18 / fyd;
  d.Asp = d.Ap * d.rho;
  d.pile_bars = design_basis::select_by_count(d.Asp, 6);

  // The lateral beam over each pile: as wide as the pile, with the slab's
  // useful depth; the moment beyond the limit moment taken by a steel couple.
  d.bl = 100 * dia;
  d.dl = 100 * d.d0;
  d.Mdl = 140 * Mp;
  const Real bl = d.bl, dl = d.dl, Mdl = d.Mdl;
  const int cover = 3;
  d.zlim = dl * mat.kz_lim;
  d.kmd_l = Mdl / bl / (dl * dl) / fcd;
  if (d.kmd_l <= mat.kmd_lim) {
    const SinglyReinforced beam = singly_reinforced(d.kmd_l, dl);
    const Real sigma_s = design_basis::steel_stress(mat, beam.eps_s);
    d.Asup = Mdl / beam.z / sigma_s;
    d.Ainf = 0;
  } else {
    const Real Mlim = bl * mat.kmd_lim * fcd * (dl * dl);
    const Real dM = Mdl - Mlim;
    const Real eps_s_top = 3.5 * (mat.xi_lim - Ext(cover) / dl) / mat.xi_lim;
    const Real sigma_s_top = design_basis::steel_stress(mat, eps_s_top);
    d.Asup = Mlim / d.zlim / fyd + dM / (dl - cover) / fyd;
    d.Ainf = dM / (dl - cover) / sigma_s_top;
  }
  d.top_bars = design_basis::select_by_count(d.Asup, 2);
  d.bottom_bars = design_basis::select_by_count(d.Ainf, 2);

  // The slab bars: the slab's bending steel or the beam's stirrups, the larger.
  d.A_slab = d.As_slab <= d.Ast ? d.Ast : d.As_slab;
  d.slab_bars = design_basis::select_by_spacing_per_metre(d.A_slab);

  return d;
}

}  // namespace footings
