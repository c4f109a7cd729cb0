// A model of the square footing written apart from the program, for the
// tests to hold every stored design value against: the footing's own steps
// on the model of the design basis (design_model.h), in the 80-bit extended
// format with each stored value rounded to float where the footing's
// formulas store it, in their order.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "design_model.h"
#include "footings/tivnel_design.h"
#include "numeric/number_format.h"

namespace tivnel_model {

using namespace design_model;

// Every value of a square footing, as the design stores it, and the choices
// the design made on the way.
struct Design {
  bool smaller_than_column;  // no useful height is left over the overhangs
  std::string a_text, b_text;
  float am, bm;
  float N1, A, l;
  std::string l_text;
  float d1, d2, d;
  bool overhang_beyond_b_governs;  // d2 > d1: the column's side b is the shorter
  float hm, em, h, e;
  bool edge_at_minimum;  // e raised to 10 cm
  float T1, T2, As1, As2;
  float S1, S2, As1_min, As2_min;
  float As_b, As_a;
  bool minimum_b, minimum_a;  // the 0.15 % of the section governs that direction
  float c;
  bool side_a_smaller;  // bm > am
  float d0, de, x, dx, V, tau;
  Pick bars_b, bars_a;
  std::string spacing_text_b, spacing_text_a;
};

// A value converted to text as the results write it, and a value rounded to
// a whole number (halves up) converted so.
inline std::string text_of(X value) { return num::number_text(value); }
inline std::string rounded_text_of(X value) { return text_of(num::floor(value + 0.5)); }

// The footing for the soil pressure σadm (t/m²), the column load N (t) and
// the column's sides a and b (cm). No footing is designed whose side leaves
// no useful height beyond the column's smaller side.
inline Design square_footing(const Materials& m, float sigma_adm, float N, float a, float b) {
  Design f{};
  f.a_text = text_of(a);
  f.b_text = text_of(b);
  f.am = stored(X(a) / 100);
  f.bm = stored(X(b) / 100);

  // The side from the soil pressure under the load and the footing's own
  // weight, cut down to whole centimetres.
  f.N1 = stored(1.05 * X(N));
  f.A = stored(X(f.N1) / sigma_adm);
  const X side = num::floor(100 * num::sqrt(f.A)) / 100;
  f.l = stored(side);
  f.l_text = text_of(side);  // the whole centimetres over 100, as computed

  // Heights from the larger overhang, in whole centimetres.
  f.d1 = stored(0.27 * (X(f.l) - f.am));
  f.d2 = stored(0.27 * (X(f.l) - f.bm));
  f.overhang_beyond_b_governs = !(f.d2 <= f.d1);
  f.d = f.overhang_beyond_b_governs ? f.d2 : f.d1;
  f.smaller_than_column = f.d <= 0;
  if (f.smaller_than_column) return f;
  f.hm = stored(0.10 + X(f.d));
  f.em = stored(0.2 * X(f.hm));
  f.h = stored(num::floor(100 * X(f.hm)));
  f.e = stored(num::floor(100 * X(f.em)));
  f.edge_at_minimum = f.e < 10;
  if (f.edge_at_minimum) f.e = 10;

  // Ties in both directions, at least 0.15 % of the trapezoidal section
  // between the column side and the footing side.
  f.T1 = stored(X(f.N1) / 8 * (X(f.l) - f.am) / f.d);
  f.T2 = stored(X(f.N1) / 8 * (X(f.l) - f.bm) / f.d);
  f.As1 = stored(1.6 * X(f.T1) / m.fyd);
  f.As2 = stored(1.6 * X(f.T2) / m.fyd);
  f.S1 = stored((X(f.am) + f.l) / 2 * f.d);
  f.S2 = stored((X(f.bm) + f.l) / 2 * f.d);
  f.As1_min = stored(0.15 * X(f.S1) / 100 * 10000);
  f.As2_min = stored(0.15 * X(f.S2) / 100 * 10000);
  f.minimum_b = !(f.As1 > f.As1_min);
  f.As_b = f.minimum_b ? f.As1_min : f.As1;
  f.minimum_a = !(f.As2 > f.As2_min);
  f.As_a = f.minimum_a ? f.As2_min : f.As2;

  // One-way shear over the larger overhang, at half the column-face depth
  // from the face, the depth falling linearly to the edge.
  f.side_a_smaller = f.bm > f.am;
  f.c = f.side_a_smaller ? f.am : f.bm;
  f.d0 = stored(X(f.h) / 100 - 0.05);
  f.de = stored(X(f.e) / 100 - 0.05);
  const X overhangs = X(f.l) - f.c;
  f.x = stored((overhangs - f.d0) / 2);
  f.dx = stored((X(f.d0) - f.de) * f.x * 2 / overhangs + f.de);
  f.V = stored(X(f.x) * sigma_adm);
  f.tau = stored(1.4 * X(f.V) / f.dx);

  f.bars_b = by_spacing(f.As_b, 100, 10);
  f.spacing_text_b = rounded_text_of(f.bars_b.value);
  f.bars_a = by_spacing(f.As_a, 100, 10);
  f.spacing_text_a = rounded_text_of(f.bars_a.value);
  return f;
}

// The program's design, field by field, is the model's to the last bit, as
// far as the design went.
inline void expect_same_design(const footings::TivnelDesign& p, const Design& m) {
  ASSERT_EQ(p.outcome, m.smaller_than_column ? footings::TivnelOutcome::footing_smaller_than_column
                                             : footings::TivnelOutcome::designed);
  EXPECT_EQ(p.a_text, m.a_text);
  EXPECT_EQ(p.b_text, m.b_text);
  EXPECT_SAME_FLOAT(p.am.stored(), m.am);
  EXPECT_SAME_FLOAT(p.bm.stored(), m.bm);
  EXPECT_SAME_FLOAT(p.N1.stored(), m.N1);
  EXPECT_SAME_FLOAT(p.A.stored(), m.A);
  EXPECT_SAME_FLOAT(p.l.stored(), m.l);
  EXPECT_EQ(p.l_text, m.l_text);
  EXPECT_SAME_FLOAT(p.d1.stored(), m.d1);
  EXPECT_SAME_FLOAT(p.d2.stored(), m.d2);
  EXPECT_SAME_FLOAT(p.d.stored(), m.d);
  if (m.smaller_than_column) return;
  EXPECT_SAME_FLOAT(p.hm.stored(), m.hm);
  EXPECT_SAME_FLOAT(p.em.stored(), m.em);
  EXPECT_SAME_FLOAT(p.h.stored(), m.h);
  EXPECT_SAME_FLOAT(p.e.stored(), m.e);
  EXPECT_SAME_FLOAT(p.T1.stored(), m.T1);
  EXPECT_SAME_FLOAT(p.T2.stored(), m.T2);
  EXPECT_SAME_FLOAT(p.As1.stored(), m.As1);
  EXPECT_SAME_FLOAT(p.As2.stored(), m.As2);
  EXPECT_SAME_FLOAT(p.S1.stored(), m.S1);
  EXPECT_SAME_FLOAT(p.S2.stored(), m.S2);
  EXPECT_SAME_FLOAT(p.As1_min.stored(), m.As1_min);
  EXPECT_SAME_FLOAT(p.As2_min.stored(), m.As2_min);
  EXPECT_SAME_FLOAT(p.As_b.stored(), m.As_b);
  EXPECT_SAME_FLOAT(p.As_a.stored(), m.As_a);
  EXPECT_SAME_FLOAT(p.c.stored(), m.c);
  EXPECT_SAME_FLOAT(p.d0.stored(), m.d0);
  EXPECT_SAME_FLOAT(p.de.stored(), m.de);
  EXPECT_SAME_FLOAT(p.x.stored(), m.x);
  EXPECT_SAME_FLOAT(p.dx.stored(), m.dx);
  EXPECT_SAME_FLOAT(p.V.stored(), m.V);
  EXPECT_SAME_FLOAT(p.tau.stored(), m.tau);
  expect_same_pick("bars over the overhang beyond a", p.bars_b, m.bars_b);
  EXPECT_EQ(p.spacing_text_b, m.spacing_text_b);
  expect_same_pick("bars over the overhang beyond b", p.bars_a, m.bars_a);
  EXPECT_EQ(p.spacing_text_a, m.spacing_text_a);
}

}  // namespace tivnel_model
