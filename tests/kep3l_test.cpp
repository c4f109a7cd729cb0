// The three-pile cap in line end to end through the headless screen log, and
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
  std::string P = "100";
  std::string sides = "20,40";
  std::string pile = "p";
};

std::string answers(const Cap& c) {
  return "5\n" + c.fck + "\n" + c.steel_class + "\n" + c.steel_type + "\n" + c.name + "\n" + c.P + "\n" +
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
    "bloco s/ 3 estacas em linha\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "\n"
    "fornecer parametros a seguir para dimensionamento\n"
    "\n" +
    material_dialogue_transcript("150", "50", "a") +
    "nome ou numero do bloco? B1\n"
    "carga do pilar (t)100\n"
    "dimensoes do pilar a,b (cm)20,40\n" +
    kPilePrompt + "p\n";

const std::vector<std::string> kReportOfTheWorkedExample = {
    "bloco............................ B1",
    "carga............................ 100  t",
    "comprimento do bloco............. 210  cm",
    "largura do bloco................. 60  cm",
    "altura do bloco.................. 75  cm",
    "distancia entre estacas.......... 75  cm",
    "puncao no bloco.................. 9  limite 15 kg/cm2",
    "diametro da estaca............... 30  cm",
    "armacao principal(biela)......... 11  cm2",
    "armacao principal(flexao)........ 12  cm2",
    "armacao superior(biela).......... 2  cm2",
    "armacao superior(flexao)......... 0  cm2",
    "estribos..(ver)...................1/2 c/ 14 cm",
    "estribos..(hor).................. 5/16 c/ 20 cm",
    "reacao r1=r2=r3.................. 33  (t)",
    "estaca pre moldada",
    "concreto fck= 150 kg/cm2   aco CA  50 a",
};


TEST(ThreePileCapInLine, WorkedExampleDialogueReportAndLabels) {
  const DesignRun run = run_design({});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_EQ(run.dialogue[0], kDialogueOfTheWorkedExample);
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
  // Its sketch is in the table of every sketch.
}

// Low fck: the section is doubly reinforced; σs equals fyd here, so the
// stirrups stay as they are.
TEST(ThreePileCapInLine, WorkedExampleDoublyReinforced) {
  const DesignRun run = run_design({.fck = "40"});
  std::vector<std::string> report = kReportOfTheWorkedExample;
  report[9] = "armacao principal(flexao)........ 15  cm2";
  report[11] = "armacao superior(flexao)......... 3  cm2";
  report[16] = "concreto fck= 40 kg/cm2   aco CA  50 a";
  EXPECT_EQ(run.report, report);
  expect_labels(run.sketch, {{14, 45, "arm positiva  5 ferros de 7/8"},
                             {15, 45, "arm negativa  3 ferros de 1/2"},
                             {18, 45, "estr.vert.  1/2 c/ 14 cm"}});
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

TEST(ThreePileCapInLine, DesignValuesOfTheWorkedExamples) {
  pile_caps::CapAnswers answers{"B1", materials(150, 50, "a"), 100, 20, 40, &pile_caps::kKep3lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kThreeInLine, answers);
  ASSERT_EQ(d.outcome, pile_caps::Outcome::designed);
  EXPECT_EQ(decimals(d.phi, 0), "30");
  EXPECT_EQ(decimals(d.spacing, 0), "75");
  EXPECT_EQ(decimals(d.bc, 0), "60");
  EXPECT_EQ(decimals(d.h, 0), "75");  // from 60, past 65 and 70
  EXPECT_EQ(decimals(d.length, 0), "210");
  EXPECT_EQ(decimals(d.r1, 2), "33.22");
  EXPECT_EQ(decimals(d.As_tie, 2), "10.73");
  EXPECT_EQ(decimals(d.bending.kmd, 3), "0.111");
  EXPECT_FALSE(d.bending.doubly_reinforced);
  EXPECT_EQ(decimals(d.bending.As, 2), "12.33");
  EXPECT_EQ(decimals(d.bending.As_compression, 2), "0.00");
  EXPECT_EQ(decimals(d.Asw, 2), "17.57");
  EXPECT_EQ(decimals(d.tau, 2), "9.09");
  EXPECT_EQ(d.sigma_w.stored(), answers.materials.fyd.stored());

  answers.materials = materials(40, 50, "a");
  const auto doubly = pile_caps::design_in_line(pile_caps::kThreeInLine, answers);
  EXPECT_EQ(decimals(doubly.bending.kmd, 3), "0.415");
  EXPECT_TRUE(doubly.bending.doubly_reinforced);
  EXPECT_EQ(decimals(doubly.bending.As, 2), "14.63");
  EXPECT_EQ(decimals(doubly.bending.As_compression, 2), "2.84");
  // The stirrup demand takes the tension steel stress of the bending design.
  EXPECT_EQ(doubly.sigma_w.stored(), doubly.bending.sigma_s.stored());
  EXPECT_EQ(doubly.Asw.stored(), d.Asw.stored());
}

// After a doubly reinforced design the stirrup demand takes the tension steel
// stress at the limit depth. For steel class 24 that stress, Es·εs at a
// strain a hair below εyd, lies just below fyd, and so the demand lies just
// above the one fyd would give.
TEST(ThreePileCapInLine, DoublyReinforcedStirrupsUseTheBendingStress) {
  const pile_caps::CapAnswers answers{"B1", materials(20, 24, "a"), 100, 20, 40, &pile_caps::kKep3lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kThreeInLine, answers);
  ASSERT_TRUE(d.bending.doubly_reinforced);
  EXPECT_LT(d.bending.sigma_s.stored(), answers.materials.fyd.stored());
  EXPECT_EQ(d.sigma_w.stored(), d.bending.sigma_s.stored());
}

TEST(ThreePileCapInLine, PileDiameterAndSpacingAtEveryBoundOfBothTables) {
  struct Case {
    const char* P;
    const char* pile;
    const char* diameter;
    const char* spacing;  // L rounded
  };
  const Case cases[] = {
      {"60", "p", " 20 ", " 50 "},     {"60.3", "p", " 25 ", " 63 "},   // q = 20, just above
      {"90", "p", " 25 ", " 63 "},     {"90.3", "p", " 30 ", " 75 "},   // q = 30
      {"135", "p", " 30 ", " 75 "},    {"135.3", "p", " 35 ", " 88 "},  // q = 45
      {"165", "p", " 35 ", " 88 "},    {"165.3", "p", " 40 ", " 100 "},  // q = 55
      {"210", "p", " 40 ", " 100 "},                                    // q = 70
      {"60", "s", " 25 ", " 75 "},     {"60.3", "s", " 32 ", " 96 "},   // q = 20
      {"90", "s", " 32 ", " 96 "},     {"90.3", "s", " 40 ", " 120 "},  // q = 30
      {"120", "s", " 40 ", " 120 "},   {"120.3", "s", " 45 ", " 135 "},  // q = 40
      {"180", "s", " 45 ", " 135 "},   {"180.3", "s", " 55 ", " 165 "},  // q = 60
      {"240", "s", " 55 ", " 165 "},                                    // q = 80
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

TEST(ThreePileCapInLine, TheLargestPreMouldedPilesStillDesign) {
  const pile_caps::CapAnswers answers{"B1", materials(150, 50, "a"), 210, 20, 40, &pile_caps::kKep3lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kThreeInLine, answers);
  EXPECT_EQ(decimals(d.h, 0), "95");
  EXPECT_EQ(decimals(d.As, 1), "27.9");
  EXPECT_EQ(d.main_bars.label, "1 1/8");
}

TEST(ThreePileCapInLine, ExcessiveLoadPerPileEndsTheProgramAfterTheSpaceBar) {
  struct Case {
    const char* P;
    const char* pile;
    const char* message;
  };
  const Case cases[] = {
      {"210.3", "p", "...carga excessiva para 3 estacas..."},
      {"211", "p", "...carga excessiva para 3 estacas..."},
      {"240.3", "s", "carga excessiva para 3 estacas..."},
      {"241", "s", "carga excessiva para 3 estacas..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("P = ") + c.P);
    // Keys before the space are discarded; nothing after it is read.
    const auto run = run_program(answers({.P = c.P, .pile = c.pile}) + "x \n1\n");
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << run.output;
    EXPECT_EQ(lines_of(screens[1]).back(), kPilePrompt + c.pile);
    EXPECT_EQ(screens[2], std::string("\n") + c.message + "\n");
  }
}

TEST(ThreePileCapInLine, HeightLoopOnTwentyCentimetrePilesStopsAtFiftyFive) {
  const DesignRun run = run_design({.P = "60"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[3], "largura do bloco................. 50  cm");
  EXPECT_EQ(run.report[4], "altura do bloco.................. 55  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 50  cm");
  expect_labels(run.sketch, {{7, 39, " 55 "}, {18, 39, " 50 "}});
}

// L = 62.5 is reported rounded and labelled as it is.
TEST(ThreePileCapInLine, SpacingLabelUnroundedOnTheSketch) {
  const DesignRun run = run_design({.P = "75"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[2], "comprimento do bloco............. 180  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 63  cm");
  expect_labels(run.sketch, {{13, 10, " 62.5 "}, {13, 24, " 62.5 "}, {15, 18, " 180 "}});
}

TEST(ThreePileCapInLine, ColumnSidesChangeNothing) {
  const DesignRun reference = run_design({});
  for (const char* sides : {"1,1000", "0.5 0.5", "600,20"}) {
    SCOPED_TRACE(sides);
    const DesignRun run = run_design({.sides = sides});
    EXPECT_EQ(run.report, reference.report);
    EXPECT_EQ(run.sketch, reference.sketch);
  }
}

TEST(ThreePileCapInLine, StirrupSpacingFromTheFirstBarIsReportedAsTwenty) {
  const DesignRun run = run_design({.P = "5"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[12], "estribos..(ver)...................3/16 c/ 20 cm");
  expect_labels(run.sketch, {{18, 45, "estr.vert.  3/16 c/ 20 cm"}});
}

// Steel class 24 needs about 58 cm² at the top of the pre-moulded table, more
// than five of the largest bar: the count becomes what the area needs.
TEST(ThreePileCapInLine, PastTheLargestBarTheRealCountIsShown) {
  const DesignRun run = run_design({.steel_class = "24", .P = "210"});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[9], "armacao principal(flexao)........ 58  cm2");
  expect_labels(run.sketch, {{14, 45, "arm positiva  8 ferros de 1 1/4"},
                             {15, 45, "arm negativa  3 ferros de 7/8"}});
  const pile_caps::CapAnswers answers{"B1", materials(150, 24, "a"), 210, 20, 40, &pile_caps::kKep3lPiles[0]};
  const auto d = pile_caps::design_in_line(pile_caps::kThreeInLine, answers);
  EXPECT_GE(d.main_bars.count.stored() * 7.92f, d.As.stored());
  EXPECT_LT((d.main_bars.count.stored() - 1) * 7.92f, d.As.stored());
}

TEST(ThreePileCapInLine, PileTypeAndSteelTypeAreAskedAgain) {
  const DesignRun run = run_design({.steel_type = "A\n150\n50\na", .pile = "P\nx\np"});
  // The screen is cleared after every pile-type answer.
  ASSERT_EQ(run.dialogue.size(), 3u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "50", "A") +
                                 material_dialogue_transcript("150", "50", "a") + "nome ou numero do bloco? B1\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_TRUE(run.dialogue[0].ends_with(kPilePrompt + "P\n"));
  EXPECT_EQ(run.dialogue[1], kPilePrompt + "x\n");
  EXPECT_EQ(run.dialogue[2], kPilePrompt + "p\n");
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(ThreePileCapInLine, EntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  const DesignRun run = run_design({.fck = "0\n50\na\n150", .P = "0\n\n-100\n100", .sides = "20,0\n20,40"});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("0", "50", "a") + refused +
                                 material_dialogue_transcript("150", "50", "a")),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_NE(run.dialogue[0].find("carga do pilar (t)0\n" + refused + "carga do pilar (t)\n" + refused +
                                 "carga do pilar (t)-100\n" + refused + "carga do pilar (t)100\n" +
                                 "dimensoes do pilar a,b (cm)20,0\n" + refused +
                                 "dimensoes do pilar a,b (cm)20,40\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(ThreePileCapInLine, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  const auto run = run_program("5\n150\n50\na\nB1\n1e39\n");
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em KEP3L");
}

}  // namespace
