// The two-pile cap end to end through the headless screen log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue_runs.h"
#include "test_support.h"

using testing_support::Answers;
using testing_support::cells;
using testing_support::DesignRun;
using testing_support::expect_labels;
using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

// The lookup's result is dereferenced at once, while the file's constants are being initialised,
// so the name must be one that module_named knows. Tests that finish a design go through
// run_design below. The overload and overflow tests end before any report, so they build their
// keys from this module and call run_program themselves.
const program::Module& kKep2 = *program::module_named("KEP2");

// A design from the menu back to the menu, the answers the example's but for
// `changes`: its dialogue, with all it asks again, stays on one screen.
DesignRun run_design(const Answers& changes = {}, const std::string& after_dialogue = "") {
  // The call is qualified because the shared helper has the same name as this wrapper, which hides
  // it; that is also why it is absent from the using declarations above.
  DesignRun run = testing_support::run_design(kKep2, changes, after_dialogue);
  // This has to be EXPECT: a gtest ASSERT returns without a value and does not compile in a
  // function that returns a DesignRun. A wrong screen count is recorded as a failure and the run
  // still goes back to the test.
  EXPECT_EQ(run.dialogue.size(), 1u);
  // Resizing also covers an empty dialogue: it gains one blank screen, so dialogue[0] in the tests
  // stays a valid access and the comparison fails instead of crashing.
  run.dialogue.resize(1);  // so that a test compares its one screen
  return run;
}

// The answers stand directly after their prompts, as the screen echoes them, hence "(t)50" without
// a space. The two address macros must expand to string literals, since they are joined to their
// neighbours by adjacency and not by +.
const std::string kDialogueB1 =
    "bloco s/ 2 estacas\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "nome ou numero do bloco? B1\n"
    "\n"
    "fornecer as caracteristicas do concreto e aco a seguir\n"
    "\n" +
    testing_support::material_dialogue_transcript("150", "50", "a") +
    "\n"
    "fornecer parametros a seguir solicitados para dimensionamento\n"
    "\n"
    "carga do pilar (t)50\n"
    "dimensoes do pilar a,b (cm)20,40\n"
    "tipo de estaca ...(p) premoldada / (s) strauss? p\n";

// The figures are rounded for print: 50 t on two piles is 25 t each, which takes φ = 25; the
// spacing 2.5·25 = 62.5 prints as 63 and the length is 25 + 63 + 30 = 118. The 0.8 rad strut
// prints as 46 degrees. The tension of 17 is above its printed limit of 15 and the report still
// comes out whole. Later tests pick lines by their index in this order, such as 4 for the height
// and 9 for the inclination.
const std::vector<std::string> kReportB1 = {
    "bloco............................ B1",
    "carga............................ 50  t",
    "comprimento do bloco............. 118  cm",
    "largura do bloco................. 55  cm",
    "altura do bloco.................. 42  cm",
    "distancia entre estacas.......... 63  cm",
    "tensao na biela pilar............ 121  kg/cm2",
    "tensao na biela estaca........... 99  kg/cm2",
    "tensao tracao no bloco........... 17  limite 15 kg/cm2",
    "inclinacao das bielas............ 46  graus",
    "puncao no bloco.................. 11  limite 15 kg/cm2",
    "diametro da estaca............... 25  cm",
    "armacao principal(biela)......... 9  cm2",
    "armacao principal(flexao)........ 8  cm2",
    "armacao superior(biela).......... 2  cm2",
    "armacao superior (flexao)........ 0  cm2",
    "estribos..........................1/2 c/  15 cm",
    "estaca pre moldada",
    "fck= 150  kg/cm2   aco CA  50 a",
};


TEST(TwoPileCap, WorkedExampleB1) {
  const auto run = run_design();
  EXPECT_EQ(run.dialogue[0], kDialogueB1);
  EXPECT_EQ(run.report, kReportB1);
  // Its sketch is in the table of every sketch.
  EXPECT_EQ(run.exit_status, 0);
}

