// The three-pile cap in line end to end through the headless screen log, and
// its design, every value as stored, against a model of its own formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_runs.h"
#include "in_line_cap_model.h"
#include "pile_caps/in_line_design.h"
#include "test_support.h"

using in_line_model::quoted;
using testing_support::Answers;
using testing_support::DesignRun;
using testing_support::expect_labels;
using testing_support::lines_of;
using testing_support::material_dialogue_transcript;
using testing_support::run_program;
using testing_support::screens_of;
using testing_support::with;

namespace {

const program::Module& kKep3l = *program::module_named("KEP3L");

// The worked example: 100 t on a 20 × 40 column, where the module's example
// has 90 t on 30 × 40.
const Answers kWorkedExample = {{"P", "100"}, {"a", "20"}};

// A design from the menu back to the menu: the worked example but for `changes`.
DesignRun run_design(const Answers& changes = {}) {
  // Later answers override earlier ones, so a test names just what it varies. The call is
  // qualified because this function hides the helper of the same name.
  return testing_support::run_design(kKep3l, with(kWorkedExample, changes));
}

// These strings are built at start-up in the order they are defined, so the prompt must stay above
// the dialogue text that uses it.
const std::string kPilePrompt = "tipo de estaca ...(p) de premoldada / (s) de strauss? ";
const std::string kPileRefused = "tipo de estaca: p ou s (minuscula)\n";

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

// Later tests pick lines by index or change a copy, so their numbers depend on this order: 5 is
// the spacing, 7 the diameter, 9 and 11 the bending steel, 12 the vertical stirrups and 15 the
// pile type.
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
  const DesignRun run = run_design();
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_EQ(run.dialogue[0], kDialogueOfTheWorkedExample);
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
  // Its sketch is in the table of every sketch.
}

// Low fck: the section is doubly reinforced; σs equals fyd here, so the
// stirrups stay as they are.
TEST(ThreePileCapInLine, WorkedExampleDoublyReinforced) {
  const DesignRun run = run_design({{"fck", "40"}});
  // Starting from the full report and changing three lines also asserts that the other fourteen,
  // stirrups included, do not react to fck.
  std::vector<std::string> report = kReportOfTheWorkedExample;
  report[9] = "armacao principal(flexao)........ 15  cm2";
  report[11] = "armacao superior(flexao)......... 3  cm2";
  report[16] = "concreto fck= 40 kg/cm2   aco CA  50 a";
  EXPECT_EQ(run.report, report);
  // The top bars are chosen for one fifth of the main steel, 14.63 / 5 = 2.93 cm2, and not for the
  // 2.84 cm2 of compression steel in the report.
  expect_labels(run.sketch, {{14, 45, "arm positiva  5 ferros de 7/8"},
                             {15, 45, "arm negativa  3 ferros de 1/2"},
                             {18, 45, "estr.vert.  1/2 c/ 14 cm"}});
}

