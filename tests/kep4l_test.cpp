// The four-pile cap in line end to end through the headless screen log, and
// its design on its own where the stored values show more than the screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pile_caps/in_line_design.h"
#include "test_support.h"

using testing_support::expect_labels;
using testing_support::lines_of;
using testing_support::material_dialogue_transcript;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

// The answers of one design, in the order they are asked.
struct Cap {
  std::string fck = "150";
  std::string steel_class = "50";
  std::string steel_type = "a";
  std::string name = "B1";
  std::string P = "160";
  std::string sides = "20,40";
  std::string pile = "p";
};

std::string answers(const Cap& c) {
  return "6\n" + c.fck + "\n" + c.steel_class + "\n" + c.steel_type + "\n" + c.name + "\n" + c.P + "\n" +
         c.sides + "\n" + c.pile + "\n";
}

struct DesignRun {
  std::vector<std::string> dialogue;  // the screens up to the last pile-type answer
  std::vector<std::string> report;
  std::string sketch;
};

// Through the report and the sketch (a space ends each wait) back to the
// menu, where the program ends.
DesignRun run_design(const Cap& c) {
  const auto run = run_program(answers(c) + "  10\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  if (screens.size() < 5) {
    ADD_FAILURE() << run.output;
    return {};
  }
  EXPECT_EQ(lines_of(screens.back()).back(), "..............entre com o item desejado...........? 10");
  const std::size_t n = screens.size();
  return {{screens.begin() + 1, screens.end() - 3}, lines_of(screens[n - 3]), screens[n - 2]};
}

const std::string kPilePrompt = "tipo de estaca ...(p) de premoldada / (s) de strauss? ";

const std::string kDialogueOfTheWorkedExample =
    "bloco s/ 4 estacas em linha\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "\n"
    "fornecer os dados a seguir solicitados para dimensionamento\n"
    "\n" +
    material_dialogue_transcript("150", "50", "a") +
    "nome ou numero do bloco? B1\n"
    "carga do pilar (t)160\n"
    "dimensoes do pilar a,b (cm)20,40\n" +
    kPilePrompt + "p\n";

const std::vector<std::string> kReportOfTheWorkedExample = {
    "bloco............................ B1",
    "carga............................ 160  t",
    "comprimento do bloco............. 285  cm",
    "largura do bloco................. 60  cm",
    "altura do bloco.................. 75  cm",
    "distancia entre estacas.......... 75  cm",
    "cizalhamento..................... 11  limite 15 kg/cm2",
    "diametro da estaca............... 30  cm",
    "armacao principal(biela)......... 26  cm2",
    "armacao principal(flexao)........ 33  cm2",
    "armacao superior(biela).......... 5  cm2",
    "armacao superior(flexao)......... 0  cm2",
    "estribos..(vert.de 2 tramos).....3/8 c/ 14 cm",
    "estribos..(hor. 1 tramo)........ 3/8 c/ 17 cm",
    "reacao r1=r2=r3=r4=.............. 39  (t)",
    "estaca pre moldada",
    "concreto fck= 150  kg/cm2   aco CA 50 a",
};


TEST(FourPileCapInLine, WorkedExampleDialogueReportAndLabels) {
  const DesignRun run = run_design({});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_EQ(run.dialogue[0], kDialogueOfTheWorkedExample);
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
  // Its sketch is in the table of every sketch.
}

design_basis::Materials materials(num::Real fck, num::Real steel_class, const char* type) {
  design_basis::Materials m;
  m.fck = fck;
  m.steel_class = steel_class;
  m.steel_type = type;
  design_basis::derive_constants(m, design_basis::WorkingValues::set_now);
  return m;
}

std::string decimals(num::Real x, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(x.stored()));
  return text;
}

TEST(FourPileCapInLine, DesignValuesOfTheWorkedExample) {
  const pile_caps::CapAnswers answers{"B1", materials(150, 50, "a"), 160, 20, 40, &pile_caps::kKep4lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kFourInLine, answers);
  ASSERT_EQ(d.outcome, pile_caps::Outcome::designed);
  EXPECT_EQ(decimals(d.phi, 0), "30");
  EXPECT_EQ(decimals(d.spacing, 0), "75");
  EXPECT_EQ(decimals(d.bc, 0), "60");
  EXPECT_EQ(decimals(d.h, 0), "75");
  EXPECT_EQ(decimals(d.length, 0), "285");
  EXPECT_EQ(decimals(d.r1, 2), "39.05");
  EXPECT_EQ(decimals(d.r2, 2), "40.95");
  EXPECT_EQ(decimals(d.T, 2), "80.00");
  EXPECT_EQ(decimals(d.As_tie, 2), "25.76");
  EXPECT_EQ(decimals(d.bending.kmd, 3), "0.260");
  EXPECT_FALSE(d.bending.doubly_reinforced);
  EXPECT_EQ(decimals(d.bending.As, 2), "33.22");
  EXPECT_EQ(decimals(d.As, 2), "33.22");
  EXPECT_EQ(decimals(d.tau, 2), "10.69");
  EXPECT_EQ(decimals(d.Asw, 2), "20.65");
  EXPECT_EQ(decimals(d.Ash, 2), "4.15");
  EXPECT_EQ(d.main_count_text, " 6");
  EXPECT_EQ(d.top_count_text, " 4");
}