// The load per pile is P/2, so a step of 1 t in P moves q by 0.5 t, enough to cross a bound. A
// bound belongs to the smaller pile: P = 60 gives q = 30 and keeps φ = 25, while P = 61 gives q =
// 30.5 and takes φ = 30. The 60 × 60 column is wide enough that even 160 t leaves the strut stress
// well below fck, so no case stops at the column prompt.
TEST(TwoPileCap, PileDiameterAndSpacingFromTheLoadPerPile) {
  struct Case {
    const char* P;
    const char* pile;
    const char* length;    // φ + L + 30
    const char* spacing;   // L, 2.5·φ or 3·φ
    const char* diameter;  // φ
    const char* pile_text;
  };
  // The blanks around each number are part of the expected text, because the report and the sketch
  // are compared with these strings joined in as they are.
  const Case cases[] = {
      {"40", "p", " 100 ", " 50 ", " 20 ", "estaca pre moldada"},     // q = 20
      {"41", "p", " 118 ", " 63 ", " 25 ", "estaca pre moldada"},     // q just above 20
      {"60", "p", " 118 ", " 63 ", " 25 ", "estaca pre moldada"},     // q = 30
      {"61", "p", " 135 ", " 75 ", " 30 ", "estaca pre moldada"},     // q just above 30
      {"90", "p", " 135 ", " 75 ", " 30 ", "estaca pre moldada"},     // q = 45
      {"91", "p", " 153 ", " 88 ", " 35 ", "estaca pre moldada"},     // q just above 45
      {"110", "p", " 153 ", " 88 ", " 35 ", "estaca pre moldada"},    // q = 55
      {"111", "p", " 170 ", " 100 ", " 40 ", "estaca pre moldada"},   // q just above 55
      {"140", "p", " 170 ", " 100 ", " 40 ", "estaca pre moldada"},   // q = 70
      {"40", "s", " 130 ", " 75 ", " 25 ", "estaca tipo strauss"},    // q = 20
      {"41", "s", " 158 ", " 96 ", " 32 ", "estaca tipo strauss"},    // q just above 20
      {"60", "s", " 158 ", " 96 ", " 32 ", "estaca tipo strauss"},    // q = 30
      {"61", "s", " 190 ", " 120 ", " 40 ", "estaca tipo strauss"},   // q just above 30
      {"80", "s", " 190 ", " 120 ", " 40 ", "estaca tipo strauss"},   // q = 40
      {"81", "s", " 210 ", " 135 ", " 45 ", "estaca tipo strauss"},   // q just above 40
      {"120", "s", " 210 ", " 135 ", " 45 ", "estaca tipo strauss"},  // q = 60
      {"121", "s", " 250 ", " 165 ", " 55 ", "estaca tipo strauss"},  // q just above 60
      {"160", "s", " 250 ", " 165 ", " 55 ", "estaca tipo strauss"},  // q = 80
  };
  for (const auto& c : cases) {
    const auto run = run_design({{"P", c.P}, {"a", "60"}, {"b", "60"}, {"estaca", c.pile}});
    // An ASSERT, since the indices below reach 17 and would run past the end of a shorter report.
    ASSERT_EQ(run.report.size(), 19u) << c.P << c.pile;
    EXPECT_EQ(run.report[2], std::string("comprimento do bloco.............") + c.length + " cm");
    EXPECT_EQ(run.report[5], std::string("distancia entre estacas..........") + c.spacing + " cm");
    EXPECT_EQ(run.report[11], std::string("diametro da estaca...............") + c.diameter + " cm");
    EXPECT_EQ(run.report[17], c.pile_text);
    expect_labels(run.sketch, {{3, 50, std::string("dia.estaca") + c.diameter + " cm"},
                               {13, 50, std::string("E=") + c.spacing}});
  }
}

