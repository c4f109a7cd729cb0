// A model of the cap on two piles written apart from the program, for the
// tests to hold every stored design value against: the pile, the strut
// search, the strut-and-tie forces, the bending design of the cap section,
// the stirrups and the governing steel with its bars, in the cap's order,
// in the extended format with each stored value rounded to float.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cap_model.h"
#include "numeric/number_format.h"
#include "pile_caps/kep2_design.h"

namespace kep2_model {

using namespace cap_model;

// The cap section of width B designed for bending, with 5 cm of cover to
// both layers: singly reinforced up to the limit moment factor, beyond it
// the moment above the limit moment taken by a steel couple over d − c.
struct Bending {
  float d, Md, kmd;
  bool doubly_reinforced;
  bool at_the_limit;  // kmd is kmd,lim exactly, still singly reinforced
  float sigma_s;      // the tension steel's stress
  float As, As_compression;
};

struct Design {
  Outcome outcome;
  float q, phi;
  float L;  // pile spacing, rounded once the cap length is known
  float Ac, sigma0, theta, sigma_c;
  int steps;           // how often θ was raised
  bool column_at_fck;  // the strut stress at the column is fck exactly, which passes
  float Fb, T, Ap, sigma_p, dS, h, B, C, sigma_t, tau, As_tie, As_tie_top, M;
  Bending bending;
  float Asw;
  Pick stirrups;
  std::string spacing_text;
  bool top_by_bending, main_by_bending;  // which of the two areas governs
  float As_top, As_main;
  std::string top_text, main_text;
  Pick top_bars, main_bars;
};

inline constexpr float kCover = 5;

inline Bending section_bending(const Materials& m, float B, float h, float M, StressRanges* ranges) {
  const float c = kCover;
  Bending s{};
  s.d = stored(X(h) - c);
  s.Md = stored(1.4 * X(M));
  const X d = s.d;
  s.kmd = stored(X(s.Md) / B / m.fcd / (d * d));
  s.doubly_reinforced = s.kmd > m.kmd_lim;
  s.at_the_limit = s.kmd == m.kmd_lim;
  if (!s.doubly_reinforced) {
    const float xi = stored(1.25 - num::sqrt(1.5625 - 3.6765 * X(s.kmd)));
    const float kz = stored(1 - 0.4 * X(xi));
    const float eps_s = stored(3.5 * (1 - X(xi)) / xi);
    s.sigma_s = steel_stress(m, eps_s, ranges);
    s.As = stored(X(s.Md) / kz / d / s.sigma_s);
    s.As_compression = 0;
    return s;
  }
  const float M1 = stored(X(B) * m.kmd_lim * m.fcd * (d * d));
  const float dM = stored(X(s.Md) - M1);
  const float eps_s = stored(3.5 * (1 - X(m.xi_lim)) / m.xi_lim);
  s.sigma_s = steel_stress(m, eps_s, ranges);
  const float z = stored(d * (1 - 0.4 * X(m.xi_lim)));
  s.As = stored((X(M1) / z + X(dM) / (d - c)) / s.sigma_s);
  const float eps_compression = stored(3.5 * (X(m.xi_lim) - X(c) / d) / m.xi_lim);
  const float sigma_compression = steel_stress(m, eps_compression, ranges);
  s.As_compression = stored(X(dM) / (d - c) / sigma_compression);
  return s;
}

// The cap for the column load P (t) on the column a × b (cm) and the pile
// type, the strut inclination searched from theta0.
inline Design design(const Materials& m, float P, float a, float b, char pile, float theta0,
                     StressRanges* ranges = nullptr) {
  const X pi = 3.141592;
  Design d{};
  d.q = stored(X(P) / 2);
  const std::size_t row = pile_row(d.q, pile);
  if (row == pile_rows(pile).size()) {
    d.outcome = Outcome::overload;
    return d;
  }
  d.phi = float(pile_rows(pile)[row].phi);
  d.L = pile_spacing(pile, d.phi);

  // The strut is steepened by 1/180 rad until its stress at the column is
  // within fck, as long as it is not above 0.96 rad; past that the column is
  // too small.
  d.theta = theta0;
  d.Ac = stored(X(b) * a);
  d.sigma0 = stored(X(P) / d.Ac);
  for (;;) {
    const X sine = num::sin(X(d.theta));
    d.sigma_c = stored(X(d.sigma0) / (sine * sine));
    if (!(1000 * X(d.sigma_c) > m.fck)) break;
    if (!(X(d.theta) <= 0.96)) {
      d.outcome = Outcome::column_too_small;
      return d;
    }
    d.theta = stored(X(d.theta) + X(1) / 180);
    ++d.steps;
  }
  d.column_at_fck = 1000 * X(d.sigma_c) == m.fck;

  const X sine = num::sin(X(d.theta));
  const X tangent = num::tan(X(d.theta));
  d.Fb = stored(X(P) / 2 / sine);
  d.T = stored(X(P) * 1.15 / 2 / tangent);
  d.Ap = stored(X(d.phi) * d.phi * pi / 4);
  d.sigma_p = stored(X(d.Fb) / d.Ap / sine);
  d.dS = stored(X(d.L) / 2 * tangent);
  d.h = stored(10 + X(d.dS));
  d.B = stored(num::floor(30.5 + X(d.phi)));
  d.h = stored(num::floor(0.5 + X(d.h)));
  d.C = stored(num::floor(X(d.phi) + d.L + 30.5));
  d.L = stored(num::floor(0.5 + X(d.L)));
  d.sigma_t = stored(X(d.T) * 1.4 / d.B / d.h);
  d.tau = stored(X(P) / 2 / d.B / d.h);
  d.As_tie = stored(X(d.T) * 1.4 / m.fyd);
  d.As_tie_top = stored(X(d.As_tie) / 5);
  d.M = stored(X(d.L) * P / 4);

  d.bending = section_bending(m, d.B, d.h, d.M, ranges);

  d.Asw = stored(X(d.q) * 28 / d.h);
  d.stirrups = by_spacing(d.Asw, 200, 10);
  d.spacing_text = num::number_text(num::floor(0.5 + X(d.stirrups.value)));

  d.top_by_bending = d.bending.As_compression >= d.As_tie_top;
  d.As_top = d.top_by_bending ? d.bending.As_compression : d.As_tie_top;
  d.top_text = num::number_text(num::floor(100 * X(d.As_top)) / 100);
  d.top_bars = by_count(d.As_top, 5);
  d.main_by_bending = d.bending.As >= d.As_tie;
  d.As_main = d.main_by_bending ? d.bending.As : d.As_tie;
  d.main_text = num::number_text(num::floor(100 * X(d.As_main)) / 100);
  d.main_bars = by_count(d.As_main, 7);
  return d;
}

// The program's design, field by field, is the model's to the last bit: all
// of it once designed; the load per pile of an overload; the pile and the
// inclination reached of a column too small.
inline void expect_same_design(const pile_caps::Kep2Design& p, const Design& m) {
  ASSERT_TRUE(same_outcome(p.outcome, m.outcome));
  EXPECT_SAME_FLOAT(p.q.stored(), m.q);
  if (m.outcome == Outcome::overload) return;
  EXPECT_SAME_FLOAT(p.phi.stored(), m.phi);
  EXPECT_SAME_FLOAT(p.theta.stored(), m.theta);
  if (m.outcome == Outcome::column_too_small) return;
  EXPECT_SAME_FLOAT(p.sigma_c.stored(), m.sigma_c);
  EXPECT_SAME_FLOAT(p.spacing.stored(), m.L);
  EXPECT_SAME_FLOAT(p.sigma_p.stored(), m.sigma_p);
  EXPECT_SAME_FLOAT(p.h.stored(), m.h);
  EXPECT_SAME_FLOAT(p.B.stored(), m.B);
  EXPECT_SAME_FLOAT(p.length.stored(), m.C);
  EXPECT_SAME_FLOAT(p.sigma_t.stored(), m.sigma_t);
  EXPECT_SAME_FLOAT(p.tau.stored(), m.tau);
  EXPECT_SAME_FLOAT(p.As_tie.stored(), m.As_tie);
  EXPECT_SAME_FLOAT(p.As_flex.stored(), m.bending.As);
  EXPECT_SAME_FLOAT(p.As_flex_top.stored(), m.bending.As_compression);
  expect_same_pick("stirrups", p.stirrups, m.stirrups);
  EXPECT_EQ(p.spacing_text, m.spacing_text);
  EXPECT_EQ(p.top_text, m.top_text);
  EXPECT_EQ(p.main_text, m.main_text);
  expect_same_pick("top bars", p.top_bars, m.top_bars);
  expect_same_pick("main bars", p.main_bars, m.main_bars);
}

}  // namespace kep2_model
