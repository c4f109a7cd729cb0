// The cap on two piles: its design, every value as stored, against a model of
// its own formulas, over a grid of answers that takes every path of the
// design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kep2_model.h"
#include "pile_caps/kep2_design.h"

namespace {

using namespace kep2_model;

const float kFirstInclination = stored(0.8);

Design model_design(const Input& in, StressRanges* ranges = nullptr) {
  return design(materials(in.fck, in.steel_class, in.type), in.P, in.a, in.b, in.pile, in.theta0, ranges);
}

pile_caps::Kep2Design program_design(const Input& in) {
  return pile_caps::design_kep2(program_answers(in, pile_caps::kKep2Piles), in.theta0);
}

// The worked example's quoted values.
TEST(TwoPileCapModel, HoldsTheWorkedExample) {
  const Design d = model_design({150, 50, "a", 'p', 50, 20, 40, kFirstInclination});
  EXPECT_EQ(d.outcome, Outcome::designed);
  EXPECT_EQ(d.q, 25);
  EXPECT_EQ(d.phi, 25);
  EXPECT_EQ(d.L, 63);
  EXPECT_EQ(d.steps, 0);
  EXPECT_EQ(quoted(1000 * d.sigma_c, 2), "121.45");
  EXPECT_EQ(d.C, 118);
  EXPECT_EQ(d.B, 55);
  EXPECT_EQ(d.h, 42);
  EXPECT_EQ(quoted(d.dS, 2), "32.18");
  EXPECT_EQ(quoted(d.As_tie, 2), "8.99");
  EXPECT_EQ(quoted(d.bending.kmd, 4), "0.1367");
  EXPECT_FALSE(d.bending.doubly_reinforced);
  EXPECT_EQ(d.bending.sigma_s, materials(150, 50, "a").fyd);
  EXPECT_EQ(d.bending.As_compression, 0);
  EXPECT_EQ(quoted(d.Asw, 2), "16.67");
  EXPECT_EQ(d.stirrups.number, 5);  // 1/2
  EXPECT_EQ(quoted(d.stirrups.value, 1), "15.2");
  EXPECT_EQ(d.spacing_text, " 15");
  EXPECT_EQ(d.top_text, " 1.79");
  EXPECT_EQ(d.top_bars.number, 3);  // 5/16
  EXPECT_EQ(d.main_text, " 8.99");
  EXPECT_EQ(d.main_bars.number, 6);  // 5/8
}

// A column too small at the steepest strut keeps the 29th inclination.
TEST(TwoPileCapModel, ColumnTooSmallKeepsTheSteepestInclination) {
  const Design d = model_design({150, 50, "a", 'p', 50, 20, 20, kFirstInclination});
  EXPECT_EQ(d.outcome, Outcome::column_too_small);
  EXPECT_EQ(d.steps, 29);
  EXPECT_EQ(quoted(d.theta, 7), "0.9611115");
}

// Which paths of the design the grid takes, so that a grid that stops
// reaching one fails instead of passing on what is left.
struct Paths {
  PileRowsMet rows;
  bool first_inclination = false, raised = false, column_too_small = false, column_at_fck = false;
  bool kept_designed = false, kept_too_small = false;  // from the inclination kept for a larger column
  bool singly = false, doubly = false, kmd_at_the_limit = false;
  bool top_by_bending = false, top_by_ties = false, main_by_bending = false, main_by_ties = false;
  bool top_areas_tie = false, main_areas_tie = false;  // the two areas equal, which then govern alike
  SelectionEnds stirrups, top_bars, main_bars;
  StressRanges hot_rolled, cold_worked;