TEST(TwoPileCap, ExcessiveLoadPerPileEndsTheProgramAfterTheSpaceBar) {
  for (const char* pile : {"p", "s"}) {
    // q = 70.5 exceeds the pre-moulded table and q = 80.5 the Strauss table.
    const std::string P = *pile == 'p' ? "141" : "161";
    // Keys before the space are discarded; nothing after it is read.
    const auto run = run_program(
        testing_support::keys_to_last_answer(kKep2, {{"P", P}, {"a", "60"}, {"b", "60"}, {"estaca", pile}}) +
        "x \n1\n");
    // An overload is an ordinary end of the program, with status 0, unlike the overflow fault in
    // the last test.
    EXPECT_EQ(run.exit_status, 0) << pile;
    const auto screens = screens_of(run.output);
    // Exactly two screens also shows that the "1" typed after the space opened nothing further.
    ASSERT_EQ(screens.size(), 2u) << run.output;
    const auto lines = lines_of(screens[1]);
    // The size is unsigned, so with fewer than three lines the subtraction below would wrap to a
    // huge index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], std::string("tipo de estaca ...(p) premoldada / (s) strauss? ") + pile);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "...carga excessiva para 2 estacas...");
  }
}

// One answer with line breaks in it feeds the same prompt several times: P, S and x are refused
// and p is taken.
TEST(TwoPileCap, PileTypeIsAskedAgainUntilLowerCasePOrS) {
  const auto run = run_design({{"estaca", "P\nS\nx\np"}});
  const auto lines = lines_of(run.dialogue[0]);
  // Seven lines are three refusals of two lines each, the prompt and its message, and then the
  // accepted prompt.
  const std::vector<std::string> tail(lines.end() - 7, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "tipo de estaca ...(p) premoldada / (s) strauss? P",
                      "tipo de estaca: p ou s (minuscula)",
                      "tipo de estaca ...(p) premoldada / (s) strauss? S",
                      "tipo de estaca: p ou s (minuscula)",
                      "tipo de estaca ...(p) premoldada / (s) strauss? x",
                      "tipo de estaca: p ou s (minuscula)",
                      "tipo de estaca ...(p) premoldada / (s) strauss? p",
                  }));
  // The report equals the example's, so the refused answers leave nothing behind in the design.
  EXPECT_EQ(run.report, kReportB1);
}

// A refused steel type sends the dialogue back to the start of the material questions, not just to
// the last one, so the replacement keys repeat fck and the class before the new type.
TEST(TwoPileCap, SteelTypeIsAskedAgainUntilLowerCaseAOrB) {
  const auto run = run_design({{"tipo", "A\n150\n50\na"}});
  const auto lines = lines_of(run.dialogue[0]);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "forneca o tipo de aco"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "aco mole (A) ou aco duro (B)? A"), 1);
  const auto refused = std::find(lines.begin(), lines.end(), "aco mole (A) ou aco duro (B)? A");
  // Makes sure a line follows the refused answer before refused[1] reads it.
  ASSERT_LT(refused + 1, lines.end());
  EXPECT_EQ(refused[1], "tipo de aco: a ou b (minuscula)");
  EXPECT_EQ(run.report, kReportB1);
}

// Steel areas and bars, where the bending design or the tie governs.
TEST(TwoPileCap, GoverningSteelAndBars) {
  struct Case {
    const char* what;
    Answers design;
    std::array<const char*, 4> areas;  // report lines 13 to 16: tie, flexure, top tie, top flexure
    std::array<const char*, 2> bars;   // sketch rows 14 and 15
  };
  // The report rounds to whole cm², so in the first case tie and flexure both print 18, and 4 at
  // the top; the sketch's 18.04 and 4.35 carry the area that governed. In the second the top bars
  // follow flexure, 14 against 4, and the main bars the tie, 18 against 16.
  const Case cases[] = {
      {"low fck, doubly reinforced: flexure governs top and main steel",
       {{"fck", "60"}, {"P", "100"}, {"a", "100"}, {"b", "100"}},
       {" 18 ", " 18 ", " 4 ", " 4 "},
       {"as= 4.35 cm2   5  fo.de 1/2", "ai= 18.04 cm2   7  fo.de 3/4"}},
      {"cold-worked steel, doubly reinforced: flexure governs the top steel only",
       {{"fck", "20"}, {"tipo", "b"}, {"P", "100"}, {"a", "100"}, {"b", "100"}},
       {" 18 ", " 16 ", " 4 ", " 14 "},
       {"as= 14.1 cm2   5  fo.de 3/4", "ai= 17.98 cm2   7  fo.de 3/4"}},
      {"tiny steel class: even bar 11 is short, the counts it needs are shown",
       {{"aco", "1"}, {"P", "160"}, {"a", "60"}, {"b", "60"}, {"estaca", "s"}},
       {" 1439 ", " 1283 ", " 288 ", " 0 "},
       {"as= 287.71 cm2   37  fo.de 1 1/4", "ai= 1438.56 cm2   182  fo.de 1 1/4"}},
  };
  for (const auto& c : cases) {
    const auto run = run_design(c.design);
    ASSERT_EQ(run.report.size(), 19u) << c.what;
    EXPECT_EQ(run.report[12], std::string("armacao principal(biela).........") + c.areas[0] + " cm2") << c.what;
    EXPECT_EQ(run.report[13], std::string("armacao principal(flexao)........") + c.areas[1] + " cm2") << c.what;
    EXPECT_EQ(run.report[14], std::string("armacao superior(biela)..........") + c.areas[2] + " cm2") << c.what;
    EXPECT_EQ(run.report[15], std::string("armacao superior (flexao)........") + c.areas[3] + " cm2") << c.what;
    // The expected text is padded to the full 41 cells, columns 40 to 80, so stray characters
    // after the label fail too. A label must not exceed 41 characters, or the padding length would
    // wrap.
    EXPECT_EQ(cells(run.sketch, 14, 40, 41), c.bars[0] + std::string(41 - strlen(c.bars[0]), ' ')) << c.what;
    EXPECT_EQ(cells(run.sketch, 15, 40, 41), c.bars[1] + std::string(41 - strlen(c.bars[1]), ' ')) << c.what;
  }
}

