// The four-pile cap in line end to end through the headless screen log, and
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

// Runs the in-line cap for four piles in two ways. Full dialogues are typed into the program and
// the logged screens, report rows and sketch labels are compared with expected text. Separately,
// four_in_line recomputes the design from its formulas, and its results are compared with those of
// the program's own design code, first on two loads and then over a grid. The dialogue tests start
// from kWorkedExample and change a few answers, so a change to that example or to the report's row
// order reaches most of them.
const program::Module& kKep4l = *program::module_named("KEP4L");

// The worked example: 160 t on a 20 × 40 column, where the module's example
// has 120 t on 30 × 40.
const Answers kWorkedExample = {{"P", "160"}, {"a", "20"}};

// A design from the menu back to the menu: the worked example but for `changes`.
DesignRun run_design(const Answers& changes = {}) {
  // The qualified name is needed: this wrapper hides the helper of the same name, which also takes
  // the module.
  return testing_support::run_design(kKep4l, with(kWorkedExample, changes));
}

// One blank before the slash, where KEP4's prompt has two. The blank at the end is part of the
// prompt, but the log drops it when nothing is typed after it.
const std::string kPilePrompt = "tipo de estaca ...(p) de premoldada / (s) de strauss? ";
// A refused pile type starts a new screen, so this line opens the next dialogue entry instead of
// following the refused answer.
const std::string kPileRefused = "tipo de estaca: p ou s (minuscula)\n";

// The material questions come first here, while KEP4 asks them after the column sides. The
// constant must stay below kPilePrompt, which it reads while being initialised.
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

// Later tests pick rows by index, from 2 for the length to 15 for the pile type, and expect 17
// rows in all. The reaction row prints the end piles' 39.05 t as 39, although the inner piles
// carry 40.95 t.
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


// An entry with no refused pile type stays on one dialogue screen, hence the size of 1, asserted
// before the first element is read.
TEST(FourPileCapInLine, WorkedExampleDialogueReportAndLabels) {
  const DesignRun run = run_design();
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_EQ(run.dialogue[0], kDialogueOfTheWorkedExample);
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
  // Its sketch is in the table of every sketch.
}

// The four-pile cap in line by its own formulas, step by step.
in_line_model::Design four_in_line(const in_line_model::Materials& m, float P, char pile,
                                   in_line_model::StressRanges* ranges = nullptr) {
  using in_line_model::stored;
  using X = in_line_model::X;
  // Zeroed first, so that a design that stops at the pile table holds no indeterminate values when
  // it is compared.
  in_line_model::Design d{};
  if (!in_line_model::place_piles(d, P, pile, 4)) return d;
  // The cap on four pile springs of 30 t/cm, raised until an end pile
  // carries 95 % of an inner one's reaction.
  for (;;) {
    // Each result goes through stored() before the next formula reads it. Merging steps would skip
    // a rounding and could change the last digits, which the comparison with the program does not
    // forgive.
    d.I = stored(X(d.bc) * (X(d.h) * d.h * d.h) / 12);
    d.EI = stored(200 * X(d.I));
    d.k = stored(3 * X(d.EI) / (X(d.L) * d.L * d.L));
    // r1 is an end pile's reaction and r2 an inner one's. Their numerators add up to half the
    // denominator times P, so two of each carry the whole load: 39.05 + 40.95 = 80 t for P = 160
    // t.
    d.r1 = stored(X(P) * (8 * X(d.k) - 15 * 30) / (16 * 30 + 32 * X(d.k)));
    d.r2 = stored(X(P) * (23 * 30 + 8 * X(d.k)) / (16 * 30 + 32 * X(d.k)));
    // P cancels out: the loop ends once k reaches about 2764, whatever the load. With L = 75 and
    // bc = 60, h = 70 gives k = 2439 and r1 = 38.84 against 0.95·41.16 = 39.10, so the height is
    // raised; h = 75 gives k = 3000 and 39.05 against 38.90, which passes. The break comes before
    // the raise, so h, k and the reactions belong together afterwards.
    if (!(0.95 * X(d.r2) > d.r1)) break;
    d.h = stored(X(d.h) + 5);
  }
  // The tie force of the strut model, from the mean load per pile and not from r1: 160/4/75·150 =
  // 80 t.
  d.T = stored(X(P) / 4 / d.h * (2 * X(d.L)));
  d.As_tie = stored(1.4 * X(d.T) / m.fyd);
  // The bending moment does use the end reaction: 75·39.05·2·1.4 is about 8200 t·cm. The factor
  // 1.4 is already in it, as it is in As_tie.
  d.Md = stored(X(d.L) * d.r1 * 2 * 1.4);
  d.bending = in_line_model::section_bending(m, d.bc, d.h, 5, d.Md, ranges);
  // The stirrups work at the stress the bending design found when the section is doubly
  // reinforced, and at fyd otherwise. It has to be set before Asw divides by it.
  d.sigma_w = d.bending.doubly_reinforced ? d.bending.sigma_s : m.fyd;
  // The larger of the two steels governs, and the top steel, the horizontal stirrups and the bar
  // choices all follow from it. In the worked example bending wins, 33.22 against 25.76 cm².
  d.As = d.As_tie >= d.bending.As ? d.As_tie : d.bending.As;
  d.main_bars = in_line_model::by_count(d.As, 6);
  d.As_top = stored(X(d.As) / 5);
  d.top_bars = in_line_model::by_count(d.As_top, 4);
  // The shear stress takes r1 without the factor 1.4, which enters only in Vd below. The 5 cm
  // comes off the height as in the bending design: 1000·39.05/60/70/0.87 = 10.69 kg/cm².
  d.tau = stored(1000 * X(d.r1) / d.bc / (X(d.h) - 5) / 0.87);
  // Vertical stirrups of four bar sections a spacing; horizontal ones of one,
  // for an eighth of the main steel.
  d.Vd = stored(1.4 * X(d.r1));
  // The factor 100 makes this steel per metre: 54.68/70/0.87/4.348·100 = 20.65 cm². Four 3/8
  // sections of about 0.71 cm² then give 400·0.71/20.65, about 14 cm.
  d.Asw = stored(X(d.Vd) / (X(d.h) - 5) / 0.87 / d.sigma_w * 100);
  d.vertical_stirrups = in_line_model::by_spacing(d.Asw, 400, 12);
  d.horizontal = true;
  d.Ash = stored(X(d.As) / 8);
  d.horizontal_stirrups = in_line_model::by_spacing(d.Ash, 100, 12);
  return d;
}