// The three-pile cap in line by its own formulas, step by step.
in_line_model::Design three_in_line(const in_line_model::Materials& m, float P, char pile,
                                    in_line_model::StressRanges* ranges = nullptr) {
  using in_line_model::stored;
  using X = in_line_model::X;
  in_line_model::Design d{};
  // A pile that cannot be placed ends the design here, with the later values as they were
  // initialised. On success this call must have set bc, h and L, which the loop reads before
  // anything below writes them.
  if (!in_line_model::place_piles(d, P, pile, 3)) return d;
  // The cap on three pile springs of 30 t/cm, raised until an end pile
  // carries 99 % of the middle one's reaction.
  for (;;) {
    // Products are formed in the wider X and rounded to float just where a value is stored. Moving
    // a stored() or reordering a product can change the last bit, and the comparison with the
    // program is exact. The stiffness depends on h, so each pass computes it afresh.
    d.I = stored(X(d.bc) * (X(d.h) * d.h * d.h) / 12);
    d.EI = stored(200 * X(d.I));
    d.k = stored(3 * X(d.EI) / (X(d.L) * d.L * d.L));
    // The two end reactions and the middle one add up to P, apart from rounding: k + k + (k + 30)
    // = 3k + 30. As k grows, all three approach P / 3.
    d.r1 = stored(X(P) * d.k / (3 * X(d.k) + 30));
    d.r2 = stored(X(P) * (X(d.k) + 30) / (3 * X(d.k) + 30));
    // P cancels out, so the test comes down to k reaching 2970. For 30 cm piles (bc = 60, L = 75),
    // h = 70 gives k = 2439 and goes on; h = 75 gives 3000, with r1 = 33.22 against 0.99 × 33.55 =
    // 33.22, just enough to stop.
    if (!(0.99 * X(d.r2) > d.r1)) break;
    d.h = stored(X(d.h) + 5);
  }
  // The tie force takes an even third of the load, unlike the bending moment below, which uses the
  // end reaction r1. For 100 t with h = L = 75 it is 33.33 t, and the tie needs 10.73 cm2.
  d.T = stored(X(P) / 3 / d.h * d.L);
  d.As_tie = stored(1.4 * X(d.T) / m.fyd);
  d.Md = stored(1.4 * X(d.r1) * d.L);
  d.bending = in_line_model::section_bending(m, d.bc, d.h, 5, d.Md, ranges);
  // A doubly reinforced section passes its own tension steel stress on to the stirrups, so
  // section_bending has to run before Asw is computed.
  d.sigma_w = d.bending.doubly_reinforced ? d.bending.sigma_s : m.fyd;
  // The larger of the two areas governs: in the worked example bending needs 12.33 cm2 against
  // 10.73 for the tie.
  d.As = d.As_tie >= d.bending.As ? d.As_tie : d.bending.As;
  d.main_bars = in_line_model::by_count(d.As, 5);
  d.As_top = stored(X(d.As) / 5);
  d.top_bars = in_line_model::by_count(d.As_top, 3);
  // Vertical stirrups of two bar sections a spacing.
  d.Vd = stored(1.4 * X(d.r1));
  // The factor 100 turns the area per centimetre into one per metre: 46.5 / 70 / 0.87 / 4.348 ×
  // 100 = 17.57 cm2.
  d.Asw = stored(X(d.Vd) / (X(d.h) - 5) / 0.87 / d.sigma_w * 100);
  // 200 is two bar sections times 100 cm. A 1/2 bar of about 1.27 cm2 then gives 200 × 1.27 /
  // 17.57 = 14.5 cm, reported as 14.
  d.vertical_stirrups = in_line_model::by_spacing(d.Asw, 200, 12);
  // Uses r1 without the 1.4 of Vd, and 1000 turns tonnes into kilograms: 33.22 / 70 / 0.87 / 60 ×
  // 1000 = 9.09, the 9 that the report sets against its limit of 15.
  d.tau = stored(X(d.r1) / (X(d.h) - 5) / 0.87 / d.bc * 1000);
  return d;
}

in_line_model::Input worked_example(float fck, float P) { return {fck, 50, "a", 'p', P, 20, 40}; }

pile_caps::InLineDesign program_design(const in_line_model::Input& in) {
  return in_line_model::program_design(pile_caps::kThreeInLine, pile_caps::kKep3lPiles, in);
}

in_line_model::Design model_design(const in_line_model::Input& in) {
  // The column sides are not handed to the model, as none of its formulas use them.
  return three_in_line(in_line_model::materials(in.fck, in.steel_class, in.type), in.P, in.pile);
}

// The model holds the worked examples' quoted values; the program holds
// every value of the model exactly.
TEST(ThreePileCapInLine, DesignValuesOfTheWorkedExamples) {
  // The model is first pinned to quoted figures and the program then held to the model, so an
  // error shared by both would still show up here.
  const auto singly = model_design(worked_example(150, 100));
  EXPECT_EQ(singly.h, 75);  // from 60, past 65 and 70
  EXPECT_EQ(singly.Lc, 210);
  EXPECT_EQ(quoted(singly.r1, 2), "33.22");
  EXPECT_EQ(quoted(singly.As_tie, 2), "10.73");
  EXPECT_EQ(quoted(singly.bending.kmd, 3), "0.111");
  EXPECT_FALSE(singly.bending.doubly_reinforced);
  EXPECT_EQ(quoted(singly.bending.As, 2), "12.33");
  EXPECT_EQ(quoted(singly.Asw, 2), "17.57");
  EXPECT_EQ(quoted(singly.tau, 2), "9.09");

  // Low fck: doubly reinforced, with the tension steel stress fyd again.
  const auto doubly = model_design(worked_example(40, 100));
  // Only fck differs from the first example, and kmd varies inversely with it: 0.111 × 150 / 40 is
  // about 0.415.
  EXPECT_EQ(quoted(doubly.bending.kmd, 3), "0.415");
  EXPECT_TRUE(doubly.bending.doubly_reinforced);
  EXPECT_EQ(quoted(doubly.bending.As, 2), "14.63");
  EXPECT_EQ(quoted(doubly.bending.As_compression, 2), "2.84");
  // Exact equality is intended: the stirrup stress is the same fyd in both designs and nothing
  // else in Asw depends on fck.
  EXPECT_EQ(doubly.Asw, singly.Asw);

  // The largest pre-moulded piles.
  const auto largest = model_design(worked_example(150, 210));
  EXPECT_EQ(largest.phi, 40);
  // With bc = 70 and L = 100, h = 90 gives k = 2551, short of 2970, and h = 95 gives 3001.
  EXPECT_EQ(largest.h, 95);
  EXPECT_EQ(quoted(largest.As, 1), "27.9");
  EXPECT_EQ(largest.main_bars.number, 10);  // 1 1/8

  for (const auto& in : {worked_example(150, 100), worked_example(40, 100), worked_example(150, 210)}) {
    SCOPED_TRACE(in.text());
    in_line_model::expect_same_design(program_design(in), model_design(in));
  }
}

