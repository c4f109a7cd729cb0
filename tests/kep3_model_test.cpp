// The cap on three piles: its design, every value as stored, against a model
// of its own formulas, over a grid of answers that takes every path of the
// design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kep3_model.h"
#include "pile_caps/kep3_design.h"

namespace {

using namespace kep3_model;

const float kFirstInclination = stored(0.785);

Design model_design(const Input& in) {
  return design(materials(in.fck, in.steel_class, in.type), in.P, in.a, in.b, in.pile, in.theta0);
}

pile_caps::Kep3Design program_design(const Input& in) {
  return pile_caps::design_kep3(program_answers(in, pile_caps::kKep3Piles), in.theta0);
}

Input answers(float P, float a, float b, char pile, float fck = 150) {
  return {fck, 50, "a", pile, P, a, b, kFirstInclination};
}

// The worked examples' quoted values.
TEST(ThreePileCapModel, HoldsTheWorkedExamples) {
  {
    const Design d = model_design(answers(60, 30, 40, 'p'));
    EXPECT_EQ(d.phi, 20);
    EXPECT_EQ(d.E, 50);
    EXPECT_EQ(d.column_steps + d.pile_steps, 0);
    EXPECT_EQ(quoted(d.sigma_c, 0), "100");
    EXPECT_EQ(quoted(d.sigma_p, 0), "127");
    EXPECT_EQ(d.H, 39);
    EXPECT_EQ(d.L, 108);
    EXPECT_EQ(quoted(d.As_l, 0), "3");
    EXPECT_EQ(d.side_bars.number, 5);  // 1/2
    EXPECT_EQ(quoted(d.As_m, 0), "2");
    EXPECT_EQ(d.median_bars.number, 4);  // 3/8
    EXPECT_EQ(d.side_count_text, " 3");
    EXPECT_EQ(d.median_count_text, " 3");
    EXPECT_EQ(quoted(d.Ast, 2), "0.57");
    EXPECT_EQ(d.stirrups.number, 1);  // 3/16
    EXPECT_EQ(d.stirrups.value, 20);
    EXPECT_EQ(d.fck_text, " 150");
    EXPECT_EQ(d.steel_class_text, " 50");
  }
  {
    const Design d = model_design(answers(90, 30, 40, 'p'));
    EXPECT_EQ(d.phi, 25);
    EXPECT_EQ(d.E, 63);
    EXPECT_EQ(d.column_steps, 1);
    EXPECT_EQ(quoted(d.theta, 4), "0.8025");
    EXPECT_EQ(quoted(d.sigma_c, 0), "145");
    EXPECT_EQ(d.H, 47);
    EXPECT_EQ(d.L, 126);
  }
  {
    const Design d = model_design(answers(150, 40, 60, 'f'));
    EXPECT_EQ(d.phi, 35);
    EXPECT_EQ(d.E, 105);
    EXPECT_EQ(d.H, 71);
    EXPECT_EQ(d.L, 180);
    EXPECT_EQ(d.side_bars.number, 7);    // 3/4
    EXPECT_EQ(d.median_bars.number, 6);  // 5/8
    EXPECT_EQ(quoted(d.Ast, 2), "1.42");
    EXPECT_EQ(d.stirrups.number, 1);
    EXPECT_EQ(quoted(d.stirrups.value, 2), "12.69");
    EXPECT_EQ(d.stirrup_spacing_text, " 13");
  }
  {
    // The column passes at 0.9246 rad, the pile strut never: designed at the
    // largest inclination with the pile strut above fck.
    const Design d = model_design(answers(90, 40, 60, 'p', 60));
    EXPECT_EQ(d.outcome, Outcome::designed);
    EXPECT_TRUE(d.pile_strut_over);
    EXPECT_EQ(quoted(d.theta, 3), "0.977");
    EXPECT_EQ(quoted(d.sigma_p, 0), "89");
  }
  {
    Input in = answers(90, 20, 20, 'p');
    const Design too_small = model_design(in);
    EXPECT_EQ(too_small.outcome, Outcome::column_too_small);
    EXPECT_EQ(quoted(too_small.theta, 3), "0.977");
    const X sine = num::sin(X(too_small.theta));
    EXPECT_EQ(quoted(stored(X(too_small.N) / in.fck / (sine * sine)), 0), "873");
    in = {150, 50, "a", 'p', 90, 30, 40, too_small.theta};
    const Design kept = model_design(in);
    EXPECT_EQ(kept.outcome, Outcome::designed);
    EXPECT_EQ(kept.theta, too_small.theta);
  }
}

// Which paths of the design the grid takes, so that a grid that stops
// reaching one fails instead of passing on what is left.
struct Paths {
  PileRowsMet rows;
  bool first_inclination = false, raised_for_column = false, raised_for_piles = false;
  bool pile_strut_over = false, column_too_small = false, column_at_fck = false, piles_at_fck = false;
  bool kept_designed = false, kept_too_small = false;  // from the inclination kept for a larger column
  SelectionEnds side_bars, median_bars, stirrups;
  bool exactly_three_bars = false, exactly_ten_cm = false, exactly_twenty_cm = false;  // a walk ended on a bound

