// The eccentric boundary footing's design, every value as stored, against a
// model of its own formulas over a grid of answers that takes every path.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "footings/tivos_design.h"
#include "tivos_model.h"

namespace {

using design_model::expect_same_pick;
using design_model::Materials;
using tivos_model::Outcome;

// The answers of one design (the name and the foundation level change
// nothing in it).
struct Input {
  float fck, steel_class;
  std::string type;
  float q, a_cm, dia_cm;
  int soil;

  std::string text() const {
    char line[200];
    std::snprintf(line, sizeof line, "fck %g, CA %g %s, q %.9g t/m, wall %.9g cm, pile %.9g cm, soil %d", fck,
                  steel_class, type.c_str(), q, a_cm, dia_cm, soil);
    return line;
  }
};

// The answers as the dialogue holds them: lengths in m, the materials taken
// by the footing's rules (which leave the working values alone: the footing
// reads fcd and fyd).
footings::TivosAnswers program_answers(const Input& in) {
  footings::TivosAnswers ans;
  ans.name = "S1";
  ans.materials.fck = in.fck;
  ans.materials.steel_class = in.steel_class;
  ans.materials.steel_type = in.type;
  EXPECT_EQ(design_basis::take_materials(ans.materials, footings::kTivosMaterials),
            design_basis::MaterialEntry::taken);
  ans.q = in.q;
  ans.a = footings::metres_of(in.a_cm);
  ans.dia = footings::metres_of(in.dia_cm);
  ans.soil = &footings::kSoils[in.soil - 1];
  return ans;
}

tivos_model::Answers model_answers(const Input& in) {
  using design_model::stored;
  using design_model::X;
  return {in.q, stored(X(in.a_cm) / 100), stored(X(in.dia_cm) / 100), in.soil};
}

// The program's design, field by field, is the model's to the last bit, as
// far as the design goes.
void expect_same_design(const footings::TivosDesign& p, const tivos_model::Design& m) {
  ASSERT_EQ(p.outcome, m.outcome);
  EXPECT_SAME_FLOAT(p.phi.stored(), m.phi);
  EXPECT_SAME_FLOAT(p.Kp.stored(), m.Kp);
  EXPECT_SAME_FLOAT(p.sigma.stored(), m.sigma);
  EXPECT_SAME_FLOAT(p.b.stored(), m.b);
  if (m.outcome == Outcome::wall_wider_than_footing) return;
  EXPECT_SAME_FLOAT(p.d0.stored(), m.d0);
  EXPECT_SAME_FLOAT(p.d.stored(), m.d);
  EXPECT_SAME_FLOAT(p.e.stored(), m.e);
  EXPECT_SAME_FLOAT(p.c.stored(), m.c);
  EXPECT_SAME_FLOAT(p.M.stored(), m.M);
  EXPECT_SAME_FLOAT(p.E.stored(), m.E);
  EXPECT_SAME_FLOAT(p.Mp.stored(), m.Mp);
  // A pile too long ends the design on its spacing; its length is no result.
  if (m.outcome == Outcome::pile_too_long) return;
  EXPECT_SAME_FLOAT(p.L.stored(), m.L);
  EXPECT_SAME_FLOAT(p.H.stored(), m.H);
  EXPECT_SAME_FLOAT(p.ds.stored(), m.ds);
  EXPECT_SAME_FLOAT(p.Md.stored(), m.Md);
  EXPECT_SAME_FLOAT(p.V.stored(), m.V);
  EXPECT_SAME_FLOAT(p.T.stored(), m.T);
  EXPECT_SAME_FLOAT(p.kmd.stored(), m.kmd);
  if (m.outcome == Outcome::slab_bending_excessive) return;
  EXPECT_SAME_FLOAT(p.xi.stored(), m.xi);
  EXPECT_SAME_FLOAT(p.z.stored(), m.z);
  EXPECT_SAME_FLOAT(p.eps_s.stored(), m.eps_s);
  EXPECT_SAME_FLOAT(p.sigma_s.stored(), m.sigma_s);
  EXPECT_SAME_FLOAT(p.As_slab.stored(), m.As_slab);
  EXPECT_SAME_FLOAT(p.tau.stored(), m.tau);
  EXPECT_SAME_FLOAT(p.bo.stored(), m.bo);
  EXPECT_SAME_FLOAT(p.be.stored(), m.be);
  EXPECT_SAME_FLOAT(p.he.stored(), m.he);
  EXPECT_SAME_FLOAT(p.t.stored(), m.t);
  EXPECT_SAME_FLOAT(p.Ae.stored(), m.Ae);
  EXPECT_SAME_FLOAT(p.tau_t.stored(), m.tau_t);
  if (m.outcome == Outcome::beam_torsion_excessive) return;
  EXPECT_SAME_FLOAT(p.Ast.stored(), m.Ast);
  EXPECT_SAME_FLOAT(p.Asl.stored(), m.Asl);
  EXPECT_SAME_FLOAT(p.D.stored(), m.D);
  EXPECT_SAME_FLOAT(p.Mdp.stored(), m.Mdp);
  EXPECT_SAME_FLOAT(p.Ap.stored(), m.Ap);
  EXPECT_SAME_FLOAT(p.mu.stored(), m.mu);
  EXPECT_SAME_FLOAT(p.omega.stored(), m.omega);
  EXPECT_SAME_FLOAT(p.rho.stored(), m.rho);
  EXPECT_SAME_FLOAT(p.Asp.stored(), m.Asp);
  EXPECT_SAME_FLOAT(p.bl.stored(), m.bl);
  EXPECT_SAME_FLOAT(p.dl.stored(), m.dl);
  EXPECT_SAME_FLOAT(p.Mdl.stored(), m.Mdl);
  EXPECT_SAME_FLOAT(p.zlim.stored(), m.zlim);
  EXPECT_SAME_FLOAT(p.kmd_l.stored(), m.kmd_l);
  EXPECT_SAME_FLOAT(p.Asup.stored(), m.Asup);
  EXPECT_SAME_FLOAT(p.Ainf.stored(), m.Ainf);
  EXPECT_SAME_FLOAT(p.A_slab.stored(), m.A_slab);
  expect_same_pick("beam bars", p.beam_bars, m.beam_bars);
  expect_same_pick("pile bars", p.pile_bars, m.pile_bars);
  expect_same_pick("lateral beam's top bars", p.top_bars, m.top_bars);
  expect_same_pick("lateral beam's bottom bars", p.bottom_bars, m.bottom_bars);
  expect_same_pick("slab bars", p.slab_bars, m.slab_bars);
}

// Which paths of the design a grid takes, so that a grid that stops reaching
// one fails instead of passing on what is left.
struct Paths {
  std::array<bool, 5> outcomes{};
  std::array<bool, 4> soils{};  // designed on soil 1 to 3
  bool minimum_width = false, wider = false, minimum_depth = false, deeper = false;
  bool minimum_edge = false, wider_edge = false;
  bool pile_at_3_m = false, spacing_shortened = false, pile_at_5_cm = false;
  bool cube_of_4_m = false, root_rounds_up_to_4 = false;
  bool slab_as_it_is = false, slab_deepened = false, slab_at_its_limit = false;
  std::array<bool, 4> slab_bounds{}, torsion_bounds{};
  bool slab_raises_beam_to_100_m = false, torsion_raises_beam_to_100_m = false;
  bool narrow_beam = false, thin_walled_beam = false, beam_as_it_is = false, beam_raised = false;
  bool torsion_at_its_limit = false;
  bool lateral_singly = false, lateral_doubly = false, lateral_at_its_limit = false;
  bool torsion_governs_slab = false, bending_governs_slab = false;
  struct PickPaths {
    bool first = false, later = false, short_of_bars = false;
  };
  std::array<PickPaths, 5> picks{};  // beam, pile, top, bottom, slab
  bool slab_spacing_capped = false;
  tivos_model::Stresses hot_rolled, cold_worked;