  void add(const Design& d, char pile, bool kept) {
    rows.add(pile, d.q);
    if (d.outcome == Outcome::overload) return;
    if (d.outcome == Outcome::column_too_small) {
      (kept ? kept_too_small : column_too_small) = true;
      return;
    }
    if (kept) kept_designed = true;
    (d.steps == 0 ? first_inclination : raised) = true;
    column_at_fck |= d.column_at_fck;
    (d.bending.doubly_reinforced ? doubly : singly) = true;
    kmd_at_the_limit |= d.bending.at_the_limit;
    (d.top_by_bending ? top_by_bending : top_by_ties) = true;
    (d.main_by_bending ? main_by_bending : main_by_ties) = true;
    top_areas_tie |= d.bending.As_compression == d.As_tie_top;
    main_areas_tie |= d.bending.As == d.As_tie;
    stirrups.add_spacing(d.stirrups, d.Asw, 200);
    top_bars.add(d.top_bars);
    main_bars.add(d.main_bars);
  }
  std::string missing() const {
    std::string names;
    rows.missing(names, "ps");
    need(names, first_inclination, "the first inclination kept");
    need(names, raised, "the inclination raised");
    need(names, column_too_small, "a column too small");
    need(names, column_at_fck, "a strut stress of fck exactly");
    need(names, kept_designed, "designed from the kept inclination");
    need(names, kept_too_small, "too small again at the kept inclination");
    need(names, singly, "singly reinforced");
    need(names, doubly, "doubly reinforced");
    need(names, kmd_at_the_limit, "kmd exactly at its limit");
    need(names, top_by_bending, "top steel by bending");
    need(names, top_by_ties, "top steel by the ties");
    need(names, main_by_bending, "main steel by bending");
    need(names, main_by_ties, "main steel by the ties");
    need(names, top_areas_tie, "top areas equal");
    need(names, main_areas_tie, "main areas equal");
    // The stirrup demand 28·q/h is at most 33 cm² (70 t on 40 cm piles at the
    // first inclination: the height grows with the spacing and the strut),
    // far from the 158 cm² that even the largest bar cannot give at 10 cm.
    stirrups.missing(names, "stirrups", true, false);
    top_bars.missing(names, "top bars", false);
    main_bars.missing(names, "main bars", false);
    for (int range = 1; range <= 4; ++range) {
      need(names, hot_rolled.hits[range] > 0, "hot-rolled range " + std::to_string(range));
      need(names, cold_worked.hits[range] > 0, "cold-worked range " + std::to_string(range));
    }
    return names;
  }
};

// Loads per pile through both tables and past them, every bound among them.
std::vector<float> loads_per_pile() {
  std::vector<float> q = {20, 30, 40, 45, 55, 60, 70, 80};
  for (float bound : {20, 30, 40, 45, 55, 60, 70, 80}) q.push_back(bound + 0.2f);
  for (int i = 0; i < 24; ++i) q.push_back(0.3f + 3.41f * i);
  return q;
}

// Concretes from very weak to strong; steel classes from far below the
// dialogue's list to far above it (where the compression steel stays
// elastic); both steel types; both pile types; a wide column, the worked
// example's, and small ones, which raise the strut or are found too small.
// Each column too small is given larger sides at the kept inclination.
TEST(TwoPileCapModel, EveryStoredValueAgreesWithTheCapsFormulasOverAGrid) {
  struct Column {
    float a, b;
  };
  const Column columns[] = {{1000, 1}, {20, 40}, {20, 20}, {12, 15}};
  const std::vector<float> q = loads_per_pile();
  Paths paths;
  const auto check = [&paths](const Input& in, bool kept) {
    SCOPED_TRACE(in.text());
    const Materials m = materials(in.fck, in.steel_class, in.type);
    const Design model =
        design(m, in.P, in.a, in.b, in.pile, in.theta0, in.type == "a" ? &paths.hot_rolled : &paths.cold_worked);
    paths.add(model, in.pile, kept);
    expect_same_materials(program_materials(in), m);
    expect_same_design(program_design(in), model);
    return model;
  };
  for (float fck : {15, 60, 150, 400}) {
    for (float steel_class : {5, 24, 50, 60, 90, 500}) {
      for (const char* type : {"a", "b"}) {
        for (char pile : {'p', 's'}) {
          for (std::size_t i = 0; i < q.size(); ++i) {
            const Column& column = columns[i % std::size(columns)];
            check_with_larger_columns(
                {fck, steel_class, type, pile, stored(X(q[i]) * 2), column.a, column.b, kFirstInclination}, check);
            if (testing::Test::HasFailure()) return;
          }
        }
      }
    }
  }
  // A strut stress of fck exactly at the first inclination, which passes:
  // on a load whose stress is a float.
  for (char pile : {'p', 's'}) {
    const auto column_stress = [pile](float P) {
      return 1000 * X(model_design({1e6f, 50, "a", pile, P, 20, 40, kFirstInclination}).sigma_c);
    };
    const auto P = answer_where(50, [&](float P) { return is_a_float(column_stress(P)); });
    ASSERT_TRUE(P.has_value());
    check({stored(column_stress(*P)), 50, "a", pile, *P, 20, 40, kFirstInclination}, false);
  }
  // A section exactly at the limit moment factor, which is singly reinforced:
  // on a concrete that brings kmd onto kmd,lim (kmd falls as fcd grows, in
  // steps of about an ulp, so for some loads it steps over the limit).
  const float kmd_lim = materials(150, 50, "a").kmd_lim;
  for (float P = 50; P < 60 && !paths.kmd_at_the_limit; ++P) {
    const auto kmd = [P](float fck) {
      return model_design({fck, 50, "a", 'p', P, 100, 100, kFirstInclination}).bending.kmd;
    };
    const auto fck = answer_where(stored(150 * X(kmd(150)) / kmd_lim), [&](float f) { return kmd(f) == kmd_lim; });
    if (fck) check({*fck, 50, "a", 'p', P, 100, 100, kFirstInclination}, false);
  }
  // Areas from bending and from the ties exactly equal: on concretes found
  // where a doubly reinforced section's area crosses the ties' (between fck
  // 40 and 60 for these loads; the main area grows with fck, the top area
  // falls).
  for (float P = 50; P < 60 && !(paths.top_areas_tie && paths.main_areas_tie); ++P) {
    const auto at = [P](float fck) { return model_design({fck, 50, "a", 'p', P, 100, 100, kFirstInclination}); };
    // The bending area less the ties' one, exact: 0 where they are equal.
    const auto main_excess = [&](float fck) {
      const Design d = at(fck);
      return X(d.bending.As) - d.As_tie;
    };
    const auto top_excess = [&](float fck) {
      const Design d = at(fck);
      return X(d.bending.As_compression) - d.As_tie_top;
    };
    const auto check_where_zero = [&](auto excess, bool grows) {
      const float near = crossing(40, 60, [&](float fck) { return grows ? excess(fck) < 0 : excess(fck) > 0; });
      const auto fck = answer_where(near, [&](float f) { return excess(f) == 0; });
      if (fck) check({*fck, 50, "a", 'p', P, 100, 100, kFirstInclination}, false);
    };
    if (!paths.main_areas_tie) check_where_zero(main_excess, true);
    if (!paths.top_areas_tie) check_where_zero(top_excess, false);
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