TEST(ThreePileCapInLine, EveryStoredValueAgreesWithTheCapsFormulasOverAGrid) {
  // A default argument is not part of a function's type, so the helper has to supply the ranges
  // argument itself when it calls the model.
  in_line_model::expect_grid_agrees(3, pile_caps::kThreeInLine, pile_caps::kKep3lPiles, three_in_line);
}

TEST(ThreePileCapInLine, PileDiameterAndSpacingAtEveryBoundOfBothTables) {
  struct Case {
    const char* P;
    const char* pile;
    const char* diameter;
    const char* spacing;  // L rounded
  };
  // Each bound belongs to the smaller pile: 60 t is exactly 20 t a pile and keeps the first row,
  // while 60.3 t is 20.1 and moves on. Spacings are 2.5 diameters for p and 3 for s, with halves
  // rounded up: 62.5 becomes 63 and 87.5 becomes 88.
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
    const DesignRun run = run_design({{"P", c.P}, {"estaca", c.pile}});
    ASSERT_EQ(run.report.size(), 17u);
    EXPECT_EQ(run.report[5], std::string("distancia entre estacas..........") + c.spacing + " cm");
    EXPECT_EQ(run.report[7], std::string("diametro da estaca...............") + c.diameter + " cm");
    EXPECT_EQ(run.report[15], *c.pile == 'p' ? "estaca pre moldada" : "estaca tipo strauss");
    expect_labels(run.sketch, {{22, 45, std::string("dia.est=") + c.diameter + " cm"}});
  }
}

