// The pile caps' design functions on their own: what the dialogue relies on
// when it asks again.
#include <gtest/gtest.h>

#include "pile_caps/kep2_design.h"
#include "pile_caps/kep4_design.h"

namespace {

using num::Real;
using pile_caps::Outcome;

design_basis::Materials materials(int fck, int steel_class) {
  design_basis::Materials m;
  m.fck = fck;
  m.steel_class = steel_class;
  m.steel_type = "a";
  design_basis::derive_constants(m, design_basis::WorkingValues::set_now);
  return m;
}

// A column too small at the steepest strut is reported with the inclination
// reached; the design goes on from there with larger sides, not from 0.8 rad.
TEST(PileCapDesign, TwoPileCapGoesOnFromTheKeptInclination) {
  pile_caps::CapAnswers answers{"B1", materials(150, 50), 50, 20, 20, &pile_caps::kKep2Piles[0]};
  const auto too_small = pile_caps::design_kep2(answers, 0.8);
  ASSERT_EQ(too_small.outcome, Outcome::column_too_small);
  EXPECT_FLOAT_EQ(too_small.theta.stored(), 0.9611115f);

  answers.b = 25;
  const auto kept = pile_caps::design_kep2(answers, too_small.theta);
  EXPECT_EQ(kept.outcome, Outcome::designed);
  EXPECT_EQ(kept.theta.stored(), too_small.theta.stored());
  const auto fresh = pile_caps::design_kep2(answers, 0.8);
  EXPECT_LT(fresh.theta.stored(), kept.theta.stored());
  EXPECT_LT(fresh.h.stored(), kept.h.stored());
}

TEST(PileCapDesign, FourPileCapOutcomes) {
  struct Case {
    const char* what;
    int P, a, b, fck;
    Outcome outcome;
  };
  const Case cases[] = {
      {"designed", 80, 30, 40, 150, Outcome::designed},
      {"overload", 281, 40, 60, 150, Outcome::overload},
      // 1000·P/(a·b) = 117 kg/cm² is above fck 60: no inclination helps the column.
      {"column too small", 280, 40, 60, 60, Outcome::column_too_small},
      // The pile strut alone fails: 1000·(P/4)/Ap = 64 kg/cm² on 20 cm piles.
      {"pile strut", 80, 100, 100, 60, Outcome::pile_strut_too_stressed},
  };
  for (const Case& c : cases) {
    const pile_caps::CapAnswers answers{"B1", materials(c.fck, 50), c.P, c.a, c.b, &pile_caps::kKep4Piles[0]};
    EXPECT_EQ(pile_caps::design_kep4(answers, 0.8).outcome, c.outcome) << c.what;
  }
}

}  // namespace