TEST(FourPileCapInLine, DoublyReinforcedStirrupsUseTheBendingStress) {
  const pile_caps::CapAnswers answers{"B1", materials(20, 24, "a"), 160, 20, 40, &pile_caps::kKep4lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kFourInLine, answers);
  ASSERT_TRUE(d.bending.doubly_reinforced);
  EXPECT_GT(d.bending.As_compression.stored(), 0);
  EXPECT_LT(d.bending.sigma_s.stored(), answers.materials.fyd.stored());
  EXPECT_EQ(d.sigma_w.stored(), d.bending.sigma_s.stored());
}

TEST(FourPileCapInLine, PileDiameterAndSpacingAtEveryBoundOfBothTables) {
  struct Case {
    const char* P;
    const char* pile;
    const char* diameter;
    const char* spacing;  // L rounded
  };
  const Case cases[] = {
      {"80", "p", " 20 ", " 50 "},     {"80.4", "p", " 25 ", " 63 "},    // q = 20, just above
      {"120", "p", " 25 ", " 63 "},    {"120.4", "p", " 30 ", " 75 "},   // q = 30
      {"180", "p", " 30 ", " 75 "},    {"180.4", "p", " 35 ", " 88 "},   // q = 45
      {"220", "p", " 35 ", " 88 "},    {"220.4", "p", " 40 ", " 100 "},  // q = 55
      {"280", "p", " 40 ", " 100 "},                                     // q = 70
      {"80", "s", " 25 ", " 75 "},     {"80.4", "s", " 32 ", " 96 "},    // q = 20
      {"120", "s", " 32 ", " 96 "},    {"120.4", "s", " 40 ", " 120 "},  // q = 30
      {"160", "s", " 40 ", " 120 "},   {"160.4", "s", " 45 ", " 135 "},  // q = 40
      {"240", "s", " 45 ", " 135 "},   {"240.4", "s", " 55 ", " 165 "},  // q = 60
      {"320", "s", " 55 ", " 165 "},                                     // q = 80
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("P = ") + c.P + ", pile " + c.pile);
    const DesignRun run = run_design({.P = c.P, .pile = c.pile});
    ASSERT_EQ(run.report.size(), 17u);
    EXPECT_EQ(run.report[5], std::string("distancia entre estacas..........") + c.spacing + " cm");
    EXPECT_EQ(run.report[7], std::string("diametro da estaca...............") + c.diameter + " cm");
    EXPECT_EQ(run.report[15], *c.pile == 'p' ? "estaca pre moldada" : "estaca tipo strauss");
    expect_labels(run.sketch, {{22, 45, std::string("dia.est=") + c.diameter + " cm"}});
  }
}

TEST(FourPileCapInLine, ExcessiveLoadPerPileEndsTheProgramAfterTheSpaceBar) {
  for (const char* P_and_pile : {"280.4p", "281p", "320.4s", "321s"}) {
    const std::string text = P_and_pile;
    const std::string P = text.substr(0, text.size() - 1), pile = text.substr(text.size() - 1);
    SCOPED_TRACE("P = " + P + ", pile " + pile);
    // Keys before the space are discarded; nothing after it is read.
    const auto run = run_program(answers({.P = P, .pile = pile}) + "x \n1\n");
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << run.output;
    EXPECT_EQ(lines_of(screens[1]).back(), kPilePrompt + pile);
    EXPECT_EQ(screens[2], "\n...usar estacas Franki...\n");
  }
}

