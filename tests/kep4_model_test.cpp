// The cap on four piles: its design, every value as stored, against a model
// of its own formulas, over a grid of answers that takes every path of the
// design.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kep4_model.h"
#include "pile_caps/kep4_design.h"

namespace {

using namespace kep4_model;

const float kFirstInclination = stored(0.8);

Design model_design(const Input& in) {
  return design(materials(in.fck, in.steel_class, in.type), in.P, in.a, in.b, in.pile, in.theta0);
}

ProgramDesign program_design(const Input& in) {
  const pile_caps::CapAnswers answers = program_answers(in, pile_caps::kKep4Piles);
  try {
    return {pile_caps::design_kep4(answers, in.theta0)};
  } catch (const num::ArithmeticFault& fault) {
    return {{}, fault.code};
  }
}

Input answers(float P, float a, float b, char pile, float fck = 150) {
  return {fck, 50, "a", pile, P, a, b, kFirstInclination};
}

// The worked examples' quoted values, and the ends of the strut search.
TEST(FourPileCapModel, HoldsTheWorkedExamples) {
  {
    const Design d = model_design(answers(80, 30, 40, 'p'));
    EXPECT_EQ(d.phi, 20);
    EXPECT_EQ(d.E, 50);
    EXPECT_EQ(d.column_steps + d.pile_steps, 0);
    EXPECT_EQ(quoted(1000 * d.sigma_c, 0), "130");
    EXPECT_EQ(quoted(1000 * d.sigma_p, 0), "124");
    EXPECT_EQ(quoted(d.H, 1), "46.4");
    EXPECT_EQ(d.L, 100);
    EXPECT_EQ(quoted(d.As_l, 2), "2.65");
    EXPECT_EQ(quoted(d.As_m, 2), "2.50");
    EXPECT_EQ(d.side_bars.number, 5);      // 1/2
    EXPECT_EQ(d.diagonal_bars.number, 5);  // 1/2
    EXPECT_EQ(d.side_count_text, " 3");
    EXPECT_EQ(d.diagonal_count_text, " 3");
    EXPECT_TRUE(d.stirrups_by_sides);
    EXPECT_EQ(quoted(d.Ah, 2), "0.33");
    EXPECT_EQ(d.stirrups.number, 1);  // 3/16
    EXPECT_EQ(d.stirrups.value, 20);
  }
  {
    const Design d = model_design(answers(100, 30, 40, 'p'));
    EXPECT_EQ(d.phi, 25);
    EXPECT_EQ(d.E, 62.5);
    EXPECT_EQ(d.column_steps + d.pile_steps, 8);
    EXPECT_EQ(quoted(d.theta, 3), "0.844");
    EXPECT_EQ(quoted(d.H, 1), "59.7");
    EXPECT_EQ(d.L, 117.5);
  }
  {
    const Design d = model_design(answers(120, 30, 30, 's'));
    EXPECT_EQ(quoted(d.theta, 3), "1.233");
    EXPECT_EQ(quoted(d.H, 0), "203");
  }
  EXPECT_EQ(model_design(answers(280, 40, 60, 'p')).phi, 40);
  EXPECT_EQ(model_design(answers(281, 40, 60, 'p')).outcome, Outcome::overload);
  EXPECT_EQ(model_design(answers(320, 40, 60, 's')).phi, 55);
  EXPECT_EQ(model_design(answers(321, 40, 60, 's')).outcome, Outcome::overload);

  // 1000·P/(a·b) is above fck: no inclination helps, asked at once.
  const Design at_once = model_design(answers(280, 40, 60, 'p', 60));
  EXPECT_EQ(at_once.outcome, Outcome::column_too_small);
  EXPECT_EQ(at_once.stop, Stop::at_once);
  EXPECT_EQ(at_once.theta, kFirstInclination);
  // Just below fck: asked at the steepest inclination, 138 steps up.
  const Design steepest = model_design(answers(149.999f, 10, 100, 'p'));
  EXPECT_EQ(steepest.outcome, Outcome::column_too_small);
  EXPECT_EQ(steepest.stop, Stop::at_the_steepest);
  EXPECT_EQ(steepest.column_steps, 138);
  // The pile strut at a vertical strut above fck (63.7 kg/cm²), and just
  // below it (59.99904 kg/cm²), which fails at the steepest inclination.
  EXPECT_EQ(model_design(answers(80, 100, 100, 'p', 60)).stop, Stop::at_once);
  const Design pile_strut = model_design(answers(75.397f, 100, 100, 'p', 60));
  EXPECT_EQ(pile_strut.outcome, Outcome::pile_strut_too_stressed);
  EXPECT_EQ(pile_strut.stop, Stop::at_the_steepest);
  EXPECT_EQ(model_design(answers(75.396f, 100, 100, 'p', 60)).outcome, Outcome::designed);
}

// Which paths of the design the grid takes, so that a grid that stops
// reaching one fails instead of passing on what is left.
struct Paths {
  PileRowsMet rows;
  bool first_inclination = false, raised_for_column = false, raised_for_piles = false;
  std::array<bool, 3> column_too_small{}, pile_strut{};  // by Stop
  bool kept_designed = false, kept_too_small = false;    // from the inclination kept for a larger column
  bool stirrups_by_sides = false, stirrups_by_diagonals = false;
  bool column_at_fck = false, piles_at_fck = false;
  SelectionEnds diagonal_bars, side_bars, stirrups;