  void add(const tivos_model::Design& d, const Materials& m, int soil) {
    outcomes[static_cast<int>(d.outcome)] = true;
    if (d.outcome == Outcome::slab_bending_excessive) {
      slab_bounds[static_cast<int>(d.bound)] = true;
      slab_raises_beam_to_100_m |= d.H == tivos_model::kTallest;
    }
    if (d.outcome == Outcome::beam_torsion_excessive) {
      torsion_bounds[static_cast<int>(d.bound)] = true;
      torsion_raises_beam_to_100_m |= d.H == tivos_model::kTallest;
    }
    (d.minimum_width ? minimum_width : wider) = true;
    if (d.outcome == Outcome::wall_wider_than_footing) return;
    (d.minimum_depth ? minimum_depth : deeper) = true;
    (d.minimum_edge ? minimum_edge : wider_edge) = true;
    cube_of_4_m |= d.cube_of_4_m_or_more;
    root_rounds_up_to_4 |= d.root_rounds_up_to_4;
    if (d.outcome != Outcome::designed) return;
    soils[soil] = true;
    (d.spacing_steps == 0 ? pile_at_3_m : d.spacing_steps == 59 ? pile_at_5_cm : spacing_shortened) = true;
    (d.slab_passes == 0 ? slab_as_it_is : slab_deepened) = true;
    slab_at_its_limit |= d.kmd == m.kmd_lim;
    (d.thin_walled ? thin_walled_beam : narrow_beam) = true;
    (d.torsion_passes == 0 ? beam_as_it_is : beam_raised) = true;
    torsion_at_its_limit |= d.tau_t == 180 * design_model::X(m.fcd);
    (d.lateral_doubly ? lateral_doubly : lateral_singly) = true;
    lateral_at_its_limit |= d.kmd_l == m.kmd_lim;
    (d.torsion_governs_slab ? torsion_governs_slab : bending_governs_slab) = true;
    const design_model::Pick* taken[] = {&d.beam_bars, &d.pile_bars, &d.top_bars, &d.bottom_bars, &d.slab_bars};
    for (int i = 0; i < 5; ++i) {
      const design_model::Pick& pick = *taken[i];
      (pick.short_of_bars ? picks[i].short_of_bars : pick.number == 1 ? picks[i].first : picks[i].later) = true;
    }
    slab_spacing_capped |= d.slab_bars.value == 20;
  }