TEST(ThreePileCapInLine, ExcessiveLoadPerPileEndsTheProgramAfterTheSpaceBar) {
  struct Case {
    const char* P;
    const char* pile;
    const char* message;
  };
  // The smallest excess tried is 70.1 t a pile for p and 80.1 for s. The wording differs by type:
  // the message for s has no leading dots.
  const Case cases[] = {
      {"210.3", "p", "...carga excessiva para 3 estacas..."},
      {"211", "p", "...carga excessiva para 3 estacas..."},
      {"240.3", "s", "carga excessiva para 3 estacas..."},
      {"241", "s", "carga excessiva para 3 estacas..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("P = ") + c.P);
    // Keys before the space are discarded; nothing after it is read.
    const Answers answers = with(kWorkedExample, {{"P", c.P}, {"estaca", c.pile}});
    // The "x" checks that other keys do not end the wait, and the "1" after the space would reach
    // the menu if the program returned to it.
    const auto run = run_program(testing_support::keys_to_last_answer(kKep3l, answers) + "x \n1\n");
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    // The screen is cleared after the pile-type answer, so the message stands alone on the third
    // screen; a menu after it would make a fourth.
    ASSERT_EQ(screens.size(), 3u) << run.output;
    EXPECT_EQ(lines_of(screens[1]).back(), kPilePrompt + c.pile);
    EXPECT_EQ(screens[2], std::string("\n") + c.message + "\n");
  }
}

// With bc = L = 50, a height of 50 gives k = 2500, below the 2970 at which the end piles carry
// enough, and 55 gives 3328.
TEST(ThreePileCapInLine, HeightLoopOnTwentyCentimetrePilesStopsAtFiftyFive) {
  const DesignRun run = run_design({{"P", "60"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[3], "largura do bloco................. 50  cm");
  EXPECT_EQ(run.report[4], "altura do bloco.................. 55  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 50  cm");
  expect_labels(run.sketch, {{7, 39, " 55 "}, {18, 39, " 50 "}});
}

// L = 62.5 is reported rounded and labelled as it is.
TEST(ThreePileCapInLine, SpacingLabelUnroundedOnTheSketch) {
  const DesignRun run = run_design({{"P", "75"}});
  ASSERT_EQ(run.report.size(), 17u);
  // The length follows from the unrounded spacing: 2 × 62.5 + 25 + 30 = 180, where the reported 63
  // would give 181.
  EXPECT_EQ(run.report[2], "comprimento do bloco............. 180  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 63  cm");
  expect_labels(run.sketch, {{13, 10, " 62.5 "}, {13, 24, " 62.5 "}, {15, 18, " 180 "}});
}

TEST(ThreePileCapInLine, ColumnSidesChangeNothing) {
  const DesignRun reference = run_design();
  // The pairs reach far outside sensible sides, 600 cm being longer than the 210 cm cap, and one
  // is separated by a blank instead of a comma.
  for (const char* sides : {"1,1000", "0.5 0.5", "600,20"}) {
    SCOPED_TRACE(sides);
    const DesignRun run = run_design({{"a,b", sides}});
    EXPECT_EQ(run.report, reference.report);
    EXPECT_EQ(run.sketch, reference.sketch);
  }
}

TEST(ThreePileCapInLine, StirrupSpacingFromTheFirstBarIsReportedAsTwenty) {
  // At 5 t the stirrups need about 1.2 cm2 a metre, which 3/16 bars of some 0.18 cm2 would meet at
  // 29 cm, so the 20 shows the upper limit at work.
  const DesignRun run = run_design({{"P", "5"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[12], "estribos..(ver)...................3/16 c/ 20 cm");
  expect_labels(run.sketch, {{18, 45, "estr.vert.  3/16 c/ 20 cm"}});
}

// Steel class 24 needs about 58 cm² at the top of the pre-moulded table, more
// than five of the largest bar: the count becomes what the area needs.
TEST(ThreePileCapInLine, PastTheLargestBarTheRealCountIsShown) {
  const DesignRun run = run_design({{"aco", "24"}, {"P", "210"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[9], "armacao principal(flexao)........ 58  cm2");
  expect_labels(run.sketch, {{14, 45, "arm positiva  8 ferros de 1 1/4"},
                             {15, 45, "arm negativa  3 ferros de 7/8"}});
  const auto d = program_design({150, 24, "a", 'p', 210, 20, 40});
  // Together these two lines say that the count is the smallest that covers the area: eight bars
  // give 63.4 cm2, seven just 55.4, for about 58 needed.
  EXPECT_GE(d.main_bars.count.stored() * 7.92f, d.As.stored());
  EXPECT_LT((d.main_bars.count.stored() - 1) * 7.92f, d.As.stored());
}

TEST(ThreePileCapInLine, PileTypeAndSteelTypeAreAskedAgain) {
  const DesignRun run = run_design({{"tipo", "A\n150\n50\na"}, {"estaca", "P\nx\np"}});
  // The screen is cleared after every pile-type answer; the line that
  // refuses one stands first on the cleared screen.
  ASSERT_EQ(run.dialogue.size(), 3u);
  // A search is used because the heading comes first on this screen. The load question must follow
  // the second round of material answers directly.
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "50", "A") + testing_support::kSteelTypeRefused +
                                 material_dialogue_transcript("150", "50", "a") + "nome ou numero do bloco? B1\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_TRUE(run.dialogue[0].ends_with(kPilePrompt + "P\n"));
  EXPECT_EQ(run.dialogue[1], kPileRefused + kPilePrompt + "x\n");
  EXPECT_EQ(run.dialogue[2], kPileRefused + kPilePrompt + "p\n");
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(ThreePileCapInLine, EntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  // The fck of 0 is refused only after class and type are entered, so its answer carries 50 and
  // "a" before the new 150. A bad load or side is refused at once and needs just the next try.
  const DesignRun run = run_design({{"fck", "0\n50\na\n150"}, {"P", "0\n\n-100\n100"}, {"a,b", "20,0\n20,40"}});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("0", "50", "a") + "fck deve ser maior que zero\n" +
                                 material_dialogue_transcript("150", "50", "a")),
            std::string::npos)
      << run.dialogue[0];
  // An empty line gets its own message, unlike zero and negative loads, and a bad pair of sides is
  // refused with the name of the side at fault.
  EXPECT_NE(run.dialogue[0].find("carga do pilar (t)0\n" + refused + "carga do pilar (t)\nvalor ausente\n" +
                                 "carga do pilar (t)-100\n" + refused + "carga do pilar (t)100\n" +
                                 "dimensoes do pilar a,b (cm)20,0\nb deve ser maior que zero\n" +
                                 "dimensoes do pilar a,b (cm)20,40\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(ThreePileCapInLine, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  // The largest float is about 3.4e38, so 1e39 reads as a number but cannot be stored. The keys
  // stop at the load because no later question is reached.
  const auto run = run_program(testing_support::keys_through(kKep3l, {{"P", "1e39"}}, "P"));
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em KEP3L");
}

}  // namespace
