// The square footing end to end through the headless screen log: dialogue
// below the menu, sketch and results, the closing question, further footings
// with the same materials, the footing smaller than its column.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogue_runs.h"
#include "footings/tivnel.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::Answers;
using testing_support::DesignRun;
using testing_support::expect_labels;
using testing_support::Label;
using testing_support::lines_of;
using testing_support::material_dialogue_transcript;
using testing_support::run_program;
using testing_support::screens_of;
using testing_support::with;

namespace {

const program::Module& kTivnel = *program::module_named("TIVNEL");

// The footing S1: 40 t on 15 t/m² under a 20 × 40 column, where the module's
// example has 50 t on 30 t/m² under 20 × 20.
const Answers kS1 = {{"sadm", "15"}, {"N", "40"}, {"b", "40"}};

// The module's item, each footing's answers (S1 but for its changes), a space for
// the wait after its sketch and the answer to "outra sapata (s/n)": "s"
// between the footings, `closing` after the last; then the end at the menu.
std::string session(const std::vector<Answers>& footings, const std::string& closing = "n") {
  std::string keys = testing_support::keys_to_last_answer(kTivnel, with(kS1, footings.front()));
  for (std::size_t i = 1; i < footings.size(); ++i) {
    keys += " s\n" + testing_support::keys_answering(kTivnel, program::further_questions_of(kTivnel),
                                                     with(kS1, footings[i]));
  }
  return keys + " " + closing + "\n" + program::end_keys();
}

std::string footing_dialogue(const Answers& changes) {
  const Answers f = with(kS1, changes);
  const auto answer = [&](const char* column) { return testing_support::answer_of(kTivnel, f, column); };
  return "nome da sapata? " + answer("nome") + "\n" "taxa adm.do solo (t/m2)? " + answer("sadm") + "\n"
         "carga N (t)? " + answer("N") + "\n" "dimensao da coluna  a , b  (cm)? " + answer("a") + "," + answer("b") +
         "\n";
}

const std::string kHeading =
    "sapata quadrada\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n";

// The results of the worked example: steel class 50, fck 150, 15 t/m², 40 t,
// a 20 × 40 column. N' = 42 t, A = 2.8 m², l = 1.67 m, d = 0.3969 m, h = 49 cm,
// e = 9 cm raised to 10; As1 = 7.156 cm² above its minimum 5.567, As2 = 6.182
// above 6.162; bar 3/8 would space at 9.92 cm for As,b, so 1/2 at 17.7 cm;
// 3/8 at 11.5 cm for As,a; τ = 33.46 t/m²; adm. (150/25)·10.
const std::vector<Label> kResultsS1 = {
    {1, 1, "aco CA 50 a  fck= 150  kg/cm2"},
    {1, 60, "sapata S1"},
    {2, 60, "l= 1.67 m"},
    {3, 60, "h= 49  cm"},
    {4, 60, "d= 10  cm"},
    {5, 60, "a= 20 b= 40 cm"},
    {10, 60, "SF // b= 7.15  cm2/m"},
    {12, 60, "SF // a= 6.18  cm2/m"},
    {15, 60, "arm // b 1/2c/ 18"},
    {17, 60, "arm // a 3/8c/ 11"},
    {20, 60, "puncao 33  t/m2"},
    {21, 60, "adm. 60  t/m2"},
    {22, 60, "taxa= 15  t/m2"},
    {23, 60, "carga= 40  t"},
};

// The log of a session whose last footing is designed: the dialogue (below
// the menu), the sketch, the closing question and the last menu.
DesignRun run(const std::string& keys) { return testing_support::run_design_keys(kTivnel, keys); }

TEST(SquareFooting, WorkedExample) {
  const DesignRun r = run(session({{}}));
  ASSERT_EQ(r.screens.size(), 4u);
  EXPECT_EQ(r.screens[0], testing_support::kMenuScreen + kTivnel.choice + "\n\n\n" + kHeading +
                              material_dialogue_transcript("150", "50", "a") + footing_dialogue({}));
  expect_labels(r.screens[1], kResultsS1);
  EXPECT_EQ(r.screens[2], "outra sapata (s/n)? n\n");
  EXPECT_EQ(r.screens[3], testing_support::kMenuScreen + program::end_keys());
  EXPECT_EQ(r.exit_status, 0);
}

TEST(SquareFooting, ResultsAcrossTheRules) {
  struct Case {
    const char* what;
    Answers footing;
    std::vector<Label> results;
  };
  const Case cases[] = {
      // A = 1.05·1.2593/1 = 1.32227 m², √A = 1.1499 m.
      {"the side is cut down to whole centimetres",
       {{"sadm", "1"}, {"N", "1.2593"}},
       {{2, 60, "l= 1.14 m"}}},
      {"a square column gives the same steel both ways",
       {{"a", "30"}, {"b", "30"}},
       {{5, 60, "a= 30 b= 30 cm"},
        {10, 60, "SF // b= 7.15  cm2/m"},
        {12, 60, "SF // a= 7.15  cm2/m"},
        {15, 60, "arm // b 1/2c/ 18"},
        {17, 60, "arm // a 1/2c/ 18"}}},
      // l = 2.89 m, d = 0.7263 m: As1 = 7.16 cm² is below 0.15 % of the
      // trapezoid, 15·(0.2 + 2.89)/2·0.7263 = 16.83 cm²; h = 82 cm, e = 16 cm.
      {"the minimum steel governs and the edge is above its minimum",
       {{"sadm", "5"}},
       {{2, 60, "l= 2.89 m"},
        {3, 60, "h= 82  cm"},
        {4, 60, "d= 16  cm"},
        {10, 60, "SF // b= 16.83  cm2/m"},
        {15, 60, "arm // b 5/8c/ 12"}}},
      {"a small area takes the first bar at the largest spacing",
       {{"N", "1"}, {"a", "20"}, {"b", "20"}},
       {{2, 60, "l= .26 m"}, {15, 60, "arm // b 3/16c/ 20"}, {17, 60, "arm // a 3/16c/ 20"}}},
      // Steel class 4: 89.44 and 77.27 cm², more than bar 11 carries at 10 cm.
      {"past the last bar: bar 11 at the spacing it needs; any type letter is printed",
       {{"aco", "4"}, {"tipo", "x"}},
       {{1, 1, "aco CA 4 x  fck= 150  kg/cm2"},
        {10, 60, "SF // b= 89.44  cm2/m"},
        {12, 60, "SF // a= 77.27  cm2/m"},
        {15, 60, "arm // b 1 1/4c/ 9"},
        {17, 60, "arm // a 1 1/4c/ 10"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignRun r = run(session({c.footing}));
    ASSERT_EQ(r.screens.size(), 4u);
    expect_labels(r.screens[1], c.results);
    EXPECT_EQ(r.exit_status, 0);
  }
}

TEST(SquareFooting, OnlyALowerCaseSStartsAnotherFootingWithTheSameMaterials) {
  const Answers s2 = {{"nome", "S2"}, {"sadm", "5"}};
  const DesignRun again = run(session({{}, s2}));
  ASSERT_EQ(again.screens.size(), 6u);
  // The second dialogue follows the question on the cleared screen, without
  // the material dialogue.
  EXPECT_EQ(again.screens[2], "outra sapata (s/n)? s\n" + footing_dialogue(s2));
  expect_labels(again.screens[3], {{1, 1, "aco CA 50 a  fck= 150  kg/cm2"},
                                   {1, 60, "sapata S2"},
                                   {2, 60, "l= 2.89 m"},
                                   {22, 60, "taxa= 5  t/m2"}});
  EXPECT_EQ(again.screens[4], "outra sapata (s/n)? n\n");

  // " s " reads as "s " (leading blanks skipped); the log drops its trailing blank.
  for (const std::string answer : {"S", "sim", " s "}) {
    SCOPED_TRACE(answer);
    const DesignRun r = run(session({{}}, answer));
    ASSERT_EQ(r.screens.size(), 4u);
    EXPECT_EQ(r.screens[2], "outra sapata (s/n)? " + answer.substr(0, answer.find_last_not_of(' ') + 1) + "\n");
    EXPECT_EQ(lines_of(r.screens[3]).front(), "KEP.........demonstracao de programas para fundacoes");
  }
}

TEST(SquareFooting, NameLongerThanFourteenCharactersGoesToRowTwo) {
  const std::string fits(14, 'n'), too_long(15, 'n');
  const DesignRun short_name = run(session({{{"nome", fits}}}));
  ASSERT_EQ(short_name.screens.size(), 4u);
  expect_labels(short_name.screens[1], {{1, 60, "sapata " + fits}, {2, 1, std::string(14, ' ')}});

  const DesignRun long_name = run(session({{{"nome", too_long}}}));
  ASSERT_EQ(long_name.screens.size(), 4u);
  expect_labels(long_name.screens[1], {{1, 60, "sapata        "}, {2, 1, too_long + " "}, {2, 60, "l= 1.67 m"}});
}

// A side at or below the smaller column side leaves no useful height: the
// message, the space bar, and the closing question as after a design.
TEST(SquareFooting, FootingSmallerThanTheColumn) {
  const std::string message = "sapata menor que o pilar: verifique os dados\n";
  // l = 1.67 m; a 167 cm column makes the useful height exactly 0.
  for (const auto& [a, b] : {std::pair{"200", "200"}, {"167", "300"}, {"300", "167"}}) {
    SCOPED_TRACE(std::string(a) + " x " + b);
    const Answers big = {{"a", a}, {"b", b}};
    const DesignRun r = run(session({big, {{"nome", "S2"}}}));
    ASSERT_EQ(r.screens.size(), 5u);
    EXPECT_TRUE(r.screens[0].ends_with(footing_dialogue(big) + message));
    EXPECT_EQ(r.screens[1], "outra sapata (s/n)? s\n" + footing_dialogue({{"nome", "S2"}}));
    expect_labels(r.screens[2], {{1, 60, "sapata S2"}, {2, 60, "l= 1.67 m"}});
    EXPECT_EQ(r.exit_status, 0);
  }
  // One centimetre of overhang still designs.
  const DesignRun r = run(session({{{"a", "166"}, {"b", "166"}}}));
  ASSERT_EQ(r.screens.size(), 4u);
  expect_labels(r.screens[1], {{2, 60, "l= 1.67 m"}, {3, 60, "h= 10  cm"}, {4, 60, "d= 10  cm"}});
}

TEST(SquareFooting, EntriesAtOrBelowZeroAreAskedAgain) {
  const std::string refused = "valor deve ser maior que zero\n";
  struct Case {
    const char* what;
    Answers footing;
    std::string shown;  // what the log shows of the answers
  };
  const Case cases[] = {
      {"soil pressure", {{"sadm", "0\n15"}},
       "taxa adm.do solo (t/m2)? 0\n" + refused + "taxa adm.do solo (t/m2)? 15\n"},
      {"load", {{"N", "-40\n\n40"}},
       "carga N (t)? -40\n" + refused + "carga N (t)?\nvalor ausente\n" + "carga N (t)? 40\n"},
      {"one column side repeats both", {{"a,b", "20,-40\n20,40"}},
       "dimensao da coluna  a , b  (cm)? 20,-40\nb deve ser maior que zero\n"
           "dimensao da coluna  a , b  (cm)? 20,40\n"},
      {"a section written as its sides", {{"a,b", "20x40\n20,40"}},
       "dimensao da coluna  a , b  (cm)? 20x40\nnao e um numero: 20x40\n"
           "dimensao da coluna  a , b  (cm)? 20,40\n"},
      {"fck, with a type letter that is kept anyway", {{"fck", "0\n50\nx\n150"}},
       material_dialogue_transcript("0", "50", "x") + "fck deve ser maior que zero\n" +
           material_dialogue_transcript("150", "50", "a")},
      {"steel class", {{"fck", "150\n-50\na\n150"}},
       material_dialogue_transcript("150", "-50", "a") + "aco deve ser maior que zero\n" +
           material_dialogue_transcript("150", "50", "a")},
      {"steel class written with its name", {{"fck", "150\nCA-50\na\n150"}},
       material_dialogue_transcript("150", "CA-50", "a") + "nao e um numero: CA-50\n" +
           material_dialogue_transcript("150", "50", "a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = run_program(session({c.footing}));
    EXPECT_NE(result.output.find(c.shown), std::string::npos) << result.output;
    const auto screens = screens_of(result.output);
    ASSERT_EQ(screens.size(), 4u);
    expect_labels(screens[1], kResultsS1);
  }
}

TEST(SquareFooting, LoadTooLargeToStoreStopsWithTheOverflowFault) {
  // 1.05·N is beyond the single range.
  const auto result = run_program(testing_support::keys_to_last_answer(kTivnel, with(kS1, {{"N", "3.3e38"}})));
  EXPECT_EQ(result.exit_status, 1);
  const auto lines = lines_of(result.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "dimensao da coluna  a , b  (cm)? 20,40");
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2], "Error 6 em TIVNEL");
}

// The design function on its own: the stored figures of the worked example.
TEST(SquareFootingDesign, WorkedExampleFigures) {
  footings::TivnelAnswers answers;
  answers.materials.fck = 150;
  answers.materials.steel_class = 50;
  answers.materials.steel_type = "a";
  design_basis::derive_constants(answers.materials, design_basis::WorkingValues::set_now);
  answers.name = "S1";
  answers.sigma_adm = 15;
  answers.N = 40;
  answers.a = 20;
  answers.b = 40;
  const footings::TivnelDesign d = footings::design_tivnel(answers);
  ASSERT_EQ(d.outcome, footings::TivnelOutcome::designed);
  EXPECT_FLOAT_EQ(d.N1.stored(), 42);
  EXPECT_FLOAT_EQ(d.A.stored(), 2.8f);
  EXPECT_FLOAT_EQ(d.l.stored(), 1.67f);
  EXPECT_EQ(d.l_text, " 1.67");
  EXPECT_NEAR(d.d.stored(), 0.3969, 5e-5);
  EXPECT_EQ(d.h.stored(), 49);
  EXPECT_EQ(d.e.stored(), 10);
  EXPECT_NEAR(d.T1.stored(), 19.44, 5e-3);
  EXPECT_NEAR(d.As1.stored(), 7.156, 5e-4);
  EXPECT_NEAR(d.As1_min.stored(), 5.567, 5e-4);
  EXPECT_NEAR(d.T2.stored(), 16.80, 5e-3);
  EXPECT_NEAR(d.As2.stored(), 6.182, 5e-4);
  EXPECT_NEAR(d.As2_min.stored(), 6.162, 5e-4);
  EXPECT_NEAR(d.x.stored(), 0.515, 5e-4);
  EXPECT_NEAR(d.dx.stored(), 0.3233, 5e-5);
  EXPECT_NEAR(d.tau.stored(), 33.46, 5e-3);

  // Both sides at least the footing's side: no useful height.
  answers.a = 167;
  answers.b = 167;
  EXPECT_EQ(footings::design_tivnel(answers).outcome, footings::TivnelOutcome::footing_smaller_than_column);
}

}  // namespace
