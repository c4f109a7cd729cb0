// The strip footing under a wall end to end through the headless screen log:
// dialogue, the scaled cross-section with the report written over it, the
// wall wider than the footing and the slab height that cannot grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_runs.h"
#include "footings/tivmar.h"
#include "program/questions.h"
#include "test_support.h"

using num::Real;
using testing_support::Answers;
using testing_support::cells;
using testing_support::DesignRun;
using testing_support::expect_labels;
using testing_support::Label;
using testing_support::lines_of;
using testing_support::material_dialogue_transcript;
using testing_support::run_program;
using testing_support::screens_of;
using testing_support::with;

namespace {

const program::Module& kTivmar = *program::module_named("TIVMAR");

// The wall SC1: 20 t/m on 15 t/m², where the module's example has 15 t/m on
// 20 t/m².
const Answers kSC1 = {{"nome", "SC1"}, {"sadm", "15"}, {"q", "20"}};

// The keys of a design of the wall SC1 but for `changes`, from the menu: a
// space ends the wait after the report, and the program ends at the menu.
std::string keys(const Answers& changes) { return testing_support::keys_of_design(kTivmar, with(kSC1, changes)); }

const std::string kHeading =
    "........sapata corrida sob parede.........(tivmar)\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "forneca as solicitacoes abaixo descritas\n"
    "\n";

std::string prompts(const Answers& changes) {
  const Answers w = with(kSC1, changes);
  const auto answer = [&](const char* column) { return testing_support::answer_of(kTivmar, w, column); };
  return "nome ou numero da sapata corrida ? " + answer("nome") + "\n" "taxa solo admissivel em (t/m2)? " +
         answer("sadm") + "\n" "carga distribuida na sapata em (t/m)? " + answer("q") + "\n"
         "espessura da viga em (cm)? " + answer("esp") + "\n";
}

// The menu, the dialogue, the sketch with the report, the last menu.
DesignRun run(const Answers& changes = {}) { return testing_support::run_design(kTivmar, with(kSC1, changes)); }

// The report beside the sketch, rows 1 to 15 from column 45.
std::vector<std::string> report_of(const std::string& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 15; ++row) {
    std::string cells_of_row = cells(screen, row, 45, 36);
    while (!cells_of_row.empty() && cells_of_row.back() == ' ') cells_of_row.pop_back();
    rows.push_back(cells_of_row);
  }
  return rows;
}

// The report of the wall SC1: fck 150, CA 50 a, 15 t/m², 20 t/m, 20 cm.
// B = 1.333 m, HV = 0.75·B; d = 0.3·1.133 = 0.34 m passes at once (τ1 = 22
// t/m² against 107), so HS = 39 cm and HD = 13 cm. Slab steel: 0.15 % of
// 100 × 39 = 5.85 cm²/m governs the tie's 2.68 and the bending's 2.19: bar
// 1/2 spaces at 21.7 cm, reported 20; distribution 0.73 cm²/m, 3/16 at 24.6,
// reported 20. Beam 20 × 100: 0.15 % gives 3 cm², two 5/8. Stirrups 8 cm²/m
// over two legs at 4 t/cm²: 3/8 at 17.75. τ2 = 40.2 t/m² governs.
const std::vector<Label> kReportSC1 = {
    {1, 45, "taxa solo  15  t/m2"},
    {2, 45, "carga      20  t/m"},
    {4, 45, "alt.sap(HS)    39 cm"},
    {5, 45, "alt.vig(HV)    100 cm"},
    {6, 45, "alt.dente(HD)  13 cm"},
    {7, 45, "larg.sap(LS)   133 cm"},
    {8, 45, "larg.vig(LV)   20 cm"},
    {10, 45, "arm.sap  φ 1/2 c/  20"},
    {11, 45, "arm.dist φ 3/16 c/  20"},
    {12, 45, "arm.vig   2x  2 φ 5/8"},
    {13, 45, "estr.vig φ 3/8 c/  18"},
    {14, 45, "ciz= 4  <  6  kg/cm2"},
    {15, 45, "fck  150  kg/cm2  aco CA  50 a"},
    {1, 1, "SC1"},
    {18, 45, "HD"},
    {20, 25, "LS"},
    {15, 3, "HS,HV"},
    {12, 25, "LV"},
};