in_line_model::Input worked_example(float P) { return {150, 50, "a", 'p', P, 20, 40}; }

pile_caps::InLineDesign program_design(const in_line_model::Input& in) {
  return in_line_model::program_design(pile_caps::kFourInLine, pile_caps::kKep4lPiles, in);
}

// The column sides are not passed on, since no formula of this cap reads them.
in_line_model::Design model_design(const in_line_model::Input& in) {
  return four_in_line(in_line_model::materials(in.fck, in.steel_class, in.type), in.P, in.pile);
}

// The model holds the worked examples' quoted values; the program holds
// every value of the model exactly.
TEST(FourPileCapInLine, DesignValuesOfTheWorkedExample) {
  // q = 160/4 = 40 t gives the 30 cm pile. From it follow L = 2.5·30 = 75, bc = 30 + 30 = 60 and
  // Lc = 3·75 + 60 = 285.
  const auto d = model_design(worked_example(160));
  EXPECT_EQ(d.phi, 30);
  EXPECT_EQ(d.L, 75);
  EXPECT_EQ(d.bc, 60);
  EXPECT_EQ(d.h, 75);
  EXPECT_EQ(d.Lc, 285);
  EXPECT_EQ(quoted(d.r1, 2), "39.05");
  EXPECT_EQ(quoted(d.r2, 2), "40.95");
  EXPECT_EQ(quoted(d.T, 2), "80.00");
  EXPECT_EQ(quoted(d.As_tie, 2), "25.76");
  EXPECT_EQ(quoted(d.bending.kmd, 3), "0.260");
  EXPECT_FALSE(d.bending.doubly_reinforced);
  EXPECT_EQ(quoted(d.bending.As, 2), "33.22");
  EXPECT_EQ(d.main_bars.number, 10);  // 1 1/8
  EXPECT_EQ(d.top_bars.number, 6);    // 5/8
  EXPECT_EQ(quoted(d.tau, 2), "10.69");
  EXPECT_EQ(quoted(d.Asw, 2), "20.65");
  EXPECT_EQ(d.vertical_stirrups.number, 4);  // 3/8
  EXPECT_EQ(in_line_model::rounded_text(d.vertical_stirrups.value), " 14");
  EXPECT_EQ(quoted(d.Ash, 2), "4.15");
  EXPECT_EQ(d.horizontal_stirrups.number, 4);
  EXPECT_EQ(in_line_model::rounded_text(d.horizontal_stirrups.value), " 17");
  // At the top of the pre-moulded table the main steel runs past the largest bar.
  EXPECT_EQ(quoted(model_design(worked_example(280)).As, 1), "64.8");

  // The second load covers main steel that needs more bars than the usual limit.
  for (const auto& in : {worked_example(160), worked_example(280)}) {
    SCOPED_TRACE(in.text());
    in_line_model::expect_same_design(program_design(in), model_design(in));
  }
}

