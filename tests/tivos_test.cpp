// The eccentric boundary footing on bored piles end to end through the
// headless screen log: dialogue, report, sketch, the module's own messages,
// and its design function where that shows a value more plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogue_runs.h"
#include "footings/footings.h"
#include "footings/tivos.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::Answers;
using testing_support::DesignRun;
using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;
using testing_support::with;

namespace {

const program::Module& kTivos = *program::module_named("TIVOS");

// The footing S1: a 20 cm pile and the foundation level 150 cm, where the
// module's example has 25 cm and 100 cm.
const Answers kS1 = {{"dia", "20"}, {"CF", "150"}};

// The keys from the menu through the last answer of the footing S1 but for
// `changes`.
std::string answers(const Answers& changes) {
  return testing_support::keys_to_last_answer(kTivos, with(kS1, changes));
}

// A design of S1 but for `changes` from the menu back to the menu: its
// dialogue is one screen.
DesignRun run_design(const Answers& changes = {}) {
  DesignRun run = testing_support::run_design(kTivos, with(kS1, changes));
  EXPECT_EQ(run.dialogue.size(), 1u);
  run.dialogue.resize(1);  // so that a test reads its one screen
  return run;
}

// A line of the report: each item from the start of its print zone.
std::string zoned(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Print zones are 14 columns wide, so item i starts at column 14·i counted from 0: " 66" after
    // " 103" starts at column 14. resize also cuts a line that is already longer, so an item has
    // to fit in its zone.
    line.resize(14 * i, ' ');
    line += items[i];
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // Trailing blanks are gone by now, as they are in the log: the last unit "   (cm2) " would
  // otherwise differ from the logged line by one blank.
  return line;
}

// The report's five groups from their value lines, and its last line.
std::vector<std::string> report(const std::array<std::vector<std::string>, 5>& values, const std::string& last) {
  const std::vector<std::string> labels[5] = {
      {"base(b)", "alt.vig(H)", "alt.laj(d)", "dente laj(c)", "esp.par (a)"},
      {"comp.broc(L)", "broca(dia)", "esp.broca(E)", "arm.broca"},
      {"ciz.lag", "adm.", "arm.laj"},
      {"tor.vig", "adm.", "arm.lon", "arm.tra"},
      {"fle.vig.lat", "arm.sup", "arm.inf"},
  };
  // The blanks around a unit are part of the printed text. The leading ones shift it within its
  // zone, so tidying them would break the comparison.
  const std::vector<std::string> units[5] = {
      {" cm", "cm", "cm", "cm", "cm"},
      {"    (m)     ", "   (cm)   ", "     (m)    ", "   (cm2) "},
      {"kg/cm2 ", "kg/cm2", "  cm2 "},
      {"kg/cm2", "kg/cm2", "  cm2 ", "  cm2"},
      {" tm", "cm2", "cm2"},
  };
  std::vector<std::string> lines;
  for (int g = 0; g < 5; ++g) {
    lines.insert(lines.end(), {zoned(labels[g]), zoned(units[g]), zoned(values[g]), ""});
  }
  lines.push_back(last);
  return lines;
}

// Holds for the default answers only, since the echo of what was typed stands after the prompts.
// Tests with other answers look for parts of the dialogue instead.
const std::string kDialogueS1 =
    "....sapata corrida e excentrica com brocas de flexao....(tivos)\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "dados de concreto e aco\n"
    "\n" +
    testing_support::material_dialogue_transcript("150", "50", "a") +
    "\n"
    "forneca os parametros solicitados para dimensionamento\n"
    "\n"
    " nome ou numero da sapata? S1\n"
    "carga distribuida em (t/m) sobre a parede? 10\n"
    "esp.parede (cm)? 20\n"
    "diam.broca (cm)? 20\n"
    "cota da fundacao (cm)? 150\n"
    "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? 1\n";

// q = 10 t/m on soil 1 (σ = 9.6776): b = 1.0333 m, d0 = 0.31 m, d = 0.36 m;
// the pile is shorter than 4 m from E = 0.60 m on (L = 3.97 m); the beam
// rises six times for torsion, from 36 to 66 cm.
const std::vector<std::string> kReportS1 = report(
    {{
        {" 103", " 66", " 35", " 15", " 20"},
        {" 3.97", " 20", " .6", " 9.1"},
        {" 3.77", "  6", " 4.48"},
        {" 17", " 19", " 2.67", " 1.65"},
        {" 2.49", " 2.92", " 0"},
    }},
    "cota da fundacao (cm)  CF = -150  (solo predominante) argiloso");

TEST(EccentricFooting, WorkedExampleDialogueAndReport) {
  const auto run = run_design();
  EXPECT_EQ(run.dialogue[0], kDialogueS1);
  EXPECT_EQ(run.report, kReportS1);
}

// ---------------------------------------------------------------------------
// The design function.

footings::TivosAnswers answers_of(double q, double a, double dia, int soil, double fck = 150) {
  footings::TivosAnswers ans;
  ans.materials.fck = fck;
  ans.materials.steel_class = 50;
  ans.materials.steel_type = "a";
  // The constants are derived from the materials, so fck and the steel have to be set before this
  // call.
  design_basis::derive_constants(ans.materials, design_basis::WorkingValues::later);
  ans.q = q;
  // Lengths are in metres here, 0.2 for the wall that the dialogue takes as 20 cm.
  ans.a = a;
  ans.dia = dia;
  // soil is the choice as typed, 1 to 3, and the table counts from 0. Another number would point
  // outside the three soils the dialogue offers.
  ans.soil = &footings::kSoils[soil - 1];
  return ans;
}

double value(num::Real r) { return r.stored(); }

TEST(EccentricFooting, SoilsGiveTheirPressureAndLateralResistance) {
  struct Case {
    int soil;
    double sigma, Kp;
  };
  for (const Case& c : {Case{1, 9.6776, 1.1096}, Case{2, 6.0359, 1.7430}, Case{3, 4.7913, 3.4192}}) {
    // The load of 100 t/m makes the soil govern the width, 100/9.6776 = 10.33 m on soil 1, far
    // above the 0.6 m minimum. With a light load sigma would hold the lower pressure under the
    // minimum width and not the soil's own figure.
    const auto d = footings::design_tivos(answers_of(100, 0.2, 0.3, c.soil));
    EXPECT_NEAR(value(d.sigma), c.sigma, 5e-5) << c.soil;
    EXPECT_NEAR(value(d.Kp), c.Kp, 5e-5) << c.soil;
  }
}

TEST(EccentricFooting, LightLoadKeepsTheMinimumWidthAndRaisesNoPressure) {
  // 3 t/m over 0.6 m: σ = 5 t/m², below the soil's 9.68.
  const auto d = footings::design_tivos(answers_of(3, 0.2, 0.3, 1));
  // The soil alone would ask for 3/9.6776 = 0.31 m, so the minimum governs and the pressure
  // follows from it: 3/0.6 = 5.
  EXPECT_FLOAT_EQ(value(d.b), 0.6f);
  EXPECT_FLOAT_EQ(value(d.sigma), 5);
}

TEST(EccentricFooting, TorsionSectionIsNarrowUpTo25CmAndThinWalledBeyond) {
  // bo = 30: (5/6)·30 = 25 is not below 25, so be = bo − 5 and he = H − 5.
  const auto narrow = footings::design_tivos(answers_of(20, 0.25, 0.3, 1));
  // At bo = 30 the two rules meet: 30·5/6 and 30 − 5 are both 25, and 30/6 is the same 5 that he
  // loses. The section does not jump where the rule changes.
  EXPECT_FLOAT_EQ(value(narrow.be), 25);
  EXPECT_FLOAT_EQ(value(narrow.he), value(narrow.H) - 5);
  // bo = 31: be = (5/6)·31 and he = H − 31/6.
  const auto wide = footings::design_tivos(answers_of(20, 0.26, 0.3, 1));
  // One centimetre further the rules part: 31·5/6 = 25.83, where bo − 5 would give 26.
  EXPECT_FLOAT_EQ(value(wide.be), 31.0f * 5 / 6);
  EXPECT_FLOAT_EQ(value(wide.he), value(wide.H) - 31.0f / 6);
}

// ---------------------------------------------------------------------------
// End to end.

// The value line of report group g (1 to 5).
std::string values_of(const DesignRun& run, int g) {
  const std::size_t i = 4 * (g - 1) + 2;
  return i < run.report.size() ? run.report[i] : "";
}

// The item in print zone n (1 to 5) of a report line.
std::string zone(const std::string& line, int n) {
  // Zone 2 covers columns 14 to 27 counted from 0. The size is checked first because substr throws
  // when it starts beyond the end, as it would on a line with fewer items. Leading blanks stay, so
  // a positive number is compared as " 310".
  std::string item = line.size() > 14u * (n - 1) ? line.substr(14 * (n - 1), 14) : "";
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

TEST(EccentricFooting, SoilChoiceSetsTheWidthAndNamesTheSoil) {
  struct Case {
    const char* soil;
    const char* width;  // 100·q/σ for q = 30 t/m
    const char* name;
  };
  for (const Case& c : {Case{"1", " 310", "argiloso"}, Case{"2", " 497", "siltoso"}, Case{"3", " 626", "arenoso"}}) {
    const auto run = run_design({{"q", "30"}, {"dia", "60"}, {"solo", c.soil}});
    EXPECT_EQ(zone(values_of(run, 1), 1), c.width);
    ASSERT_EQ(run.report.size(), 21u);
    EXPECT_EQ(run.report[20], std::string("cota da fundacao (cm)  CF = -150  (solo predominante) ") + c.name);
  }
}

TEST(EccentricFooting, WidthSlabHeightAndEdgeHeight) {
  struct Case {
    const char* what;
    const char* q;
    std::vector<std::string> group_1;  // b, H, d, c, a
  };
  const Case cases[] = {
      {"light load: b = 0.6 m, d0 = 0.3 m", "3", {" 60", " 50", " 35", " 15", " 20"}},
      {"b just below 1 m", "9.6", {" 99", " 180", " 35", " 15", " 20"}},
      {"b > 1 m: d = 0.05 + 0.3·b, the edge still 0.05 + 0.1", "20", {" 207", " 177", " 66", " 15", " 20"}},
      {"b > 1.5 m: the edge 0.05 + d/10", "50", {" 517", " 160", " 159", " 20", " 20"}},
  };
  for (const Case& c : cases) {
    const auto run = run_design({{"q", c.q}, {"dia", "60"}});
    EXPECT_EQ(values_of(run, 1), zoned(c.group_1)) << c.what;
  }
}

TEST(EccentricFooting, PileSpacingFallsFromThreeMetresInFiveCentimetreSteps) {
  struct Case {
    const char* what;
    Answers footing;
    std::vector<std::string> group_2;  // L, dia, E, Asp
  };
  const Case cases[] = {
      {"short pile at 3 m", {{"q", "5"}, {"dia", "60"}}, {" 2.93", " 60", " 3", " 2.81"}},
      {"spacing shortened", {{"q", "10"}, {"dia", "20"}}, {" 3.97", " 20", " .6", " 9.1"}},
      {"the last spacing, 5 cm", {{"q", "50"}, {"dia", "60"}}, {" 3.73", " 60", " 5E-002", " 5.92"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(values_of(run_design(c.footing), 2), zoned(c.group_2)) << c.what;
  }
}

TEST(EccentricFooting, BeamHeightRisesThroughTheSlabAndTorsionLoops) {
  struct Case {
    const char* what;
    Answers footing;
    const char* H;
  };
  // H starts at 100·d: 35 cm at q = 5, 36 cm at q = 10 and 129 cm at q = 40.
  const Case cases[] = {
      {"neither loop", {{"q", "5"}, {"esp", "40"}, {"dia", "60"}}, " 35"},
      {"torsion only, six passes", {}, " 66"},
      {"slab bending once, then torsion 78 times", {{"fck", "20"}}, " 431"},
      {"slab bending only, four passes", {{"fck", "20"}, {"q", "40"}, {"esp", "80"}, {"dia", "60"}}, " 149"},
  };
  for (const Case& c : cases) {
    const auto line = values_of(run_design(c.footing), 1);
    EXPECT_EQ(zone(line, 2), c.H) << c.what << ": " << line;
  }
}

TEST(EccentricFooting, FoundationLevelChangesOnlyTheLastLine) {
  const auto at_150 = run_design();
  for (const auto& [CF, shown] : {std::pair{"-37.5", " 38"}, {"0", " 0"}, {"", " 0"}, {"1234.567", "-1234"}}) {
    const auto run = run_design({{"CF", CF}});
    ASSERT_EQ(run.report.size(), at_150.report.size()) << CF;
    EXPECT_EQ(std::vector(run.report.begin(), run.report.end() - 1),
              std::vector(at_150.report.begin(), at_150.report.end() - 1))
        << CF;
    EXPECT_EQ(run.report.back(), std::string("cota da fundacao (cm)  CF = ") + shown + "  (solo predominante) argiloso");
    EXPECT_EQ(run.sketch, at_150.sketch) << CF;
  }
}

TEST(EccentricFooting, NameUpTo23CharactersEndsOnTheTitleRow) {
  const std::string name23 = "ABCDEFGHIJKLMNOPQRSTUVW";
  const auto fits = run_design({{"nome", name23}});
  EXPECT_EQ(lines_of(fits.sketch)[0], std::string(25, ' ') + "Sapata corrida c/ brocas armadas" + name23);
  EXPECT_EQ(lines_of(fits.sketch)[1], std::string(25, ' ') + "aco CA  50 a   Concreto fck= 150  kg/cm2");
  // One more character: the name moves whole to the start of row 2, where
  // the steel line follows it from column 26 on.
  const std::string name24 = name23 + "X";
  const auto moved = run_design({{"nome", name24}});
  EXPECT_EQ(lines_of(moved.sketch)[0], std::string(25, ' ') + "Sapata corrida c/ brocas armadas");
  EXPECT_EQ(lines_of(moved.sketch)[1], "ABCDEFGHIJKLMNOPQRSTUVWX aco CA  50 a   Concreto fck= 150  kg/cm2");
}

TEST(EccentricFooting, SoilPromptIsShownAgainUntilOneTwoOrThree) {
  const auto run = run_design({{"solo", "4\n\n1 \n0\n2"}});
  const auto lines = lines_of(run.dialogue[0]);
  const std::string prompt = "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? ";
  const std::string refused = "solo: 1, 2 ou 3";
  const std::vector<std::string> tail(lines.end() - 9, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{prompt + "4", refused, prompt.substr(0, prompt.size() - 1), refused,
                                            prompt + "1", refused, prompt + "0", refused, prompt + "2"}));
  EXPECT_EQ(run.report.back(), "cota da fundacao (cm)  CF = -150  (solo predominante) siltoso");
}

TEST(EccentricFooting, SteelTypeRepeatsTheMaterialDialogueWithoutItsHeading) {
  const auto run = run_design({{"tipo", "A\n150\n50\na"}});
  const auto lines = lines_of(run.dialogue[0]);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "dados de concreto e aco"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "forneca o tipo de aco"), 2);
  EXPECT_EQ(run.report, kReportS1);
}

TEST(EccentricFooting, LoadWallAndPileDiameterMustBePositiveTheLevelNeedNot) {
  const std::string refused = "valor deve ser maior que zero\n";
  const auto run = run_design({{"q", "0\n-10\n10"}, {"esp", "\n20"}, {"dia", "-20\nx\n20"}, {"CF", "-150"}});
  EXPECT_NE(run.dialogue[0].find("carga distribuida em (t/m) sobre a parede? 0\n" + refused +
                              "carga distribuida em (t/m) sobre a parede? -10\n" + refused +
                              "carga distribuida em (t/m) sobre a parede? 10\n"
                              "esp.parede (cm)?\n"
                              "valor ausente\n"
                              "esp.parede (cm)? 20\n"
                              "diam.broca (cm)? -20\n" +
                              refused + "diam.broca (cm)? x\nnao e um numero: x\n" +
                              "diam.broca (cm)? 20\n"
                              "cota da fundacao (cm)? -150\n"
                              "solo predominante"),
            std::string::npos)
      << run.dialogue[0];
  std::vector<std::string> expected = kReportS1;
  expected.back() = "cota da fundacao (cm)  CF =  150  (solo predominante) argiloso";
  EXPECT_EQ(run.report, expected);
}

// A design that cannot go on shows its line right after the last answer,
// waits for the space bar and returns to the menu.
TEST(EccentricFooting, ModuleMessagesReturnToTheMenuAfterTheSpaceBar) {
  struct Case {
    const char* what;
    Answers footing;
    const char* message;
  };
  const Case cases[] = {
      {"wall as wide as the footing", {{"q", "3"}, {"esp", "60"}}, footings::kWallWiderThanFooting},
      {"wall wider than the footing", {{"q", "20"}, {"esp", "300"}}, footings::kWallWiderThanFooting},
      {"even 5 cm spacing gives a pile of 4 m", {{"q", "50"}, {"dia", "45"}}, footings::kPileTooLong},
      {"slab depth beyond single precision", {{"fck", "20"}, {"q", "1e8"}, {"dia", "1e20"}},
       footings::kSlabBendingExcessive},
      {"beam height beyond single precision", {{"q", "1e8"}, {"dia", "1e20"}}, footings::kBeamTorsionExcessive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys before the space are discarded.
    const auto run = run_program(answers(c.footing) + "x " + program::end_keys());
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << run.output;
    const auto lines = lines_of(screens[1]);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? " +
                  testing_support::answer_of(kTivos, c.footing, "solo"));
    EXPECT_EQ(lines.back(), c.message);
    EXPECT_EQ(screens[2], testing_support::kMenuScreen + program::end_keys());
  }
  // A wall just narrower than the minimum width is designed.
  EXPECT_EQ(values_of(run_design({{"q", "3"}, {"esp", "59"}}), 1), zoned({" 60", " 35", " 35", " 15", " 59"}));
}

TEST(EccentricFooting, AreasBeyondTheLargestBarKeepItWithTheCountItNeeds) {
  // Steel class 1: every area is fifty times that of class 50.
  const auto run = run_design({{"aco", "1"}});
  testing_support::expect_labels(run.sketch, {
                                                 {19, 25, "arm.vig.later.sup  19  ferros de 1 1/4 "},
                                                 {20, 25, "arm.vig.later.inf  2  ferros de 3/16 "},
                                                 {21, 25, "armacao da viga 17  ferros de 1 1/4 "},
                                                 {22, 25, "armacao da sapata 1 1/4 c/ 4 "},
                                                 {23, 25, "armacao da broca  58  ferros de 1 1/4 "},
                                             });
}

TEST(EccentricFooting, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  const auto run = run_program(answers({{"q", "1e38"}}));
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? 1");
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em TIVOS");
}

}  // namespace