  void add(const Design& d, char pile, bool kept) {
    rows.add(pile, d.q);
    if (d.outcome == Outcome::overload) return;
    if (d.outcome == Outcome::column_too_small) {
      column_too_small[int(d.stop)] = true;
      if (kept) kept_too_small = true;
      return;
    }
    if (d.outcome == Outcome::pile_strut_too_stressed) {
      pile_strut[int(d.stop)] = true;
      return;
    }
    if (kept) kept_designed = true;
    if (d.column_steps + d.pile_steps == 0) first_inclination = true;
    if (d.column_steps > 0) raised_for_column = true;
    if (d.pile_steps > 0) raised_for_piles = true;
    column_at_fck |= d.column_at_fck;
    piles_at_fck |= d.piles_at_fck;
    (d.stirrups_by_sides ? stirrups_by_sides : stirrups_by_diagonals) = true;
    if (d.fault != 0) return;
    diagonal_bars.add(d.diagonal_bars);
    side_bars.add(d.side_bars);
    stirrups.add_spacing(d.stirrups, d.Ah, X(d.H));
  }
  std::string missing() const {
    std::string names;
    rows.missing(names, "ps");
    need(names, first_inclination, "the first inclination kept");
    need(names, raised_for_column, "the inclination raised for the column");
    need(names, raised_for_piles, "the inclination raised for the piles");
    need(names, column_too_small[int(Stop::at_once)], "a column too small at once");
    need(names, column_too_small[int(Stop::at_the_steepest)], "a column too small at the steepest strut");
    need(names, pile_strut[int(Stop::at_once)], "a pile strut too stressed at once");
    need(names, pile_strut[int(Stop::at_the_steepest)], "a pile strut too stressed at the steepest strut");
    need(names, column_at_fck, "a strut stress at the column of fck exactly");
    need(names, piles_at_fck, "a strut stress at the piles of fck exactly");
    need(names, kept_designed, "designed from the kept inclination");
    need(names, kept_too_small, "too small again at the kept inclination");
    need(names, stirrups_by_sides, "stirrups from the side ties");
    need(names, stirrups_by_diagonals, "stirrups from the diagonal ties");
    diagonal_bars.missing(names, "diagonal bars", false);
    side_bars.missing(names, "side bars", false);
    stirrups.missing(names, "stirrups", true);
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

// Where the strut search ends at its steepest inclination: a stress just
// below fck at a vertical strut, at the column (on a column made to fit the
// load) and at each pile of the table (on a wide column). And a load so small
// that both ties round to nothing: the diagonal tie is then not below the
// side tie, and the stirrups divide by their zero area.
std::vector<Input> edges(float fck, char pile) {
  const X just_below = 1 - X(5e-6);
  std::vector<Input> inputs;
  const float P = stored(4 * X(15));
  inputs.push_back({fck, 50, "a", pile, P, 1, stored(1000 * X(P) / (fck * just_below)), kFirstInclination});
  for (const PileRow& row : pile_rows(pile)) {
    const float q = stored(X(3.141592) * row.phi * row.phi / 4 * fck / 1000 * just_below);
    if (pile_row(q, pile) < pile_rows(pile).size() && pile_rows(pile)[pile_row(q, pile)].phi == row.phi) {
      inputs.push_back({fck, 50, "b", pile, stored(4 * X(q)), 1000, 1000, kFirstInclination});
    }
  }
  inputs.push_back({fck, 50, "a", pile, 1e-44f, 30, 40, kFirstInclination});
  return inputs;
}

// Concretes from very weak to strong; steel classes from one so weak that
// no bar gives the stirrups at 10 cm to the dialogue's strongest; both pile
// types; a wide column and smaller ones, which raise the strut or are found
// too small; and the edges above. Each column too small is given larger
// sides at the kept inclination. The steel type changes only the material
// constants here.
TEST(FourPileCapModel, EveryStoredValueAgreesWithTheCapsFormulasOverAGrid) {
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
    for (char pile : {'p', 's'}) {
      for (float steel_class : {0.3f, 5.0f, 24.0f, 50.0f, 60.0f}) {
        for (std::size_t i = 0; i < q.size(); ++i) {
          const Column& column = columns[i % std::size(columns)];
          check_with_larger_columns(
              {fck, steel_class, i % 2 ? "b" : "a", pile, stored(X(q[i]) * 4), column.a, column.b, kFirstInclination},
              check);
          if (testing::Test::HasFailure()) return;
        }
      }
      for (const Input& in : edges(fck, pile)) {
        check_with_larger_columns(in, check);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
  // A strut stress of fck exactly at the first inclination, which passes: at
  // the column (on a column smaller than four piles, so the piles pass too),
  // and at the piles (on a wide column), on loads whose stresses are floats.
  for (char pile : {'p', 's'}) {
    for (const auto& [a, b] : {std::pair{20.0f, 20.0f}, std::pair{1000.0f, 1000.0f}}) {
      const bool at_the_column = a == 20;
      const auto stress = [&](float P) {
        const Design d = model_design({1e6f, 50, "a", pile, P, a, b, kFirstInclination});
        return 1000 * X(at_the_column ? d.sigma_c : d.sigma_p);
      };
      const auto P = answer_where(60, [&](float P) { return is_a_float(stress(P)); });
      ASSERT_TRUE(P.has_value());
      check({stored(stress(*P)), 50, "a", pile, *P, a, b, kFirstInclination}, false);
    }
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
