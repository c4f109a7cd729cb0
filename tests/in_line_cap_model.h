// A model of the caps in line written apart from the program, for the tests
// to hold every stored design value against: what both caps do alike, on the
// model of the design basis (design_model.h), in the 80-bit extended format
// with each stored value rounded to float where the cap's formulas store it,
// in their order. Each cap's own steps are in that cap's test file.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "design_model.h"
#include "numeric/numeric.h"
#include "pile_caps/in_line_design.h"

namespace in_line_model {

using namespace design_model;

// Every value of a cap in line, as the design stores it.
struct Design {
  bool overload;
  float q, phi, L, bc, h, Lc, I, EI, k, r1, r2, T, As_tie, Md;
  Bending bending;
  float sigma_w, As, As_top;
  Pick main_bars, top_bars;
  float tau, Vd, Asw;
  Pick vertical_stirrups;
  bool horizontal;  // the cap computes its horizontal stirrups
  float Ash;
  Pick horizontal_stirrups;
};

// The pile diameter (cm) of both caps' tables for the load per pile q (t),
// 0 beyond the table: each row up to and including its bound.
inline float pile_diameter(float q, char pile) {
  struct Row {
    int q_max, phi;
  };
  static constexpr std::array<Row, 5> kPreMoulded{{{20, 20}, {30, 25}, {45, 30}, {55, 35}, {70, 40}}};
  static constexpr std::array<Row, 5> kStrauss{{{20, 25}, {30, 32}, {40, 40}, {60, 45}, {80, 55}}};
  for (const Row& row : pile == 'p' ? kPreMoulded : kStrauss) {
    if (q <= row.q_max) return float(row.phi);
  }
  return 0;
}

// What both caps do alike before the height search: the pile from the load
// per pile, the spacing from the pile, the cap overhanging the pile by 15 cm
// each side and the end piles by half the cap width, the height starting at
// the width. False (an overload) beyond the pile table.
inline bool place_piles(Design& d, float P, char pile, int piles) {
  d.q = stored(X(P) / piles);
  d.phi = pile_diameter(d.q, pile);
  d.overload = d.phi == 0;
  if (d.overload) return false;
  d.L = stored((pile == 'p' ? 2.5 : 3) * X(d.phi));
  d.bc = stored(30 + X(d.phi));
  d.h = d.bc;
  d.Lc = stored((piles - 1) * X(d.L) + d.phi + 30);
  return true;
}

// The program's design, field by field, is the model's to the last bit.
inline void expect_same_design(const pile_caps::InLineDesign& p, const Design& m) {
  ASSERT_EQ(p.outcome, m.overload ? pile_caps::Outcome::overload : pile_caps::Outcome::designed);
  EXPECT_SAME_FLOAT(p.q.stored(), m.q);
  EXPECT_SAME_FLOAT(p.phi.stored(), m.phi);
  if (m.overload) return;
  EXPECT_SAME_FLOAT(p.spacing.stored(), m.L);
  EXPECT_SAME_FLOAT(p.bc.stored(), m.bc);
  EXPECT_SAME_FLOAT(p.h.stored(), m.h);
  EXPECT_SAME_FLOAT(p.length.stored(), m.Lc);
  EXPECT_SAME_FLOAT(p.I.stored(), m.I);
  EXPECT_SAME_FLOAT(p.EI.stored(), m.EI);
  EXPECT_SAME_FLOAT(p.k.stored(), m.k);
  EXPECT_SAME_FLOAT(p.r1.stored(), m.r1);
  EXPECT_SAME_FLOAT(p.r2.stored(), m.r2);
  EXPECT_SAME_FLOAT(p.T.stored(), m.T);
  EXPECT_SAME_FLOAT(p.As_tie.stored(), m.As_tie);
  EXPECT_SAME_FLOAT(p.Md.stored(), m.Md);
  EXPECT_SAME_FLOAT(p.bending.kmd.stored(), m.bending.kmd);
  EXPECT_EQ(p.bending.doubly_reinforced, m.bending.doubly_reinforced);
  EXPECT_SAME_FLOAT(p.bending.sigma_s.stored(), m.bending.sigma_s);
  EXPECT_SAME_FLOAT(p.bending.As.stored(), m.bending.As);
  EXPECT_SAME_FLOAT(p.bending.As_compression.stored(), m.bending.As_compression);
  EXPECT_SAME_FLOAT(p.sigma_w.stored(), m.sigma_w);
  EXPECT_SAME_FLOAT(p.As.stored(), m.As);
  EXPECT_SAME_FLOAT(p.As_top.stored(), m.As_top);
  expect_same_pick("bottom bars", p.main_bars, m.main_bars);
  expect_same_pick("top bars", p.top_bars, m.top_bars);
  EXPECT_EQ(p.main_count_text, whole_number_text(m.main_bars.value));
  EXPECT_EQ(p.top_count_text, whole_number_text(m.top_bars.value));
  EXPECT_SAME_FLOAT(p.tau.stored(), m.tau);
  EXPECT_SAME_FLOAT(p.Vd.stored(), m.Vd);
  EXPECT_SAME_FLOAT(p.Asw.stored(), m.Asw);
  expect_same_pick("vertical stirrups", p.vertical_stirrups, m.vertical_stirrups);
  EXPECT_EQ(p.vertical_spacing_text, rounded_text(m.vertical_stirrups.value));
  if (m.horizontal) {
    EXPECT_SAME_FLOAT(p.Ash.stored(), m.Ash);
    expect_same_pick("horizontal stirrups", p.horizontal_stirrups, m.horizontal_stirrups);
    EXPECT_EQ(p.horizontal_spacing_text, rounded_text(m.horizontal_stirrups.value));
  }
}

// The inputs of a grid over one cap: loads per pile through both pile tables
// and past them (every bound of a table among them), concretes from very weak
// to strong, the dialogue's steel classes and a weak one, both steel types,
// both pile types, and column sides, which change nothing.
struct Input {
  float fck, steel_class;
  std::string type;
  char pile;
  float P, a, b;