  void add(const Design& d, char pile, bool kept) {
    rows.add(pile, d.q);
    if (d.outcome == Outcome::overload) return;
    if (d.outcome == Outcome::column_too_small) {
      (kept ? kept_too_small : column_too_small) = true;
      return;
    }
    if (kept) kept_designed = true;
    if (d.column_steps + d.pile_steps == 0) first_inclination = true;
    if (d.column_steps > 0) raised_for_column = true;
    if (d.pile_steps > 0) raised_for_piles = true;
    if (d.pile_strut_over) pile_strut_over = true;
    column_at_fck |= d.column_at_fck;
    piles_at_fck |= d.piles_at_fck;
    side_bars.add(d.side_bars);
    median_bars.add(d.median_bars);
    stirrups.add_spacing(d.stirrups, d.Ast, 100);
    exactly_three_bars |= exactly_m_bars(d.side_bars, d.As_l, 3);
    exactly_ten_cm |= exact_spacing(d.stirrups, d.Ast, 100, 10);
    exactly_twenty_cm |= exact_spacing(d.stirrups, d.Ast, 100, 20);
  }
  std::string missing() const {
    std::string names;
    rows.missing(names, "psf");
    need(names, first_inclination, "the first inclination kept");
    need(names, raised_for_column, "the inclination raised for the column");
    need(names, raised_for_piles, "the inclination raised for the piles");
    need(names, pile_strut_over, "the pile strut above fck at the largest inclination");
    need(names, column_too_small, "a column too small");
    need(names, column_at_fck, "a strut stress at the column of fck exactly");
    need(names, piles_at_fck, "a strut stress at the piles of fck exactly");
    need(names, kept_designed, "designed from the kept inclination");
    need(names, kept_too_small, "too small again at the kept inclination");
    side_bars.missing(names, "side bars", false);
    median_bars.missing(names, "median bars", false);
    stirrups.missing(names, "stirrups", true);
    need(names, exactly_three_bars, "side bars exactly three of their size");
    need(names, exactly_ten_cm, "stirrups exactly 10 cm apart");
    need(names, exactly_twenty_cm, "stirrups exactly 20 cm apart");
    return names;
  }
};

// Loads per pile through the three tables and past them, every bound among
// them.
std::vector<float> loads_per_pile() {
  std::vector<float> q = {20, 30, 40, 45, 55, 60, 70, 80, 130, 170};
  for (float bound : {20, 30, 40, 45, 55, 60, 70, 80, 130, 170}) q.push_back(bound + 0.2f);
  for (int i = 0; i < 30; ++i) q.push_back(0.3f + 6.1f * i);
  return q;
}

// Concretes from very weak to strong; steel classes from one so weak that
// no bar gives the stirrups at 10 cm to the dialogue's strongest; all three
// pile types; a wide column and smaller ones, which raise the strut or are
// found too small. Each column too small is given larger sides at the kept
// inclination. The steel type changes only the material constants here.
TEST(ThreePileCapModel, EveryStoredValueAgreesWithTheCapsFormulasOverAGrid) {
  struct Column {
    float a, b;
  };
  const Column columns[] = {{1000, 1}, {30, 40}, {20, 20}, {40, 60}, {12, 15}};
  const std::vector<float> q = loads_per_pile();
  Paths paths;
  const auto check = [&paths](const Input& in, bool kept) {
    SCOPED_TRACE(in.text());
    const Materials m = materials(in.fck, in.steel_class, in.type);
    const Design model = design(m, in.P, in.a, in.b, in.pile, in.theta0);
    paths.add(model, in.pile, kept);
    expect_same_materials(program_materials(in), m);
    expect_same_design(program_design(in), model);
    return model;
  };
  for (float fck : {15, 60, 150, 400}) {
    for (float steel_class : {2, 24, 50, 60}) {
      for (char pile : {'p', 's', 'f'}) {
        for (std::size_t i = 0; i < q.size(); ++i) {
          const Column& column = columns[i % std::size(columns)];
          check_with_larger_columns(
              {fck, steel_class, i % 2 ? "b" : "a", pile, stored(X(q[i]) * 3), column.a, column.b, kFirstInclination},
              check);
          if (testing::Test::HasFailure()) return;
        }
      }
    }
  }
  // A strut stress of fck exactly at the first inclination, which passes: at
  // the column (on a column smaller than three piles, so the piles pass
  // too), and at the piles (on a wide column). These stresses, in kg/cm²,
  // are floats already.
  for (char pile : {'p', 's', 'f'}) {
    const float P = pile == 'f' ? 150 : 60;
    const Design column = model_design({1e6f, 50, "a", pile, P, 20, 20, kFirstInclination});
    check({column.sigma_c, 50, "a", pile, P, 20, 20, kFirstInclination}, false);
    const Design piles = model_design({1e6f, 50, "a", pile, P, 1000, 1, kFirstInclination});
    check({piles.sigma_p, 50, "a", pile, P, 1000, 1, kFirstInclination}, false);
  }
  // Walks that end on a bound exactly, on loads that bring the area onto it
  // (the ties grow with the load at a fixed inclination; Franki piles, whose
  // table reaches furthest): three bars of a size over the sides, stirrups
  // 10 cm apart (the least spacing) and 20 cm apart (the most reported).
  const auto at = [](float P) { return model_design({400, 50, "a", 'f', P, 1000, 1000, kFirstInclination}); };
  const Design reference = at(150);
  for (int bar = 0; bar < 11 && !paths.exactly_three_bars; ++bar) {
    const auto P = answer_where(stored(150 * (3 * X(kCatalogue[bar].area)) / reference.As_l), [&](float P) {
      const Design d = at(P);
      return d.outcome == Outcome::designed && exactly_m_bars(d.side_bars, d.As_l, 3);
    });
    if (P) check({400, 50, "a", 'f', *P, 1000, 1000, kFirstInclination}, false);
  }
  for (const auto& [spacing, reached] :
       {std::pair{10, &paths.exactly_ten_cm}, std::pair{20, &paths.exactly_twenty_cm}}) {
    for (int bar = 0; bar < 11 && !*reached; ++bar) {
      // The spacing is W·a/Ast over W = 100.
      const X Ast = 100 * X(kCatalogue[bar].area) / spacing;
      const auto P = answer_where(stored(150 * Ast / reference.Ast), [&](float P) {
        const Design d = at(P);
        return d.outcome == Outcome::designed && exact_spacing(d.stirrups, d.Ast, 100, spacing);
      });
      if (P) check({400, 50, "a", 'f', *P, 1000, 1000, kFirstInclination}, false);
    }
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