TEST(TwoPileCap, StrutInclinationIsRaisedUntilTheColumnStressIsWithinFck) {
  // At 0.8 rad the strut stress at a 20 × 30 column is about 162 kg/cm².
  const auto run = run_design({{"a", "20"}, {"b", "30"}});
  ASSERT_EQ(run.report.size(), 19u);
  EXPECT_EQ(run.report[4], "altura do bloco.................. 45  cm");
  EXPECT_EQ(run.report[6], "tensao na biela pilar............ 149  kg/cm2");
  EXPECT_EQ(run.report[9], "inclinacao das bielas............ 48  graus");
  expect_labels(run.sketch, {{11, 50, "H= 45 "}, {15, 40, "ai= 8.22 cm2   7  fo.de 1/2"}});
}

// At the steepest strut the squared sine is about 0.672, so 20 × 20 gives 125/0.672 = 186 kg/cm²,
// 15 × 25 gives 198 and 20 × 25 gives 149. The new sides are asked for after the pile type, so
// they are passed as keys that follow the regular answers.
TEST(TwoPileCap, ColumnPromptUntilTheSidesSufficeAtTheSteepestStrut) {
  // 20 × 20 and 15 × 25 are too small even at 55 degrees; 20 × 25 suffices
  // there, and the strut keeps that inclination.
  const auto run = run_design({{"a", "20"}, {"b", "20"}}, "15,25\n20,25\n");
  const auto lines = lines_of(run.dialogue[0]);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "dimensoes do pilar a,b (cm)20,20",
                      "tipo de estaca ...(p) premoldada / (s) strauss? p",
                      "secao do pilar insuficiente  entre com dimensoes (a , b)? 15,25",
                      "secao do pilar insuficiente  entre com dimensoes (a , b)? 20,25",
                  }));
  ASSERT_EQ(run.report.size(), 19u);
  EXPECT_EQ(run.report[4], "altura do bloco.................. 55  cm");
  EXPECT_EQ(run.report[6], "tensao na biela pilar............ 149  kg/cm2");
  EXPECT_EQ(run.report[9], "inclinacao das bielas............ 55  graus");
  // The sketch has to show the sides finally accepted, not the 20 × 20 first answered.
  expect_labels(run.sketch, {{2, 50, "pilar 20  x  25  carga  50  t"}});
}

// The answer 1e39 is beyond the largest float, about 3.4e38. The keys stop at P because the fault
// ends the run there, with status 1 and no further question.
TEST(TwoPileCap, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  const auto run = run_program(testing_support::keys_through(kKep2, {{"P", "1e39"}}, "P"));
  EXPECT_EQ(run.exit_status, 1);
  const auto lines = lines_of(run.output);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em KEP2");
}

}  // namespace