  std::string text() const {
    char line[160];
    std::snprintf(line, sizeof line, "fck %g, CA %g %s, P %.9g, pile %c, column %g x %g", fck, steel_class,
                  type.c_str(), P, pile, a, b);
    return line;
  }
};
inline std::vector<Input> grid(int piles) {
  std::vector<float> loads_per_pile = {20, 30, 40, 45, 55, 60, 70, 80};
  for (int i = 0; i < 32; ++i) loads_per_pile.push_back(0.3f + 2.63f * i);
  std::vector<Input> inputs;
  for (float fck : {15, 40, 90, 150, 250, 400}) {
    for (float steel_class : {5, 24, 32, 50, 60}) {
      for (const char* type : {"a", "b"}) {
        for (char pile : {'p', 's'}) {
          for (std::size_t i = 0; i < loads_per_pile.size(); ++i) {
            const bool wide = i % 2 != 0;
            inputs.push_back({fck, steel_class, type, pile, stored(X(loads_per_pile[i]) * piles),
                              wide ? 1.0f : 20.0f, wide ? 1000.0f : 40.0f});
          }
        }
      }
    }
  }
  // Elsewhere the bending steel exceeds the tie's, by 3 % (three piles) or
  // 1 % (four) at least. A load and a steel so small that they are stored as
  // subnormal numbers, a few units in the last place, round the tie force up
  // and the end-pile reaction down by a good part of a unit, and the tie
  // steel governs: 7 cm² against 6.30 on three piles, 15.4 against 15.28 on
  // four. The concrete is as small, or the reduced moment would be lost to
  // zero and the design stop at a division by zero.
  inputs.push_back({1e-41f, 1e-44f, "a", 's', piles == 3 ? 1.4e-44f : 2.4e-44f, 20, 40});
  return inputs;
}

// The program's design of the answers, with the materials its dialogue derives.
inline design_basis::Materials program_materials(const Input& in) {
  design_basis::Materials m;
  m.fck = in.fck;
  m.steel_class = in.steel_class;
  m.steel_type = in.type;
  design_basis::derive_constants(m, design_basis::WorkingValues::set_now);
  return m;
}
inline pile_caps::InLineDesign program_design(const pile_caps::InLineCap& cap, const pile_caps::OfferedPile* offered,
                                              const Input& in) {
  const pile_caps::CapAnswers answers{"B1", program_materials(in), in.P, in.a, in.b, &offered[in.pile == 'p' ? 0 : 1]};
  return pile_caps::design_in_line(cap, answers);
}

// Which paths of the design a grid takes, so that a grid that stops reaching
// one fails instead of passing on what is left.
struct Paths {
  bool overload = false, singly = false, doubly = false, minimum_steel = false;
  bool main_steel_by_tie = false, main_steel_by_bending = false;
  bool bars_short = false, top_bars_short = false, vertical_short = false, horizontal_short = false;
  bool vertical_capped = false, horizontal_capped = false;
  StressRanges hot_rolled, cold_worked;

