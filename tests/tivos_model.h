// A model of the eccentric boundary footing on bored piles written apart from
// the program, for the tests to hold every stored design value against: the
// soil, the width and the slab, the pile spacing and length, the slab's
// bending and shear, the beam's torsion, the pile section, the lateral beam
// over each pile and the bars, on the model of the design basis
// (design_model.h), in the 80-bit extended format with each stored value
// rounded to float where the footing's formulas store it, in their order.
#pragma once

#include <array>

#include "design_model.h"
#include "footings/tivos_design.h"
#include "numeric/numeric.h"

namespace tivos_model {

using namespace design_model;

// Where the design stops; `designed` when it goes through.
using Outcome = footings::TivosOutcome;

struct Soil {
  int phi_degrees;
  double gamma, Cs;
};
inline constexpr std::array<Soil, 3> kSoils{{{15, 1.8, 2.0}, {22, 1.8, 1.0}, {35, 1.8, 0.5}}};

// The answers, lengths in m as the dialogue holds them.
struct Answers {
  float q, a, dia;
  int soil;  // 1 to 3
};

// The spacing walk of the footing's slab: 100·a/A cm, at least 10, reported
// at most 20; past the largest bar, the spacing it gives.
inline Pick by_spacing_per_metre(float A) {
  float s = 0;
  for (int i = 0; i < 11; ++i) {
    s = stored(100 * X(kCatalogue[i].area) / A);
    if (s >= 10) return {i + 1, s > 20 ? 20.0f : s, false};
  }
  return {11, s, true};
}

// Why a depth search gave up: its dimension no longer grows in single
// precision, or it would pass 100 m (the slab's depth, or the beam, which
// rises with it).
enum class Bound { none, no_growth, depth_past_100_m, beam_past_100_m };

// Every value of the footing, as the design stores it, and what the design
// went through to reach it.
struct Design {
  Outcome outcome;
  float phi, Kp, sigma, b, d0, d, e, c, M;
  bool minimum_width, minimum_depth, minimum_edge;
  float E, Mp, L;  // L not a result where the pile is too long
  int spacing_steps;          // 5 cm steps down from 3 m
  bool cube_of_4_m_or_more;   // a spacing whose 10·Mp/(Kp·γ·dia) is 64 or more
  bool root_rounds_up_to_4;   // one whose cube is below 64 but whose stored root is 4
  float H, ds, Md, V, T;
  int slab_passes;  // 5 cm raises of the slab depth
  float kmd, xi, z, eps_s, sigma_s, As_slab, tau;
  float bo, be, he, t, Ae, tau_t;
  bool thin_walled;
  int torsion_passes;  // 5 cm raises of the beam for its torsion
  Bound bound;         // of the search that gave up
  float Ast, Asl;
  float D, Mdp, Ap, mu, omega, rho, Asp;
  float bl, dl, Mdl, zlim, kmd_l;
  bool lateral_doubly;
  float Asup, Ainf;
  float A_slab;
  bool torsion_governs_slab;  // the stirrups' area is the slab's
  Pick beam_bars, pile_bars, top_bars, bottom_bars, slab_bars;
};

// The steel stresses the footing asks for, by their use, with the range of
// each strain counted.
struct Stresses {
  StressRanges slab, lateral_tension, lateral_compression;
};

// No foundation is 100 m tall: the slab's depth and the beam's height (cm)
// rise no further.
inline constexpr int kTallest = 10000;

// A dimension raised 5 cm, or why it cannot be.
inline Bound raise(float& dimension, Bound past_100_m) {
  const float raised = stored(X(dimension) + 5);
  if (raised == dimension) return Bound::no_growth;
  if (raised > kTallest) return past_100_m;
  dimension = raised;
  return Bound::none;
}

// The thin-walled torsion section of the beam at its height H: a wall wider
// than 25 cm keeps five sixths of the outer width, a narrower one all but
// 5 cm; then the stress of the torque T on it.
inline void torsion_section(Design& f) {
  f.thin_walled = X(5) / 6 * f.bo < X(f.bo) - 5;
  if (f.thin_walled) {
    f.be = stored(X(5) / 6 * f.bo);
    f.he = stored(X(f.H) - X(f.bo) / 6);
  } else {
    f.be = stored(X(f.bo) - 5);
    f.he = stored(X(f.H) - 5);
  }
  f.t = stored(X(f.be) / 5);
  f.Ae = stored(X(f.be) * f.he);
  f.tau_t = stored(X(f.T) / 2 / f.Ae / f.t * 1000);
}

// The footing, step by step; the design stops at the first outcome.
inline Design design(const Materials& m, const Answers& in, Stresses* stresses = nullptr) {
  Stresses unused;
  Stresses& counted = stresses ? *stresses : unused;
  Design f{};
  const X pi = stored(3.1416);
  const float degree = stored(pi / 180);
  const Soil& soil = kSoils[in.soil - 1];
  const float gamma = stored(soil.gamma);
  const float Cs = stored(soil.Cs);

  // The soil: lateral resistance and admissible pressure.
  f.phi = stored(X(soil.phi_degrees) * degree);
  const X sin_phi = num::sin(f.phi);
  f.Kp = stored(4 * sin_phi / (1 - sin_phi * sin_phi));
  const X cot_phi = 1 / num::tan(f.phi);
  f.sigma = stored(pi * Cs * cot_phi / (cot_phi - (pi / 2 - f.phi)));

  // The width, at least 60 cm, where the pressure falls to what the load needs.
  f.b = stored(X(in.q) / f.sigma);
  f.minimum_width = f.b < 0.6;
  if (f.minimum_width) {
    f.b = stored(0.6);
    f.sigma = stored(X(in.q) / 0.6);
  }
  if (in.a >= f.b) {
    f.outcome = Outcome::wall_wider_than_footing;
    return f;
  }

  // The slab: useful depth at least 30 cm, the edge allowance at least 10 cm.
  f.d0 = stored(0.3 * X(f.b));
  f.minimum_depth = f.d0 < 0.3;
  if (f.minimum_depth) f.d0 = stored(0.3);
  f.d = stored(0.05 + X(f.d0));
  f.e = stored(0.1 * X(f.d));
  f.minimum_edge = f.e < 0.1;
  if (f.minimum_edge) f.e = stored(0.1);
  f.c = stored(0.05 + X(f.e));
  f.M = stored((X(f.b) - in.a) / 2 * in.q);

  // The piles: the spacing falls from 3 m in 5 cm steps until the pile is
  // shorter than 4 m; sixty spacings down to 5 cm.
  f.E = 3;
  for (;;) {
    f.Mp = stored(X(f.E) * f.M);
    const X cube = 10 * X(f.Mp) / (X(f.Kp) * gamma * in.dia);
    f.L = stored(num::pow(cube, X(1) / 3));
    f.cube_of_4_m_or_more |= cube >= 64;
    f.root_rounds_up_to_4 |= cube < 64 && f.L >= 4;
    if (f.L < 4) break;
    if (f.spacing_steps == 59) {
      f.outcome = Outcome::pile_too_long;
      return f;
    }
    f.E = stored(X(f.E) - 0.05);
    ++f.spacing_steps;
  }

  f.H = stored(100 * X(f.d));
  f.ds = stored(100 * X(f.d0));
  f.Md = stored(140 * X(f.M));
  f.V = stored(X(f.sigma) * (X(f.b) - in.a) * 1.4);
  f.T = stored(140 * X(f.Mp) / 2);

  // The slab over a metre's width, singly reinforced, its depth (and the
  // beam with it) raised in 5 cm steps until the limit moment suffices.
  for (;;) {
    f.kmd = stored(X(f.Md) / (100 * X(m.fcd) * (X(f.ds) * f.ds)));
    if (!(f.kmd > m.kmd_lim)) break;
    float ds = f.ds, H = f.H;
    f.bound = raise(ds, Bound::depth_past_100_m);
    if (f.bound == Bound::none) f.bound = raise(H, Bound::beam_past_100_m);
    if (f.bound != Bound::none) {
      f.outcome = Outcome::slab_bending_excessive;
      return f;
    }
    f.ds = ds;
    f.H = H;
    ++f.slab_passes;
  }
  f.xi = stored(1.25 - num::sqrt(1.5625 - 3.6765 * X(f.kmd)));
  f.z = stored(X(f.ds) * (1 - 0.4 * X(f.xi)));
  f.eps_s = stored(3.5 * (1 - X(f.xi)) / f.xi);
  f.sigma_s = steel_stress(m, f.eps_s, &counted.slab);
  f.As_slab = stored(X(f.Md) / f.z / f.sigma_s);
  f.tau = stored(10 * X(f.V) / f.z);

  // The beam in torsion, raised in 5 cm steps until its stress is within 180·fcd.
  f.bo = stored(100 * X(in.a) + 5);
  for (;;) {
    torsion_section(f);
    if (!(f.tau_t > 180 * X(m.fcd))) break;
    f.bound = raise(f.H, Bound::beam_past_100_m);
    if (f.bound != Bound::none) {
      f.outcome = Outcome::beam_torsion_excessive;
      return f;
    }
    ++f.torsion_passes;
  }
  f.Ast = stored(X(f.T) * 100 / 2 / f.Ae / m.fyd);
  f.Asl = stored(2 * X(f.Ast) * (X(f.he) + f.be) / 100);
  f.beam_bars = by_count(f.Asl, 6);

  // The pile, a circular section in bending.
  f.D = stored(100 * X(in.dia));
  f.Mdp = stored(140 * X(f.Mp));
  f.Ap = stored(X(f.D) * f.D * 3.1416 / 4);
  f.mu = stored(X(f.Mdp) / f.Ap / m.fcd / f.D / 1.18);
  const X mu = f.mu;
  f.omega = stored(2.36 * mu + 0.000311 + 2.67 * (mu * mu) - 2 * (mu * mu * mu));
  f.rho = stored(X(m.fcd) * f.omega / 1.18 / m.fyd);
  f.Asp = stored(X(f.Ap) * f.rho);
  f.pile_bars = by_count(f.Asp, 6);

  // The lateral beam over each pile: as wide as the pile, the slab's useful
  // depth, 3 cm cover; compression steel past the limit moment.
  f.bl = stored(100 * X(in.dia));
  f.dl = stored(100 * X(f.d0));
  f.Mdl = stored(140 * X(f.Mp));
  const X dl = f.dl;
  f.zlim = stored(dl * m.kz_lim);
  f.kmd_l = stored(X(f.Mdl) / f.bl / (dl * dl) / m.fcd);
  f.lateral_doubly = !(f.kmd_l <= m.kmd_lim);
  if (!f.lateral_doubly) {
    const float xi = stored(1.25 - num::sqrt(1.5625 - 3.6765 * X(f.kmd_l)));
    const float z = stored(dl * (1 - 0.4 * X(xi)));
    const float sigma_s = steel_stress(m, stored(3.5 * (1 - X(xi)) / xi), &counted.lateral_tension);
    f.Asup = stored(X(f.Mdl) / z / sigma_s);
    f.Ainf = 0;
  } else {
    const float M_lim = stored(X(f.bl) * m.kmd_lim * m.fcd * (dl * dl));
    const float dM = stored(X(f.Mdl) - M_lim);
    const float sigma_compression =
        steel_stress(m, stored(3.5 * (X(m.xi_lim) - 3 / dl) / m.xi_lim), &counted.lateral_compression);
    f.Asup = stored(X(M_lim) / f.zlim / m.fyd + X(dM) / (dl - 3) / m.fyd);
    f.Ainf = stored(X(dM) / (dl - 3) / sigma_compression);
  }
  f.top_bars = by_count(f.Asup, 2);
  f.bottom_bars = by_count(f.Ainf, 2);

  // The slab's bars: the larger of its bending steel and the beam's stirrups.
  f.torsion_governs_slab = f.As_slab <= f.Ast;
  f.A_slab = f.torsion_governs_slab ? f.Ast : f.As_slab;
  f.slab_bars = by_spacing_per_metre(f.A_slab);
  return f;
}

}  // namespace tivos_model