TEST(FourPileCapInLine, HeightLoopOnTwentyCentimetrePilesStopsAtFiftyFive) {
  const DesignRun run = run_design({.P = "80"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[3], "largura do bloco................. 50  cm");
  EXPECT_EQ(run.report[4], "altura do bloco.................. 55  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 50  cm");
  expect_labels(run.sketch, {{7, 39, " 55 "}, {18, 39, " 50 "}});
}

// L = 62.5 and Lc = 242.5 are reported rounded and labelled as they are.
TEST(FourPileCapInLine, SpacingAndLengthLabelsUnroundedOnTheSketch) {
  const DesignRun run = run_design({.P = "100"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[2], "comprimento do bloco............. 243  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 63  cm");
  expect_labels(run.sketch, {{13, 8, " 62.5 "}, {13, 17, " 62.5 "}, {13, 27, " 62.5 "}, {15, 18, " 242.5 "}});
}

TEST(FourPileCapInLine, ColumnSidesChangeNothing) {
  const DesignRun reference = run_design({});
  for (const char* sides : {"1,1000", "0.5 0.5", "600,20"}) {
    SCOPED_TRACE(sides);
    const DesignRun run = run_design({.sides = sides});
    EXPECT_EQ(run.report, reference.report);
    EXPECT_EQ(run.sketch, reference.sketch);
  }
}

TEST(FourPileCapInLine, StirrupSpacingsFromTheFirstBarAreReportedAsTwenty) {
  const DesignRun run = run_design({.P = "5"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[12], "estribos..(vert.de 2 tramos).....3/16 c/ 20 cm");
  EXPECT_EQ(run.report[13], "estribos..(hor. 1 tramo)........ 3/16 c/ 20 cm");
  expect_labels(run.sketch, {{17, 45, "estr.horiz. (1 tramo) 3/16 c/  20 cm"},
                             {18, 45, "estr.vert.(2 tramos)  3/16 c/ 20 cm"}});
}

TEST(FourPileCapInLine, PastTheLargestBarTheRealCountIsShown) {
  // 64.8 cm² needs 9 of the largest bar, not 6.
  const DesignRun run = run_design({.P = "280"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[9], "armacao principal(flexao)........ 65  cm2");
  expect_labels(run.sketch, {{14, 45, "arm positiva  9 ferros de 1 1/4"},
                             {15, 45, "arm negativa  4 ferros de 7/8"}});

  // Steel class 5: every selection runs past the largest bar. The horizontal
  // stirrup label no longer fits on its row, and its last piece goes to the
  // start of the next one before the vertical stirrup label is written there.
  const DesignRun weak = run_design({.steel_class = "5", .P = "280"});
  ASSERT_EQ(weak.report.size(), 17u);
  EXPECT_EQ(weak.report[9], "armacao principal(flexao)........ 648  cm2");
  EXPECT_EQ(weak.report[12], "estribos..(vert.de 2 tramos).....1 1/4 c/ 11 cm");
  EXPECT_EQ(weak.report[13], "estribos..(hor. 1 tramo)........ 1 1/4 c/ 10 cm");
  expect_labels(weak.sketch, {{14, 45, "arm positiva  82 ferros de 1 1/4"},
                              {15, 45, "arm negativa  17 ferros de 1 1/4"},
                              {17, 45, "estr.horiz. (1 tramo) 1 1/4 c/  10  "},
                              {18, 1, " cm"},
                              {18, 45, "estr.vert.(2 tramos)  1 1/4 c/ 11 cm"}});
}

TEST(FourPileCapInLine, PileTypeAndSteelTypeAreAskedAgain) {
  // "b " (with a trailing blank, which the log does not show) is not "b".
  const DesignRun run = run_design({.steel_type = "b \n150\n50\na", .pile = "S\n\np"});
  ASSERT_EQ(run.dialogue.size(), 3u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "50", "b") +
                                 material_dialogue_transcript("150", "50", "a") + "nome ou numero do bloco? B1\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_TRUE(run.dialogue[0].ends_with(kPilePrompt + "S\n"));
  EXPECT_EQ(run.dialogue[1], "tipo de estaca ...(p) de premoldada / (s) de strauss?\n");  // an empty answer
  EXPECT_EQ(run.dialogue[2], kPilePrompt + "p\n");
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(FourPileCapInLine, EntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  const DesignRun run =
      run_design({.fck = "150\n-50\na\n150", .P = "-160\nx\n160", .sides = "-20,40\n20\n20,40"});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "-50", "a") + refused +
                                 material_dialogue_transcript("150", "50", "a")),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_NE(run.dialogue[0].find("carga do pilar (t)-160\n" + refused + "carga do pilar (t)x\n" + refused +
                                 "carga do pilar (t)160\n" + "dimensoes do pilar a,b (cm)-20,40\n" + refused +
                                 "dimensoes do pilar a,b (cm)20\n" + refused +
                                 "dimensoes do pilar a,b (cm)20,40\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(FourPileCapInLine, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  const auto run = run_program("6\n150\n50\na\nB1\n1e39\n");
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em KEP4L");
}

}  // namespace