TEST(StripFooting, DialogueAndReport) {
  const DesignRun r = run();
  ASSERT_EQ(r.screens.size(), 4u);
  EXPECT_EQ(r.screens[1], kHeading + material_dialogue_transcript("150", "50", "a") + prompts({}));

  // The sketch with the report over it is in the table of every sketch.
  expect_labels(r.screens[2], kReportSC1);

  EXPECT_EQ(r.screens[3], testing_support::kMenuScreen + program::end_keys());
  EXPECT_EQ(r.exit_status, 0);
}

TEST(StripFooting, ReportAcrossTheRules) {
  struct Case {
    const char* what;
    Answers wall;
    std::vector<Label> report;
  };
  const Case cases[] = {
      // d = 0.3·(0.6 − 0.2) = 0.12 m: HS = 17 cm and HD = 5.7 cm, raised.
      {"below the minimum width: 60 cm, the entered pressure, the edge at its minimum",
       {{"sadm", "20"}, {"q", "6"}},
       {{1, 45, "taxa solo  20  t/m2"},
        {4, 45, "alt.sap(HS)    17 cm"},
        {5, 45, "alt.vig(HV)    45 cm"},
        {6, 45, "alt.dente(HD)  10 cm"},
        {7, 45, "larg.sap(LS)   60 cm"}}},
      // τ1 exceeds 10/1.4 until the useful height has grown by 8 × 5 cm.
      {"a low fck raises the slab height in steps of 5 cm",
       {{"fck", "10"}},
       {{4, 45, "alt.sap(HS)    79 cm"}, {5, 45, "alt.vig(HV)    100 cm"}, {14, 45, "ciz= 2  <  .4  kg/cm2"}}},
      {"the slab above 0.75·B sets the beam height",
       {{"fck", "3"}},
       {{4, 45, "alt.sap(HS)    104 cm"}, {5, 45, "alt.vig(HV)    104 cm"}, {6, 45, "alt.dente(HD)  35 cm"}}},
      // 26.8 cm²/m of slab steel, 43 bars of 1 1/4 for the beam.
      {"past the last bar: bar 11 at the spacing it gives and the count it needs",
       {{"sadm", "10"}, {"q", "1000"}, {"esp", "30"}},
       {{7, 45, "larg.sap(LS)   10000 cm"},
        {10, 45, "arm.sap  φ 1 1/4 c/  2"},
        {11, 45, "arm.dist φ 1 1/4 c/  14"},
        {12, 45, "arm.vig   2x  43 φ 1 1/4"}}},
      {"cold-worked steel, the entered thickness kept as text",
       {{"tipo", "b"}, {"esp", "20.5"}},
       {{8, 45, "larg.vig(LV)   20.5 cm"}, {15, 45, "fck  150  kg/cm2  aco CA  50 b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignRun r = run(c.wall);
    ASSERT_EQ(r.screens.size(), 4u);
    expect_labels(r.screens[2], c.report);
    EXPECT_EQ(r.exit_status, 0);
  }
}

// Below 0.6 m the load is spread over 0.6 m: 6 t/m on 20 t/m² works at 10
// t/m², just as 6 t/m on 10 t/m², where q/σadm is exactly 0.6.
TEST(StripFooting, MinimumWidthWorksAtTheLoadOverSixTenths) {
  const DesignRun narrow = run({{"sadm", "20"}, {"q", "6"}});
  const DesignRun exact = run({{"sadm", "10"}, {"q", "6"}});
  ASSERT_EQ(narrow.screens.size(), 4u);
  ASSERT_EQ(exact.screens.size(), 4u);
  auto narrow_report = report_of(narrow.screens[2]);
  auto exact_report = report_of(exact.screens[2]);
  EXPECT_EQ(narrow_report[0], "taxa solo  20  t/m2");
  EXPECT_EQ(exact_report[0], "taxa solo  10  t/m2");
  EXPECT_EQ(exact_report[6], "larg.sap(LS)   60 cm");
  narrow_report.erase(narrow_report.begin());
  exact_report.erase(exact_report.begin());
  EXPECT_EQ(narrow_report, exact_report);
}

TEST(StripFooting, NameLongerThanFortyFourCharactersOverwritesTheFirstReportLine) {
  const std::string name = "sapata corrida do muro de arrimo do lado norte 12";
  ASSERT_EQ(name.size(), 49u);
  const DesignRun r = run({{"nome", name}});
  ASSERT_EQ(r.screens.size(), 4u);
  // Columns 45 to 49 of "taxa solo  15  t/m2" are the name's last five.
  EXPECT_EQ(lines_of(r.screens[2])[0], name + "solo  15  t/m2");
}

TEST(StripFooting, WallAtLeastAsWideAsTheFootingShowsAMessage) {
  const std::string message = "parede mais larga que a sapata: verifique os dados\n";
  // The width is 0.6 m for 6 t/m on 10 t/m² and 1.333 m for 20 t/m on 15 t/m².
  const Answers walls[] = {{{"sadm", "10"}, {"q", "6"}, {"esp", "60"}}, {{"esp", "133.3334"}}, {{"esp", "500"}}};
  for (const Answers& w : walls) {
    SCOPED_TRACE(w.at("esp"));
    const auto result = run_program(keys(w));
    const auto screens = screens_of(result.output);
    ASSERT_EQ(screens.size(), 3u) << result.output;
    EXPECT_TRUE(screens[1].ends_with(prompts(w) + message)) << screens[1];
    EXPECT_EQ(screens[2], testing_support::kMenuScreen + program::end_keys());
    EXPECT_EQ(result.exit_status, 0);
  }
  // A centimetre less than the width still designs.
  const DesignRun r = run({{"sadm", "10"}, {"q", "6"}, {"esp", "59"}});
  ASSERT_EQ(r.screens.size(), 4u);
  expect_labels(r.screens[2], {{4, 45, "alt.sap(HS)    5 cm"}, {8, 45, "larg.vig(LV)   59 cm"}});
}

TEST(StripFooting, SlabHeightThatCannotGrowShowsAMessage) {
  // B = 10 000 km: the useful height starts at 3·10^6 m, where adding 5 cm
  // no longer changes the stored value, and the shear is still too high.
  const Answers w = {{"fck", "60"}, {"sadm", "100"}, {"q", "1e9"}};
  const auto result = run_program(keys(w));
  const auto screens = screens_of(result.output);
  ASSERT_EQ(screens.size(), 3u) << result.output;
  EXPECT_TRUE(screens[1].ends_with(prompts(w) + "cisalhamento excessivo na sapata: aumente fck\n")) << screens[1];
  EXPECT_EQ(screens[2], testing_support::kMenuScreen + program::end_keys());
  EXPECT_EQ(result.exit_status, 0);
}

TEST(StripFooting, SteelTypeAndEntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  struct Case {
    const char* what;
    Answers wall;
    std::string shown;
  };
  const Case cases[] = {
      {"steel type", {{"tipo", "B\n150\n50\na"}},
       material_dialogue_transcript("150", "50", "B") + testing_support::kSteelTypeRefused +
           material_dialogue_transcript("150", "50", "a")},
      {"fck", {{"fck", "-150\n50\na\n150"}},
       material_dialogue_transcript("-150", "50", "a") + "fck deve ser maior que zero\n" +
           material_dialogue_transcript("150", "50", "a")},
      {"fck, not a number", {{"fck", "C25\n50\na\n150"}},
       material_dialogue_transcript("C25", "50", "a") + "nao e um numero: C25\n" +
           material_dialogue_transcript("150", "50", "a")},
      {"soil pressure", {{"sadm", "0\n15"}},
       "taxa solo admissivel em (t/m2)? 0\n" + refused + "taxa solo admissivel em (t/m2)? 15\n"},
      {"load", {{"q", "-20\n20"}},
       "carga distribuida na sapata em (t/m)? -20\n" + refused + "carga distribuida na sapata em (t/m)? 20\n"},
      {"wall thickness", {{"esp", "\n20"}},
       "espessura da viga em (cm)?\nvalor ausente\n" "espessura da viga em (cm)? 20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignRun r = run(c.wall);
    ASSERT_EQ(r.screens.size(), 4u);
    EXPECT_NE(r.screens[1].find(c.shown), std::string::npos) << r.screens[1];
    EXPECT_EQ(report_of(r.screens[2]), report_of(run().screens[2]));
  }
}

TEST(StripFooting, WidthTooLargeToStoreStopsWithTheOverflowFault) {
  const auto result = run_program(keys({{"sadm", "1e-30"}, {"q", "1e30"}}));
  EXPECT_EQ(result.exit_status, 1);
  const auto lines = lines_of(result.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "espessura da viga em (cm)? 20");
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em TIVMAR");
}

// The design function on its own.
footings::TivmarAnswers answers(Real sigma_adm, Real q, Real thickness, Real fck = 150) {
  footings::TivmarAnswers a;
  a.materials.fck = fck;
  a.materials.steel_class = 50;
  a.materials.steel_type = "a";
  design_basis::derive_constants(a.materials, design_basis::WorkingValues::set_now);
  a.name = "SC1";
  a.sigma_adm = sigma_adm;
  a.q = q;
  a.wall = thickness;
  return a;
}

TEST(StripFootingDesign, WorkingPressureAtTheMinimumWidth) {
  struct Case {
    const char* what;
    Real sigma_adm, q;
    float B, sigma;
  };
  const Case cases[] = {
      {"wide enough", 15, 20, 20.0f / 15, 15},
      {"narrower: the load over 0.6 m", 20, 6, 0.6f, 10},
      // 1.08/1.8 is stored as 0.6 (above the constant 0.6), so σ stays 1.8,
      // where 1.08/0.6 would store the next value above it.
      {"q/σadm stored as exactly 0.6 keeps σadm", 1.8, 1.08, 0.6f, 1.8f},
      // 4.2/7 is stored just below 0.6, so σ = 4.2/0.6, a little below 7.
      {"q/σadm stored just below 0.6", 7, 4.2, 0.6f, 6.99999952f},
  };
  for (const Case& c : cases) {
    const footings::TivmarDesign d = footings::design_tivmar(answers(c.sigma_adm, c.q, 20));
    ASSERT_EQ(d.outcome, footings::TivmarOutcome::designed) << c.what;
    EXPECT_EQ(d.B.stored(), c.B) << c.what;
    EXPECT_EQ(d.sigma.stored(), c.sigma) << c.what;
  }
}

// A heavy wall on a firm soil: the slab is high enough that the 0.15 %
// minimum no longer governs, so the slab's bending design counts. Its
// single-precision value is that of the bending design worked by hand.
TEST(StripFootingDesign, SlabBendingDesignAboveTheMinimumSteel) {
  const footings::TivmarDesign d = footings::design_tivmar(answers(60, 50, 15));
  ASSERT_EQ(d.outcome, footings::TivmarOutcome::designed);
  EXPECT_EQ(d.As2.stored(), 5.31113482f);
  EXPECT_GT(d.As.stored(), 15 * d.HS.stored());  // 0.15 % of 100 cm × 100·HS cm, per metre
}

TEST(StripFootingDesign, Outcomes) {
  using footings::TivmarOutcome;
  struct Case {
    const char* what;
    footings::TivmarAnswers answers;
    TivmarOutcome outcome;
  };
  const Case cases[] = {
      {"designed", answers(15, 20, 20), TivmarOutcome::designed},
      {"wall as wide as the footing", answers(10, 6, 60), TivmarOutcome::wall_wider_than_footing},
      {"wall wider than the footing", answers(15, 20, 200), TivmarOutcome::wall_wider_than_footing},
      // The useful height starts at 1.047·10^6 m and grows a few steps
      // before adding 5 cm no longer changes it.
      {"slab height that grows, then stops", answers(100, 3.49e8, 20, 60), TivmarOutcome::shear_too_high},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(footings::design_tivmar(c.answers).outcome, c.outcome) << c.what;
  }
}

}  // namespace