  void add(const Design& d) {
    if (d.overload) {
      overload = true;
      return;
    }
    (d.bending.doubly_reinforced ? doubly : singly) = true;
    minimum_steel |= d.bending.minimum_steel;
    (d.As_tie >= d.bending.As ? main_steel_by_tie : main_steel_by_bending) = true;
    bars_short |= d.main_bars.short_of_bars;
    top_bars_short |= d.top_bars.short_of_bars;
    vertical_short |= d.vertical_stirrups.short_of_bars;
    vertical_capped |= d.vertical_stirrups.value == 20;
    horizontal_short |= d.horizontal && d.horizontal_stirrups.short_of_bars;
    horizontal_capped |= d.horizontal && d.horizontal_stirrups.value == 20;
  }
  // The paths not taken, by name.
  std::string missing(bool horizontal) const {
    std::string names;
    const auto need = [&names](bool taken, const char* name) {
      if (!taken) names += std::string(names.empty() ? "" : ", ") + name;
    };
    need(overload, "overload");
    need(singly, "singly reinforced");
    need(doubly, "doubly reinforced");
    need(minimum_steel, "minimum steel");
    need(main_steel_by_tie, "main steel by the tie");
    need(main_steel_by_bending, "main steel by bending");
    need(bars_short, "bottom bars past the largest");
    need(top_bars_short, "top bars past the largest");
    need(vertical_short, "vertical stirrups past the largest bar");
    need(vertical_capped, "vertical spacing capped at 20");
    if (horizontal) {
      need(horizontal_short, "horizontal stirrups past the largest bar");
      need(horizontal_capped, "horizontal spacing capped at 20");
    }
    // The rest is out of the caps' reach: a cap section is at least 45 cm
    // deep, so the compression steel's strain stays above 2.6 per mille, past
    // the yield strain of every class up to 60 (and so past 70 % of it), and
    // the tension steel is stretched at least to the yield strain.
    for (int range = 2; range <= 4; ++range) {
      need(hot_rolled.hits[range] > 0, ("hot-rolled range " + std::to_string(range)).c_str());
    }
    for (int range = 3; range <= 4; ++range) {
      need(cold_worked.hits[range] > 0, ("cold-worked range " + std::to_string(range)).c_str());
    }
    return names;
  }
};

// Over the grid of a cap with `piles` piles: the program's materials and
// design hold the model's at every input (the first that differs is shown),
// and the grid takes every path.
template <class Model>
void expect_grid_agrees(int piles, const pile_caps::InLineCap& cap, const pile_caps::OfferedPile* offered,
                        Model model_of) {
  Paths paths;
  for (const Input& in : grid(piles)) {
    SCOPED_TRACE(in.text());
    const Materials m = materials(in.fck, in.steel_class, in.type);
    const Design model = model_of(m, in.P, in.pile, in.type == "a" ? &paths.hot_rolled : &paths.cold_worked);
    paths.add(model);
    expect_same_materials(program_materials(in), m);
    expect_same_design(program_design(cap, offered, in), model);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(paths.missing(cap.horizontal_stirrups), "");
}

}  // namespace in_line_model
