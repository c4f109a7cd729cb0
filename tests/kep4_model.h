// A model of the cap on four piles written apart from the program, for the
// tests to hold every stored design value against: the pile, the strut
// search at the column and at the piles with its bound, the cap's height
// and length, the ties over the sides and the diagonals with their bars, and
// the horizontal stirrups, in the cap's order, in the extended format with
// each stored value rounded to float.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cap_model.h"
#include "numeric/number_format.h"
#include "pile_caps/kep4_design.h"

namespace kep4_model {

using namespace cap_model;

// How the strut search ended where it could not pass: for want of any
// inclination (the stress at a vertical strut is already too high), or at the
// steepest one below a right angle.
enum class Stop { none, at_once, at_the_steepest };

struct Design {
  Outcome outcome;
  Stop stop;
  float q, phi, E, Ac, theta;
  int column_steps, pile_steps;  // how often θ was raised for the column and for the piles
  float sigma_c, Fb, Ap, sigma_p;
  bool column_at_fck, piles_at_fck;  // a strut stress of fck exactly, which passes
  float d, H, L, Hp, Hs, As_l, As_m;
  Pick diagonal_bars, side_bars;
  std::string diagonal_count_text, side_count_text;
  bool stirrups_by_sides;  // the side ties are the larger area
  float Ah;
  Pick stirrups;
  std::string stirrup_spacing_text;
  int fault;  // the arithmetic fault the design stopped with, 0 if none
};

// The cap for the column load P (t) on the column a × b (cm) and the pile
// type, the strut inclination searched from theta0, up to an arithmetic
// fault if one stops it.
inline void design_into(Design& d, const Materials& m, float P, float a, float b, char pile, float theta0) {
  const X pi = 3.141592;
  d.q = stored(X(P) / 4);
  const std::size_t row = pile_row(d.q, pile);
  if (row == pile_rows(pile).size()) {
    d.outcome = Outcome::overload;
    return;
  }
  d.phi = float(pile_rows(pile)[row].phi);
  d.E = pile_spacing(pile, d.phi);

  // The strut is steepened by 1/180 rad until its stresses at the column and
  // at the piles, in kg/cm², are within fck. Each falls towards its value at
  // a vertical strut, 1000·P/Ac and 1000·(P/4)/Ap: where that is not below
  // fck the search ends at once, and otherwise it goes on as long as the
  // stepped inclination stays below a right angle.
  d.Ac = stored(X(a) * b);
  d.theta = theta0;
  const auto step = [&d] { return stored(X(d.theta) + X(1) / 180); };
  const auto stop_at = [&d, pi, step](X vertical_strut_stress, float fck) {
    if (!(vertical_strut_stress < fck)) return Stop::at_once;
    return X(step()) < pi / 2 ? Stop::none : Stop::at_the_steepest;
  };
  for (;;) {
    const X sine = num::sin(X(d.theta));
    d.sigma_c = stored(X(P) / d.Ac / (sine * sine));
    if (1000 * X(d.sigma_c) > m.fck) {
      d.stop = stop_at(1000 * X(P) / d.Ac, m.fck);
      if (d.stop != Stop::none) {
        d.outcome = Outcome::column_too_small;
        return;
      }
      d.theta = step();
      ++d.column_steps;
      continue;
    }
    d.Fb = stored(X(P) / 4 / sine);
    d.Ap = stored(pi * d.phi * d.phi / 4);
    d.sigma_p = stored(X(d.Fb) / d.Ap / sine);
    if (!(1000 * X(d.sigma_p) > m.fck)) break;
    d.stop = stop_at(1000 * (X(P) / 4) / d.Ap, m.fck);
    if (d.stop != Stop::none) {
      d.outcome = Outcome::pile_strut_too_stressed;
      return;
    }
    d.theta = step();
    ++d.pile_steps;
  }
  d.column_at_fck = 1000 * X(d.sigma_c) == m.fck;
  d.piles_at_fck = 1000 * X(d.sigma_p) == m.fck;

  const X tangent = num::tan(X(d.theta));
  const X root2 = num::sqrt(X(2));
  d.d = stored(root2 * d.E / 2 * tangent);
  d.H = stored(10 + X(d.d));
  d.L = stored(X(d.phi) + d.E + 30);

  d.Hp = stored(X(P) / 4 / tangent);
  d.Hs = stored(X(d.Hp) / root2);
  d.As_l = stored(X(d.Hs) * 1.4 * 0.6 / m.fyd);
  d.As_m = stored(X(d.Hp) * 1.4 * 0.4 / m.fyd);
  d.diagonal_bars = by_count(d.As_m, 3);
  d.side_bars = by_count(d.As_l, 3);
  d.diagonal_count_text = num::number_text(num::floor(X(d.diagonal_bars.value) + 0.5));
  d.side_count_text = num::number_text(num::floor(X(d.side_bars.value) + 0.5));

  // One eighth of the larger tie, over the cap's height.
  d.stirrups_by_sides = d.As_m < d.As_l;
  d.Ah = stored(X(d.stirrups_by_sides ? d.As_l : d.As_m) / 8);
  d.stirrups = by_spacing(d.Ah, X(d.H), 10);
  d.stirrup_spacing_text = num::number_text(num::floor(X(d.stirrups.value) + 0.5));
}

inline Design design(const Materials& m, float P, float a, float b, char pile, float theta0) {
  Design d{};
  try {
    design_into(d, m, P, a, b, pile, theta0);
  } catch (const num::ArithmeticFault& fault) {
    d.fault = fault.code;
  }
  return d;
}

// The program's design of the answers, or the fault that stopped it.
struct ProgramDesign {
  pile_caps::Kep4Design design;
  int fault = 0;
};

// The program's design, field by field, is the model's to the last bit: all
// of it once designed; the pile of an overload or of a pile strut too
// stressed (the run shows only a message); the inclination reached of a
// column too small (the run asks for larger sides from there); the fault
// that stops a design.
inline void expect_same_design(const ProgramDesign& program, const Design& m) {
  ASSERT_EQ(program.fault, m.fault);
  if (m.fault != 0) return;
  const pile_caps::Kep4Design& p = program.design;
  ASSERT_TRUE(same_outcome(p.outcome, m.outcome));
  EXPECT_SAME_FLOAT(p.phi.stored(), m.phi);
  if (m.outcome == Outcome::overload || m.outcome == Outcome::pile_strut_too_stressed) return;
  EXPECT_SAME_FLOAT(p.theta.stored(), m.theta);
  if (m.outcome == Outcome::column_too_small) return;
  EXPECT_SAME_FLOAT(p.spacing.stored(), m.E);
  EXPECT_SAME_FLOAT(p.sigma_c.stored(), m.sigma_c);
  EXPECT_SAME_FLOAT(p.sigma_p.stored(), m.sigma_p);
  EXPECT_SAME_FLOAT(p.H.stored(), m.H);
  EXPECT_SAME_FLOAT(p.length.stored(), m.L);
  EXPECT_SAME_FLOAT(p.As_l.stored(), m.As_l);
  EXPECT_SAME_FLOAT(p.As_m.stored(), m.As_m);
  expect_same_pick("diagonal bars", p.diagonal_bars, m.diagonal_bars);
  expect_same_pick("side bars", p.side_bars, m.side_bars);
  EXPECT_EQ(p.diagonal_count_text, m.diagonal_count_text);
  EXPECT_EQ(p.side_count_text, m.side_count_text);
  EXPECT_SAME_FLOAT(p.Ah.stored(), m.Ah);
  expect_same_pick("stirrups", p.stirrups, m.stirrups);
  EXPECT_EQ(p.stirrup_spacing_text, m.stirrup_spacing_text);
}

}  // namespace kep4_model