  // The paths not taken, by name.
  std::string missing() const {
    std::string names;
    const auto need = [&names](bool taken, const std::string& name) {
      if (!taken) names += (names.empty() ? "" : ", ") + name;
    };
    const char* outcome_names[] = {"designed", "wall wider than the footing", "pile too long",
                                   "slab bending excessive", "beam torsion excessive"};
    for (int i = 0; i < 5; ++i) need(outcomes[i], outcome_names[i]);
    for (int soil = 1; soil <= 3; ++soil) need(soils[soil], "soil " + std::to_string(soil));
    need(minimum_width, "minimum width");
    need(wider, "width from the pressure");
    need(minimum_depth, "minimum useful depth");
    need(deeper, "useful depth from the width");
    need(minimum_edge, "minimum edge allowance");
    need(wider_edge, "edge allowance from the slab height");
    need(pile_at_3_m, "pile short enough at 3 m");
    need(spacing_shortened, "spacing shortened");
    need(pile_at_5_cm, "pile short enough only at 5 cm");
    need(cube_of_4_m, "a pile of 4 m or more by its cube");
    need(root_rounds_up_to_4, "a cube below 64 whose root is stored as 4");
    need(slab_as_it_is, "slab depth enough");
    need(slab_deepened, "slab deepened");
    need(slab_at_its_limit, "slab's moment factor at its limit");
    // The beam stands 5 cm above the slab's depth and rises with it: only a
    // slab deeper than 100 m from the start passes 100 m before the beam.
    need(slab_bounds[static_cast<int>(tivos_model::Bound::no_growth)], "slab depth that no longer grows");
    need(slab_bounds[static_cast<int>(tivos_model::Bound::depth_past_100_m)], "slab depth past 100 m");
    need(slab_bounds[static_cast<int>(tivos_model::Bound::beam_past_100_m)], "beam past 100 m by the slab");
    need(torsion_bounds[static_cast<int>(tivos_model::Bound::no_growth)], "beam height that no longer grows");
    need(torsion_bounds[static_cast<int>(tivos_model::Bound::beam_past_100_m)], "beam past 100 m by its torsion");
    need(slab_raises_beam_to_100_m, "slab raising the beam to exactly 100 m");
    need(torsion_raises_beam_to_100_m, "torsion raising the beam to exactly 100 m");
    need(narrow_beam, "narrow torsion section");
    need(thin_walled_beam, "thin-walled torsion section");
    need(beam_as_it_is, "beam height enough for torsion");
    need(beam_raised, "beam raised for torsion");
    need(torsion_at_its_limit, "torsion stress at its limit");
    need(lateral_singly, "lateral beam singly reinforced");
    need(lateral_doubly, "lateral beam doubly reinforced");
    need(lateral_at_its_limit, "lateral beam's moment factor at its limit");
    need(torsion_governs_slab, "stirrups govern the slab steel");
    need(bending_governs_slab, "bending governs the slab steel");
    const char* pick_names[] = {"beam bars", "pile bars", "lateral top bars", "lateral bottom bars", "slab bars"};
    for (int i = 0; i < 5; ++i) {
      const std::string name = pick_names[i];
      need(picks[i].first, name + " of the first bar");
      need(picks[i].later, name + " of a later bar");
      need(picks[i].short_of_bars, name + " past the largest bar");
    }
    need(slab_spacing_capped, "slab spacing capped at 20");
    // The tension steel of a singly reinforced section is stretched to the
    // yield strain εy or beyond (its depth ratio is at most ξlim), and just
    // short of it only at the limit moment factor: hot-rolled steel in ranges
    // 2 to 4, cold-worked steel (εy = εyd + 2) in ranges 3 and 4.
    for (int range = 1; range <= 4; ++range) {
      const std::string r = " range " + std::to_string(range);
      need(hot_rolled.lateral_compression.hits[range] > 0, "hot-rolled compression steel" + r);
      need(cold_worked.lateral_compression.hits[range] > 0, "cold-worked compression steel" + r);
      for (const auto& [steel, first_range, name] :
           {std::tuple{&hot_rolled, 2, "hot-rolled"}, std::tuple{&cold_worked, 3, "cold-worked"}}) {
        if (range < first_range) continue;
        need(steel->slab.hits[range] > 0, std::string(name) + " slab steel" + r);
        need(steel->lateral_tension.hits[range] > 0, std::string(name) + " lateral beam steel" + r);
      }
    }
    return names;
  }
};

tivos_model::Design model_design(const Input& in) {
  return tivos_model::design(design_model::materials(in.fck, in.steel_class, in.type), model_answers(in));
}

// A value to two decimals as the report prints it, rounded or truncated.
std::string rounded2(float x) { return design_model::quoted(design_model::stored(footings::to_2_decimals(x)), 2); }
std::string truncated2(float x) { return design_model::quoted(design_model::stored(num::truncated2(x)), 2); }

// The model holds the values the footing is known by: the soils' pressure
// and lateral resistance, the worked example's report, and the heavy pile
// moment that needs compression steel in the lateral beam; the program
// holds every value of the model there.
TEST(EccentricFooting, TheFootingsFormulasGiveItsKnownValues) {
  struct SoilCase {
    int soil;
    const char *sigma, *Kp;
  };
  for (const SoilCase& c : {SoilCase{1, "9.68", "1.11"}, SoilCase{2, "6.04", "1.74"}, SoilCase{3, "4.79", "3.42"}}) {
    const tivos_model::Design d = model_design({150, 50, "a", 100, 20, 30, c.soil});
    EXPECT_EQ(rounded2(d.sigma), c.sigma) << c.soil;
    EXPECT_EQ(rounded2(d.Kp), c.Kp) << c.soil;
  }

  // The worked example: 10 t/m on a 20 cm wall, 20 cm piles in clay.
  const Input worked_example{150, 50, "a", 10, 20, 20, 1};
  const tivos_model::Design s1 = model_design(worked_example);
  ASSERT_EQ(s1.outcome, Outcome::designed);
  EXPECT_EQ(rounded2(s1.b), "1.03");
  EXPECT_EQ(design_model::quoted(s1.H, 0), "66");  // 36 cm, raised six times for the torsion
  EXPECT_EQ(s1.torsion_passes, 6);
  EXPECT_EQ(rounded2(s1.L), "3.97");
  EXPECT_EQ(rounded2(s1.E), "0.60");
  EXPECT_EQ(rounded2(s1.Asp), "9.10");
  EXPECT_EQ(rounded2(s1.tau), "3.77");
  EXPECT_EQ(truncated2(s1.As_slab), "4.48");
  EXPECT_EQ(int(s1.tau_t), 17);
  EXPECT_EQ(rounded2(s1.Asl), "2.67");
  EXPECT_EQ(rounded2(s1.Ast), "1.65");
  EXPECT_EQ(truncated2(s1.Mp), "2.49");
  EXPECT_EQ(truncated2(s1.Asup), "2.92");
  EXPECT_FALSE(s1.lateral_doubly);
  EXPECT_EQ(s1.Ainf, 0);

  // Heavy moments on thin piles: compression steel at 3 cm from the top of
  // the 30 cm lateral beam.
  const Input heavy_moments{60, 50, "b", 9.6f, 10, 15, 1};
  const tivos_model::Design heavy = model_design(heavy_moments);
  ASSERT_EQ(heavy.outcome, Outcome::designed);
  EXPECT_TRUE(heavy.lateral_doubly);
  EXPECT_EQ(design_model::quoted(heavy.dl, 2), "30.00");
  EXPECT_EQ(truncated2(heavy.Ainf), "0.86");

  for (const Input& in : {worked_example, heavy_moments}) {
    SCOPED_TRACE(in.text());
    expect_same_design(footings::design_tivos(program_answers(in)), model_design(in));
  }
}

// The grid: concretes from weak to strong; steel classes from a weak one
// (areas past the largest bar) through the dialogue's to a strong one (the
// compression steel of the lateral beam in its first ranges), of both types;
// loads from one that keeps the minimum width to heavy ones; walls narrow
// and thin-walled in torsion, the widest wider than the narrowest footing;
// piles from thin to thick; every soil. Then the answers no such grid meets.
std::vector<Input> grid() {
  std::vector<Input> inputs;
  for (float fck : {20, 60, 150, 300}) {
    for (float steel_class : {5, 24, 50, 60, 100}) {
      for (const char* type : {"a", "b"}) {
        for (float q : {3, 10, 30, 100}) {
          for (float a : {10, 20, 30, 60}) {
            for (float dia : {15, 20, 30, 60}) {
              for (int soil : {1, 2, 3}) inputs.push_back({fck, steel_class, type, q, a, dia, soil});
            }
          }
        }
      }
    }
  }
  // A slab some 3000 km deep, where 5 cm no longer changes the depth; with a
  // stronger concrete the slab suffices and the beam's height stops growing.
  inputs.push_back({20, 50, "a", 1e8, 20, 1e20, 1});
  inputs.push_back({150, 50, "a", 1e8, 20, 1e20, 1});
  // A slab already deeper than 100 m that needs more.
  inputs.push_back({20, 50, "a", 1e4, 20, 1e9, 1});
  // A slab of 93 m that would need more than 100 m: the beam above it
  // passes 100 m first.
  inputs.push_back({20, 50, "a", 3000, 20, 1e8, 1});
  // At 3 m the pile's cube is just below 64, its root stored as 4 m.
  inputs.push_back({150, 50, "a", 10, 20, 97.7865601f, 1});
  // A slab on so weak a concrete that the beam, raised with it from exactly
  // 35 cm, reaches exactly 100 m; with a little more concrete the slab
  // suffices and the torsion raises the beam to exactly 100 m.
  inputs.push_back({3e-5f, 50, "a", 5, 20, 60, 1});
  inputs.push_back({5, 50, "a", 3, 5, 60, 1});
  // The slab's moment factor exactly at its limit, of both steels: the
  // depth suffices, and the steel is stretched to just below εy.
  inputs.push_back({26.5671177f, 50, "a", 10, 20, 100, 1});
  inputs.push_back({33.1645241f, 50, "b", 10, 20, 100, 1});
  // The lateral beam's moment factor exactly at its limit: singly reinforced.
  inputs.push_back({77.7320862f, 50, "a", 9.6f, 10, 15, 1});
  inputs.push_back({97.0352707f, 50, "b", 9.6f, 10, 15, 1});
  // The beam's torsion stress exactly at its limit, 180·fcd = 22.5 kg/cm².
  inputs.push_back({175, 50, "a", 2.57142878f, 20, 60, 1});
  return inputs;
}

TEST(EccentricFooting, EveryStoredValueAgreesWithTheFootingsFormulasOverAGrid) {
  Paths paths;
  for (const Input& in : grid()) {
    SCOPED_TRACE(in.text());
    const Materials m = design_model::materials(in.fck, in.steel_class, in.type);
    const tivos_model::Design model =
        tivos_model::design(m, model_answers(in), in.type == "a" ? &paths.hot_rolled : &paths.cold_worked);
    paths.add(model, m, in.soil);
    const footings::TivosAnswers answers = program_answers(in);
    // The footing leaves the working values unset (it reads fcd and fyd):
    // its constants are held as the reference order gives them.
    design_basis::Materials with_working_values = answers.materials;
    with_working_values.set_working_values();
    design_model::expect_same_materials(with_working_values, m);
    expect_same_design(footings::design_tivos(answers), model);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(paths.missing(), "");
}

}  // namespace
