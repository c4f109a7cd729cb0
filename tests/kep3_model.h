// A model of the cap on three piles written apart from the program, for the
// tests to hold every stored design value against: the pile, the strut
// search at the column and at the piles, the cap's height and length, the
// ties over the sides and the medians with their bars, and the stirrups, in
// the cap's order, in the extended format with each stored value rounded to
// float.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cap_model.h"
#include "numeric/number_format.h"
#include "pile_caps/kep3_design.h"

namespace kep3_model {

using namespace cap_model;

struct Design {
  Outcome outcome;
  float q, phi;
  float E;  // pile spacing, rounded once the stirrups are chosen
  float N, Ac, sigma0, theta;
  int column_steps, pile_steps;  // how often θ was raised for the column and for the piles
  float sigma_c, Fb, Ap, sigma_p;
  bool pile_strut_over;              // σp is still above fck at the largest inclination
  bool column_at_fck, piles_at_fck;  // a strut stress of fck exactly, which passes
  float d, H, L, Hp, Hs, As_l, As_m;
  Pick side_bars, median_bars;
  std::string side_count_text, median_count_text;
  float Ast;
  Pick stirrups;
  std::string stirrup_spacing_text;
  std::string fck_text, steel_class_text;
};

// The cap for the column load P (t) on the column a × b (cm) and the pile
// type, the strut inclination searched from theta0.
inline Design design(const Materials& m, float P, float a, float b, char pile, float theta0) {
  const X pi = 3.141592;
  Design d{};
  d.fck_text = num::number_text(X(m.fck));
  d.steel_class_text = num::number_text(X(m.steel_class));
  d.q = stored(X(P) / 3);
  const std::size_t row = pile_row(d.q, pile);
  if (row == pile_rows(pile).size()) {
    d.outcome = Outcome::overload;
    return d;
  }
  d.phi = float(pile_rows(pile)[row].phi);
  d.E = pile_spacing(pile, d.phi);

  // In kg and kg/cm²: the strut is steepened a degree at a time until its
  // stresses at the column and at the piles are within fck, as long as it is
  // not above 0.96 rad. A column still too stressed there is too small; a
  // pile strut still too stressed there is designed as it stands.
  d.N = stored(1000 * X(P));
  d.Ac = stored(X(a) * b);
  d.sigma0 = stored(X(d.N) / d.Ac);
  const float degree = stored(pi / 180);
  d.theta = theta0;
  for (;;) {
    const X sine = num::sin(X(d.theta));
    d.sigma_c = stored(X(d.sigma0) / (sine * sine));
    if (d.sigma_c > m.fck) {
      if (!(X(d.theta) <= 0.96)) {
        d.outcome = Outcome::column_too_small;
        return d;
      }
      d.theta = stored(X(d.theta) + degree);
      ++d.column_steps;
      continue;
    }
    d.Fb = stored(X(d.N) / 3 / sine);
    d.Ap = stored(pi * d.phi * d.phi / 4);
    d.sigma_p = stored(X(d.Fb) / d.Ap / sine);
    if (!(d.sigma_p > m.fck && X(d.theta) <= 0.96)) break;
    d.theta = stored(X(d.theta) + degree);
    ++d.pile_steps;
  }
  d.pile_strut_over = d.sigma_p > m.fck;
  d.column_at_fck = d.sigma_c == m.fck;
  d.piles_at_fck = d.sigma_p == m.fck;

  const X tangent = num::tan(X(d.theta));
  const X root3 = num::sqrt(X(3));
  d.d = stored(X(d.E) / 3 * root3 * tangent);
  d.H = stored(num::floor(X(d.d) + 10 + 0.5));
  d.L = stored(num::floor(1.15 * X(d.phi) + 34.64 + d.E + 0.5));

  d.Hp = stored(X(P) / 3 / tangent);
  d.Hs = stored(root3 * d.Hp / 3);
  d.As_l = stored(X(d.Hs) * 1.4 * 0.7 / m.fyd);
  d.As_m = stored(X(d.Hp) * 1.4 * 0.3 / m.fyd);
  d.side_bars = by_count(d.As_l, 3);
  d.median_bars = by_count(d.As_m, 3);
  d.side_count_text = num::number_text(X(d.side_bars.value));
  d.median_count_text = num::number_text(X(d.median_bars.value));

  d.Ast = stored((X(d.As_m) + d.As_l) / 8);
  d.stirrups = by_spacing(d.Ast, 100, 10);
  d.stirrup_spacing_text = num::number_text(num::floor(X(d.stirrups.value) + 0.5));
  d.E = stored(num::floor(X(d.E) + 0.5));
  return d;
}

// The program's design, field by field, is the model's to the last bit: all
// of it once designed; the pile of an overload; the inclination reached of a
// column too small.
inline void expect_same_design(const pile_caps::Kep3Design& p, const Design& m) {
  ASSERT_TRUE(same_outcome(p.outcome, m.outcome));
  EXPECT_SAME_FLOAT(p.phi.stored(), m.phi);
  if (m.outcome == Outcome::overload) return;
  EXPECT_SAME_FLOAT(p.N.stored(), m.N);
  EXPECT_SAME_FLOAT(p.theta.stored(), m.theta);
  if (m.outcome == Outcome::column_too_small) return;
  EXPECT_SAME_FLOAT(p.spacing.stored(), m.E);
  EXPECT_SAME_FLOAT(p.sigma_c.stored(), m.sigma_c);
  EXPECT_SAME_FLOAT(p.sigma_p.stored(), m.sigma_p);
  EXPECT_SAME_FLOAT(p.H.stored(), m.H);
  EXPECT_SAME_FLOAT(p.length.stored(), m.L);
  EXPECT_SAME_FLOAT(p.As_l.stored(), m.As_l);
  EXPECT_SAME_FLOAT(p.As_m.stored(), m.As_m);
  expect_same_pick("side bars", p.side_bars, m.side_bars);
  expect_same_pick("median bars", p.median_bars, m.median_bars);
  EXPECT_EQ(p.side_count_text, m.side_count_text);
  EXPECT_EQ(p.median_count_text, m.median_count_text);
  EXPECT_SAME_FLOAT(p.Ast.stored(), m.Ast);
  expect_same_pick("stirrups", p.stirrups, m.stirrups);
  EXPECT_EQ(p.stirrup_spacing_text, m.stirrup_spacing_text);
  EXPECT_EQ(p.fck_text, m.fck_text);
  EXPECT_EQ(p.steel_class_text, m.steel_class_text);
}

}  // namespace kep3_model