TEST(FourPileCapInLine, EveryStoredValueAgreesWithTheCapsFormulasOverAGrid) {
  // Passed as a function, four_in_line loses its default argument, so the grid has to supply the
  // ranges pointer itself.
  in_line_model::expect_grid_agrees(4, pile_caps::kFourInLine, pile_caps::kKep4lPiles, four_in_line);
}

TEST(FourPileCapInLine, PileDiameterAndSpacingAtEveryBoundOfBothTables) {
  struct Case {
    const char* P;
    const char* pile;
    const char* diameter;
    const char* spacing;  // L rounded
  };
  // A load equal to a bound still belongs to the lower row: 80 t is q = 20 and keeps the 20 cm
  // pile, 80.4 t is q = 20.1 and moves on. The spacing is 2.5 diameters for pre-moulded piles and
  // 3 for Strauss piles, so 35 cm gives 87.5, shown as 88.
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
    const DesignRun run = run_design({{"P", c.P}, {"estaca", c.pile}});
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
    // The last character is the pile type and the rest is the load.
    const std::string P = text.substr(0, text.size() - 1), pile = text.substr(text.size() - 1);
    SCOPED_TRACE("P = " + P + ", pile " + pile);
    // Keys before the space are discarded; nothing after it is read.
    const Answers answers = with(kWorkedExample, {{"P", P}, {"estaca", pile}});
    // The x must be ignored and the blank must end the program. If the menu came back, it would
    // read the 1 and log a further screen.
    const auto run = run_program(testing_support::keys_to_last_answer(kKep4l, answers) + "x \n1\n");
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << run.output;
    EXPECT_EQ(lines_of(screens[1]).back(), kPilePrompt + pile);
    EXPECT_EQ(screens[2], "\n...usar estacas Franki...\n");
  }
}

