// The square footing's design, every value as stored, against a model of its
// own formulas over a grid of answers that takes every path of the design.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "footings/tivnel_design.h"
#include "tivnel_model.h"

namespace {

using design_model::quoted;

// The answers of one footing; the design reads of the materials only fyd.
struct Input {
  float steel_class;
  std::string type;
  float sigma_adm, N, a, b;

  std::string text() const {
    char line[160];
    std::snprintf(line, sizeof line, "CA %g %s, soil %.9g t/m2, N %.9g t, column %.9g x %.9g cm", steel_class,
                  type.c_str(), sigma_adm, N, a, b);
    return line;
  }
};

constexpr float kFck = 150;

footings::TivnelAnswers program_answers(const Input& in) {
  footings::TivnelAnswers answers;
  answers.materials.fck = kFck;
  answers.materials.steel_class = in.steel_class;
  answers.materials.steel_type = in.type;
  design_basis::derive_constants(answers.materials, design_basis::WorkingValues::set_now);
  answers.name = "S1";
  answers.sigma_adm = in.sigma_adm;
  answers.N = in.N;
  answers.a = in.a;
  answers.b = in.b;
  return answers;
}

tivnel_model::Design model_design(const Input& in) {
  return tivnel_model::square_footing(tivnel_model::materials(kFck, in.steel_class, in.type), in.sigma_adm, in.N,
                                      in.a, in.b);
}

// The model holds the figures of the worked example as they are quoted.
TEST(SquareFooting, TheModelHoldsTheWorkedExample) {
  const tivnel_model::Design d = model_design({50, "a", 15, 40, 20, 40});
  EXPECT_EQ(d.N1, 42);
  EXPECT_EQ(quoted(d.A, 4), "2.8000");
  EXPECT_EQ(d.l_text, " 1.67");
  EXPECT_EQ(quoted(d.d, 4), "0.3969");
  EXPECT_EQ(d.h, 49);
  EXPECT_EQ(d.e, 10);  // 9 raised to the minimum
  EXPECT_EQ(quoted(d.T1, 2), "19.44");
  EXPECT_EQ(quoted(d.As1, 3), "7.156");
  EXPECT_EQ(quoted(d.As1_min, 3), "5.567");
  EXPECT_EQ(quoted(d.T2, 2), "16.80");
  EXPECT_EQ(quoted(d.As2, 3), "6.182");
  EXPECT_EQ(quoted(d.As2_min, 3), "6.162");
  EXPECT_EQ(d.bars_b.number, 5);  // 3/8 would space at 9.92 cm
  EXPECT_EQ(d.spacing_text_b, " 18");
  EXPECT_EQ(d.bars_a.number, 4);
  EXPECT_EQ(d.spacing_text_a, " 11");
  EXPECT_EQ(quoted(d.x, 3), "0.515");
  EXPECT_EQ(quoted(d.dx, 4), "0.3233");
  EXPECT_EQ(quoted(d.tau, 2), "33.46");
  // The side is cut down to whole centimetres, never rounded up.
  EXPECT_EQ(model_design({50, "a", 1.05f, 1.1499f * 1.1499f, 20, 40}).l_text, " 1.14");
}

// Soils from soft to rock and loads from a light column to a heavy one, so
// that the side comes out from a few centimetres (smaller than the column)
// to some metres; the dialogue's steel classes and a weak one (the largest
// bar too small), with either steel type or an invalid letter, which the
// design does not read; columns square, long either way, and so large that
// the footing's side falls between their sides. Then the one answer the
// products of these lists miss.
std::vector<Input> grid() {
  struct Column {
    float a, b;
  };
  const Column columns[] = {{20, 40}, {40, 20}, {30, 30}, {15, 120}, {120, 15}, {60, 250}};
  const char* types[] = {"a", "b", "x"};
  std::vector<Input> inputs;
  int i = 0;
  for (float steel_class : {5, 24, 50, 60}) {
    for (float sigma_adm : {2, 10, 30, 100, 300}) {
      for (float N : {1, 10, 40, 150, 500, 2000, 8000}) {
        for (const Column& c : columns) {
          inputs.push_back({steel_class, types[i++ % 3], sigma_adm, N, c.a, c.b});
        }
      }
    }
  }
  // A side of 20 cm, exactly the column's smaller side: a useful height of 0.
  inputs.push_back({50, "a", 100, 4, 20, 40});
  return inputs;
}

// The paths of the design one footing takes.
void add_paths(design_model::PathTally& paths, const tivnel_model::Design& d) {
  paths.taken("designed", !d.smaller_than_column);
  paths.taken("footing smaller than the column", d.smaller_than_column);
  if (d.smaller_than_column) {
    paths.taken("footing as wide as the column's smaller side", d.d == 0);
    return;
  }
  paths.taken("overhang beyond a governs the height", !d.overhang_beyond_b_governs);
  paths.taken("overhang beyond b governs the height", d.overhang_beyond_b_governs);
  paths.taken("both overhangs alike", d.d1 == d.d2);
  paths.taken("edge height at its minimum", d.edge_at_minimum);
  paths.taken("edge height a fifth of the total", !d.edge_at_minimum);
  paths.taken("ties beyond a above their minimum", !d.minimum_b);
  paths.taken("minimum steel beyond a", d.minimum_b);
  paths.taken("ties beyond b above their minimum", !d.minimum_a);
  paths.taken("minimum steel beyond b", d.minimum_a);
  paths.taken("side a the smaller", d.side_a_smaller);
  paths.taken("side b the smaller or alike", !d.side_a_smaller);
  paths.spacing("bars over the overhang beyond a", d.bars_b);
  paths.spacing("bars over the overhang beyond b", d.bars_a);
}

TEST(SquareFooting, EveryStoredValueAgreesWithTheFootingsFormulasOverAGrid) {
  design_model::PathTally paths;
  for (const Input& in : grid()) {
    SCOPED_TRACE(in.text());
    const tivnel_model::Design model = model_design(in);
    add_paths(paths, model);
    const footings::TivnelAnswers answers = program_answers(in);
    EXPECT_SAME_FLOAT(answers.materials.fyd.stored(), tivnel_model::materials(kFck, in.steel_class, in.type).fyd);
    tivnel_model::expect_same_design(footings::design_tivnel(answers), model);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
