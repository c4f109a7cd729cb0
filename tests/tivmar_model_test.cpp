// The strip footing's design, every value as stored, against a model of its
// own formulas over a grid of answers that takes every path of the design.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "footings/tivmar_design.h"
#include "tivmar_model.h"

namespace {

using tivmar_model::Outcome;

// The answers of one footing.
struct Input {
  float fck, steel_class;
  std::string type;
  float sigma_adm, q, wall;

  std::string text() const {
    char line[160];
    std::snprintf(line, sizeof line, "fck %g, CA %g %s, soil %.9g t/m2, q %.9g t/m, wall %.9g cm", fck,
                  steel_class, type.c_str(), sigma_adm, q, wall);
    return line;
  }
};

footings::TivmarAnswers program_answers(const Input& in) {
  footings::TivmarAnswers a;
  a.materials.fck = in.fck;
  a.materials.steel_class = in.steel_class;
  a.materials.steel_type = in.type;
  design_basis::derive_constants(a.materials, design_basis::WorkingValues::set_now);
  a.name = "SC1";
  a.sigma_adm = in.sigma_adm;
  a.q = in.q;
  a.wall = in.wall;
  return a;
}

tivmar_model::Design model_design(const Input& in, design_model::StressRanges* ranges = nullptr) {
  return tivmar_model::strip_footing(tivmar_model::materials(in.fck, in.steel_class, in.type), in.sigma_adm, in.q,
                                     in.wall, ranges);
}

// The model holds the figures worked by hand for a wall of 20 t/m on
// 15 t/m², 20 cm thick (fck 150, CA 50 a), for a heavy wall on a firm soil,
// and for the width at its minimum.
TEST(StripFooting, TheModelHoldsTheFiguresWorkedByHand) {
  using design_model::quoted;
  const tivmar_model::Design d = model_design({150, 50, "a", 15, 20, 20});
  ASSERT_EQ(d.outcome, Outcome::designed);
  EXPECT_EQ(quoted(d.B, 3), "1.333");
  EXPECT_EQ(d.raises, 0);
  EXPECT_EQ(quoted(d.tau1, 0), "22");
  EXPECT_EQ(d.HS_text, " 39");
  EXPECT_EQ(d.HD_text, " 13");
  EXPECT_EQ(d.HV_text, " 100");
  EXPECT_EQ(d.LS_text, " 133");
  EXPECT_EQ(quoted(d.As1, 2), "2.68");
  EXPECT_EQ(quoted(d.slab.As, 2), "5.85");  // the minimum, above the bending's own 2.19
  EXPECT_TRUE(d.slab.minimum_steel);
  EXPECT_EQ(d.slab_bars.number, 5);
  EXPECT_EQ(d.slab_spacing_text, " 20");  // 21.7 cm
  EXPECT_EQ(quoted(d.Asd, 2), "0.73");
  EXPECT_EQ(d.distribution_bars.number, 1);
  EXPECT_EQ(d.distribution_spacing_text, " 20");  // 24.6 cm
  EXPECT_EQ(quoted(d.beam_As, 2), "3.00");
  EXPECT_EQ(d.beam_bars.number, 6);
  EXPECT_EQ(d.beam_count_text, " 2");
  EXPECT_EQ(quoted(d.stirrups.value, 2), "17.75");
  EXPECT_EQ(d.stirrup_spacing_text, " 18");
  EXPECT_EQ(quoted(d.tau, 1), "40.2");

  EXPECT_EQ(model_design({150, 50, "a", 60, 50, 15}).slab.As, 5.31113482f);

  // 1.08/1.8 is stored as 0.6, which is not below the minimum width.
  const tivmar_model::Design at_minimum = model_design({150, 50, "a", 1.8f, 1.08f, 20});
  EXPECT_FALSE(at_minimum.minimum_width);
  EXPECT_EQ(at_minimum.sigma, 1.8f);
  const tivmar_model::Design below = model_design({150, 50, "a", 20, 6, 20});
  EXPECT_TRUE(below.minimum_width);
  EXPECT_EQ(below.sigma, 10);
}

// Soils from soft to rock and loads from a garden wall to a heavy one, so
// that the width comes out below the minimum and up to 100 m;
// concretes from very weak (the slab height climbs step by step) to strong;
// the dialogue's steel classes and a weak one (a stirrup stress below 4 and
// the largest bars too small); walls from thin to as wide as a narrow
// footing. Then the few answers the products of these lists miss.
std::vector<Input> grid() {
  std::vector<Input> inputs;
  for (float fck : {15, 60, 150, 400}) {
    for (float steel_class : {5, 24, 50, 60}) {
      for (const char* type : {"a", "b"}) {
        for (float sigma_adm : {2, 10, 30, 100, 300}) {
          for (float q : {1, 5, 20, 60, 200, 600}) {
            for (float wall : {10, 20, 40, 55}) {
              inputs.push_back({fck, steel_class, type, sigma_adm, q, wall});
            }
          }
        }
      }
    }
  }
  inputs.push_back({150, 50, "a", 1.8f, 1.08f, 20});  // q/σadm stored as 0.6 exactly
  inputs.push_back({150, 50, "a", 7, 4.2f, 20});      // q/σadm stored just below 0.6
  inputs.push_back({150, 50, "a", 10, 6, 60});        // a wall as wide as the minimum width
  inputs.push_back({150, 50, "b", 10, 6, 59});        // a centimetre narrower
  inputs.push_back({150, 50, "a", 15, 20, 200});      // a wall wider than the footing
  inputs.push_back({15, 60, "b", 300, 100, 40});      // a 21 cm slab, doubly reinforced: cold-worked range 2
  inputs.push_back({15, 50, "a", 1000, 300, 1});      // a 1 cm wall: the slab grows higher than the footing is wide
  // Useful heights that start above 100 m, some so high (10^6 m and more)
  // that 5 cm would no longer raise the stored value: no slab.
  inputs.push_back({60, 50, "a", 100, 3.49e8f, 20});
  inputs.push_back({60, 50, "b", 100, 1e9f, 20});
  // A weak concrete under a heavy wall climbs 687 steps to a slab of 154 m:
  // given up at 100 m.
  inputs.push_back({15, 50, "a", 10, 4000, 20});
  // The shear stress at the beam face governs wherever the values are
  // ordinary numbers: where the shear and the depth at HS/2 from the face
  // are both positive, the face's stress is at least 1.79 times theirs; both
  // turn negative only a step of 5 cm or more after the shear alone has, and
  // a negative stress ends the loop. A load and a soil pressure of two units
  // in the last place of the subnormal numbers round the shear at HS/2 up
  // from 0.51 to 1 unit, and its stress (6 units) exceeds the face's (5). The
  // concrete and the steel are as small, or the slab's reduced moment would
  // be lost to zero and the stirrups' spacing overflow.
  inputs.push_back({1e-30f, 2e-44f, "a", 3e-45f, 3e-45f, 20});
  return inputs;
}

// The paths of the design one footing takes.
void add_paths(design_model::PathTally& paths, const tivmar_model::Design& d) {
  paths.taken("designed", d.outcome == Outcome::designed);
  paths.taken("wall wider than the footing", d.outcome == Outcome::wall_wider_than_footing);
  paths.taken("slab height past 100 m", d.outcome == Outcome::shear_too_high);
  paths.taken("minimum width", d.minimum_width);
  paths.taken("width from the soil pressure", !d.minimum_width);
  if (d.outcome == Outcome::wall_wider_than_footing) return;
  paths.taken("slab height raised", d.raises > 0);
  if (d.outcome == Outcome::shear_too_high) return;
  paths.taken("slab height as it starts", d.raises == 0);
  paths.taken("edge height at its minimum", d.edge_at_minimum);
  paths.taken("edge height a third of the slab's", !d.edge_at_minimum);
  paths.taken("beam as high as the slab", d.beam_as_high_as_slab);
  paths.taken("beam at 0.75 B", !d.beam_as_high_as_slab);
  for (const auto& [section, b] : {std::pair{"slab", d.slab}, std::pair{"beam", d.beam}}) {
    paths.taken(std::string(section) + " singly reinforced above its minimum", !b.doubly_reinforced && !b.minimum_steel);
    paths.taken(std::string(section) + " at its minimum steel", b.minimum_steel);
    paths.taken(std::string(section) + " doubly reinforced", b.doubly_reinforced);
  }
  const bool compression_governs = d.beam.As_compression > d.beam.As;
  paths.taken("beam steel by its compression steel", compression_governs);
  paths.taken("beam steel by its tension steel, doubly reinforced", d.beam.doubly_reinforced && !compression_governs);
  paths.taken("slab steel by the ties", d.slab.As < d.As1);
  paths.taken("slab steel by bending", !(d.slab.As < d.As1));
  paths.taken("shear at the beam face governs", !(d.tau2 < d.tau1));
  paths.taken("shear at HS/2 from the face governs", d.tau2 < d.tau1);
  paths.taken("stirrup stress 4", d.sigma_w == 4);
  paths.taken("stirrup stress fyd", d.sigma_w != 4);
  paths.spacing("slab bars", d.slab_bars);
  paths.spacing("distribution bars", d.distribution_bars);
  paths.spacing("stirrups", d.stirrups);
  paths.count("beam bars", d.beam_bars);
  paths.taken("sketch scaled by the width", d.B > d.HS);
  paths.taken("sketch scaled by the slab's height", !(d.B > d.HS));
}

TEST(StripFooting, EveryStoredValueAgreesWithTheFootingsFormulasOverAGrid) {
  design_model::PathTally paths;
  design_model::StressRanges hot_rolled, cold_worked;
  for (const Input& in : grid()) {
    SCOPED_TRACE(in.text());
    const tivmar_model::Design model = model_design(in, in.type == "a" ? &hot_rolled : &cold_worked);
    add_paths(paths, model);
    const footings::TivmarAnswers answers = program_answers(in);
    design_model::expect_same_materials(answers.materials,
                                        tivmar_model::materials(in.fck, in.steel_class, in.type));
    tivmar_model::expect_same_design(footings::design_tivmar(answers), model);
    if (testing::Test::HasFailure()) return;
  }
  for (int range = 1; range <= 4; ++range) {
    paths.taken("hot-rolled range " + std::to_string(range), hot_rolled.hits[range] > 0);
    paths.taken("cold-worked range " + std::to_string(range), cold_worked.hits[range] > 0);
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