TEST(FourPileCapInLine, HeightLoopOnTwentyCentimetrePilesStopsAtFiftyFive) {
  // With L = 50 and bc = 50, a height of 50 gives k = 2500, still too flexible, and 55 gives
  // 3327.5, which ends the loop.
  const DesignRun run = run_design({{"P", "80"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[3], "largura do bloco................. 50  cm");
  EXPECT_EQ(run.report[4], "altura do bloco.................. 55  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 50  cm");
  expect_labels(run.sketch, {{7, 39, " 55 "}, {18, 39, " 50 "}});
}

// L = 62.5 and Lc = 242.5 are reported rounded and labelled as they are.
TEST(FourPileCapInLine, SpacingAndLengthLabelsUnroundedOnTheSketch) {
  const DesignRun run = run_design({{"P", "100"}});
  ASSERT_EQ(run.report.size(), 17u);
  // Both values end in exactly one half and go up, 242.5 to 243 and 62.5 to 63. Rounding halves to
  // even would give 242 and 62.
  EXPECT_EQ(run.report[2], "comprimento do bloco............. 243  cm");
  EXPECT_EQ(run.report[5], "distancia entre estacas.......... 63  cm");
  expect_labels(run.sketch, {{13, 8, " 62.5 "}, {13, 17, " 62.5 "}, {13, 27, " 62.5 "}, {15, 18, " 242.5 "}});
}

TEST(FourPileCapInLine, ColumnSidesChangeNothing) {
  const DesignRun reference = run_design();
  // The sides may be separated by a comma or a blank, and no size is refused as too small for the
  // load, as it can be in KEP4.
  for (const char* sides : {"1,1000", "0.5 0.5", "600,20"}) {
    SCOPED_TRACE(sides);
    const DesignRun run = run_design({{"a,b", sides}});
    EXPECT_EQ(run.report, reference.report);
    EXPECT_EQ(run.sketch, reference.sketch);
  }
}

TEST(FourPileCapInLine, StirrupSpacingsFromTheFirstBarAreReportedAsTwenty) {
  // The load asks for so little steel that the computed spacing is far wider: Asw is about 0.91
  // cm², for which four 3/16 sections would do every 78 cm. The result is held at 20.
  const DesignRun run = run_design({{"P", "5"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[12], "estribos..(vert.de 2 tramos).....3/16 c/ 20 cm");
  EXPECT_EQ(run.report[13], "estribos..(hor. 1 tramo)........ 3/16 c/ 20 cm");
  expect_labels(run.sketch, {{17, 45, "estr.horiz. (1 tramo) 3/16 c/  20 cm"},
                             {18, 45, "estr.vert.(2 tramos)  3/16 c/ 20 cm"}});
}

TEST(FourPileCapInLine, PastTheLargestBarTheRealCountIsShown) {
  // 64.8 cm² needs 9 of the largest bar, not 6.
  const DesignRun run = run_design({{"P", "280"}});
  ASSERT_EQ(run.report.size(), 17u);
  EXPECT_EQ(run.report[9], "armacao principal(flexao)........ 65  cm2");
  expect_labels(run.sketch, {{14, 45, "arm positiva  9 ferros de 1 1/4"},
                             {15, 45, "arm negativa  4 ferros de 7/8"}});

  // Steel class 5: every selection runs past the largest bar. The horizontal
  // stirrup label no longer fits on its row, and its last piece goes to the
  // start of the next one before the vertical stirrup label is written there.
  const DesignRun weak = run_design({{"aco", "5"}, {"P", "280"}});
  // A tenth of the steel class needs ten times the steel, 648 cm² instead of 64.8, and about 7.9
  // cm² a bar makes that 82 bars. On row 17 the 36 characters from column 45 end at column 80,
  // which leaves no room for the unit.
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
  const DesignRun run = run_design({{"tipo", "b \n150\n50\na"}, {"estaca", "S\n\np"}});
  // Two refused pile types, the capital S and the empty line, make three screens. The refused
  // steel type adds none, because its questions are repeated on the same screen.
  ASSERT_EQ(run.dialogue.size(), 3u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "50", "b") + testing_support::kSteelTypeRefused +
                                 material_dialogue_transcript("150", "50", "a") + "nome ou numero do bloco? B1\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_TRUE(run.dialogue[0].ends_with(kPilePrompt + "S\n"));
  EXPECT_EQ(run.dialogue[1], kPileRefused + "tipo de estaca ...(p) de premoldada / (s) de strauss?\n");  // an empty answer
  EXPECT_EQ(run.dialogue[2], kPileRefused + kPilePrompt + "p\n");
  // The same report as without the repeats shows that refused answers leave nothing behind.
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(FourPileCapInLine, EntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  // The negative steel class is refused only after the steel type has been answered, and the
  // questions start again at fck. That is why a second 150 follows the a.
  const DesignRun run =
      run_design({{"fck", "150\n-50\na\n150"}, {"P", "-160\nx\n160"}, {"a,b", "-20,40\n20\n20,40"}});
  ASSERT_EQ(run.dialogue.size(), 1u);
  EXPECT_NE(run.dialogue[0].find(material_dialogue_transcript("150", "-50", "a") + "aco deve ser maior que zero\n" +
                                 material_dialogue_transcript("150", "50", "a")),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_NE(run.dialogue[0].find("carga do pilar (t)-160\n" + refused + "carga do pilar (t)x\n" +
                                 "nao e um numero: x\n" + "carga do pilar (t)160\n" +
                                 "dimensoes do pilar a,b (cm)-20,40\na deve ser maior que zero\n" +
                                 "dimensoes do pilar a,b (cm)20\nvalor ausente\n" +
                                 "dimensoes do pilar a,b (cm)20,40\n"),
            std::string::npos)
      << run.dialogue[0];
  EXPECT_EQ(run.report, kReportOfTheWorkedExample);
}

TEST(FourPileCapInLine, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  // 1e39 is a valid number but above the float maximum of about 3.4e38, so it fails when stored
  // and not when read. The keys stop at the load because no later question is reached.
  const auto run = run_program(testing_support::keys_through(kKep4l, {{"P", "1e39"}}, "P"));
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  // Guards the index below, which would wrap round on a log of fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em KEP4L");
}

}  // namespace
