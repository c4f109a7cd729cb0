// The four-pile cap end to end through the headless screen log.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogue_runs.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::answer_of;
using testing_support::Answers;
using testing_support::DesignRun;
using testing_support::keys_to_last_answer;
using testing_support::lines_of;
using testing_support::run_design;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

const program::Module& kKep4 = *program::module_named("KEP4");

// The dialogue's screen, after the menu's.
constexpr std::size_t kDialogueScreen = 1;

const std::string kDiameterSign = "\xCF\x86";  // φ as the log writes it

void expect_labels(const std::string& sketch, const std::vector<testing_support::Label>& labels,
                   const std::string& P) {
  SCOPED_TRACE("P=" + P);
  testing_support::expect_labels(sketch, labels);
}

TEST(Kep4, DialogueInItsOrderWithTheRepeatsOfSteelTypeAndPileType) {
  // "A" repeats the material dialogue alone; "f" repeats the pile-type prompt.
  const DesignRun run = run_design(kKep4, {{"tipo", "A\n150\n50\na"}, {"estaca", "f\np"}});
  const std::string dialogue =
      FUNDACOES_WEB_ADDRESS "\n"
      "\n"
      "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
      "\n"
      "\n"
      "..........bloco s/ 4  estacas...........\n"
      "\n"
      "\n"
      "fornecer dados dos parametros a seguir para dimensionamento\n"
      "\n"
      "nome ou numero do bloco? B1\n"
      "carga do pilar (t)80\n"
      "dimensoes do pilar a,b (cm)30,40\n" +
      testing_support::material_dialogue_transcript("150", "50", "A") + testing_support::kSteelTypeRefused +
      testing_support::material_dialogue_transcript("150", "50", "a") +
      "tipo de estaca ...(p) de premoldada  / (s) de strauss? f\n"
      "tipo de estaca: p ou s (minuscula)\n"
      "tipo de estaca ...(p) de premoldada  / (s) de strauss? p\n";
  EXPECT_EQ(run.dialogue, std::vector<std::string>{dialogue});
}

struct Example {
  Answers cap;
  std::vector<std::string> report;
  std::vector<testing_support::Label> labels;
};

TEST(Kep4, WorkedExamplesReportAndSketchLabels) {
  const std::string phi = kDiameterSign;
  const std::vector<Example> examples = {
      // q = 20 t: first pre-moulded row; θ stays at 0.8 rad.
      {{},
       {"bloco............................ B1",
        "carga............................ 80  t",
        "comprimento do bloco............. 100  cm",
        "altura do bloco.................. 46  cm",
        "distancia entre estacas.......... 50  cm",
        "tensao na biela pilar............ 130  kg/cm2",
        "tensao na biela estaca........... 124  kg/cm2",
        "inclinacao das bielas............ 46  graus",
        "diametro da estaca............... 20  cm",
        "armacao sobre os lados........... 3  cm2",
        "armacao sobre as medianas........ 3  cm2",
        "estribos......................... .33   cm2",
        "estaca pre moldada",
        "fck= 150  kg/cm2   aco CA 50 a"},
       {{5, 21, "estr"},
        {5, 52, "estr"},
        {6, 34, " 46 "},
        {18, 34, " 50 "},
        {11, 18, " 100 "},
        {14, 50, "arm.lados   4 x  3 " + phi + " 1/2"},
        {15, 50, "arm.media.  2 x  3 " + phi + " 1/2"},
        {16, 50, "estr.hor." + phi + "3/16 c/  20"},
        {17, 50, "dia.estaca  20  cm"},
        {20, 50, "H= 46  cm"},
        {21, 50, "E= 50  cm"},
        {22, 50, "L= 100  cm"}}},
      // E = 62.5 cm: rounded in the report, unrounded after "E="; θ steps eight times.
      {{{"P", "100"}},
       {"bloco............................ B1",
        "carga............................ 100  t",
        "comprimento do bloco............. 118  cm",
        "altura do bloco.................. 60  cm",
        "distancia entre estacas.......... 63  cm",
        "tensao na biela pilar............ 149  kg/cm2",
        "tensao na biela estaca........... 91  kg/cm2",
        "inclinacao das bielas............ 48  graus",
        "diametro da estaca............... 25  cm",
        "armacao sobre os lados........... 3  cm2",
        "armacao sobre as medianas........ 3  cm2",
        "estribos......................... .38   cm2",
        "estaca pre moldada",
        "fck= 150  kg/cm2   aco CA 50 a"},
       {{6, 34, " 60 "},
        {18, 34, " 63 "},
        {11, 18, " 118 "},
        {17, 50, "dia.estaca  25  cm"},
        {20, 50, "H= 60  cm"},
        {21, 50, "E= 62.5  cm"},
        {22, 50, "L= 118  cm"}}},
      // A mean column stress of 133 kg/cm² takes θ to about 1.233 rad, with no message.
      {{{"P", "120"}, {"a", "30"}, {"b", "30"}, {"estaca", "s"}},
       {"bloco............................ B1",
        "carga............................ 120  t",
        "comprimento do bloco............. 158  cm",
        "altura do bloco.................. 203  cm",
        "distancia entre estacas.......... 96  cm",
        "tensao na biela pilar............ 150  kg/cm2",
        "tensao na biela estaca........... 42  kg/cm2",
        "inclinacao das bielas............ 71  graus",
        "diametro da estaca............... 32  cm",
        "armacao sobre os lados........... 1  cm2",
        "armacao sobre as medianas........ 1  cm2",
        "estribos......................... .18   cm2",
        "estaca tipo strauss",
        "fck= 150  kg/cm2   aco CA 50 a"},
       {{14, 50, "arm.lados   4 x  3 " + phi + " 5/16"},
        {15, 50, "arm.media.  2 x  3 " + phi + " 5/16"},
        {16, 50, "estr.hor." + phi + "3/16 c/  20"},
        {17, 50, "dia.estaca  32  cm"},
        {20, 50, "H= 203  cm"},
        {21, 50, "E= 96  cm"},
        {22, 50, "L= 158  cm"}}},
      // Stirrups spread over the cap height (W = H = 82.8 cm): 1/4 every 11 cm.
      {{{"P", "280"}, {"a", "60"}, {"b", "60"}, {"fck", "240"}, {"aco", "24"}},
       {"bloco............................ B1",
        "carga............................ 280  t",
        "comprimento do bloco............. 170  cm",
        "altura do bloco.................. 83  cm",
        "distancia entre estacas.......... 100  cm",
        "tensao na biela pilar............ 151  kg/cm2",
        "tensao na biela estaca........... 108  kg/cm2",
        "inclinacao das bielas............ 46  graus",
        "diametro da estaca............... 40  cm",
        "armacao sobre os lados........... 19  cm2",
        "armacao sobre as medianas........ 18  cm2",
        "estribos......................... 2.42   cm2",
        "estaca pre moldada",
        "fck= 240  kg/cm2   aco CA 24 a"},
       {{14, 50, "arm.lados   4 x  3 " + phi + " 1 1/4"},
        {15, 50, "arm.media.  2 x  3 " + phi + " 1 1/8"},
        {16, 50, "estr.hor." + phi + "1/4 c/  11"}}},
      // Ties beyond three bars 1 1/4: the sketch shows the count the selection needs.
      {{{"P", "280"}, {"a", "60"}, {"b", "60"}, {"fck", "240"}, {"aco", "18"}},
       {},
       {{14, 50, "arm.lados   4 x  4 " + phi + " 1 1/4"},
        {15, 50, "arm.media.  2 x  4 " + phi + " 1 1/4"}}},
  };
  for (const auto& example : examples) {
    const std::string P = answer_of(kKep4, example.cap, "P");
    const DesignRun run = run_design(kKep4, example.cap);
    // The menu, the dialogue, the report, the sketch, the menu.
    EXPECT_EQ(run.dialogue.size(), 1u) << "P=" << P;
    if (!example.report.empty()) {
      EXPECT_EQ(run.report, example.report) << "P=" << P;
    }
    expect_labels(run.sketch, example.labels, P);
  }
}

TEST(Kep4, LoadPerPileAboveTheTableAdvisesFrankiPilesAndEndsTheProgram) {
  struct Limit {
    std::string P;
    std::string pile;
    std::vector<std::string> after_pile_prompt;  // lines after the pile-type answer
  };
  const std::vector<Limit> limits = {
      {"281", "p", {"..usar estacas Franki..."}},
      {"321", "s", {"", "...usar estacas Franki..."}},
  };
  for (const auto& limit : limits) {
    const auto run = run_program(
        keys_to_last_answer(kKep4, {{"P", limit.P}, {"a", "40"}, {"b", "60"}, {"estaca", limit.pile}}) + " \n" +
        program::end_keys());
    EXPECT_EQ(run.exit_status, 0) << limit.P;
    const auto screens = screens_of(run.output);
    // The program ends after the space bar: no report, no menu again.
    ASSERT_EQ(screens.size(), 2u) << limit.P;
    auto lines = lines_of(screens[kDialogueScreen]);
    const std::vector<std::string> tail(lines.end() - limit.after_pile_prompt.size(), lines.end());
    EXPECT_EQ(tail, limit.after_pile_prompt) << limit.P;
    EXPECT_EQ(lines[lines.size() - limit.after_pile_prompt.size() - 1],
              "tipo de estaca ...(p) de premoldada  / (s) de strauss? " + limit.pile)
        << limit.P;
  }

  // The top rows of the tables still design: q = 70 t pre-moulded, 80 t Strauss.
  for (const auto& [P, pile, diameter] :
       {std::tuple{"280", "p", " 40 "}, std::tuple{"320", "s", " 55 "}}) {
    const DesignRun run = run_design(kKep4, {{"P", P}, {"a", "40"}, {"b", "60"}, {"estaca", pile}});
    ASSERT_GT(run.report.size(), 8u) << P;
    EXPECT_EQ(run.report[8], std::string("diametro da estaca...............") + diameter + " cm") << P;
  }
}

const std::string kColumnPrompt = "secao pilar insuficiente min =";

TEST(Kep4, ColumnThatNoInclinationCanPassAsksForLargerSides) {
  // 1000·P/(a·b) = 117 kg/cm² ≥ fck 60: asked at once, at θ = 0.8 rad.
  const Answers cap = {{"P", "280"}, {"a", "40"}, {"b", "60"}, {"fck", "60"}};
  // The marker's blank ends the row: rows are logged without trailing blanks.
  const std::string prompt = kColumnPrompt + " 9068.536192424044  cm2  entre com dimensoes a,b?";

  // The prompt waits for its answer (the input ends there: a normal end).
  {
    const auto run = run_program(keys_to_last_answer(kKep4, cap));
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[2], prompt + "\n");
  }
  // Larger sides let the design finish; the pile strut then steepens θ.
  {
    const DesignRun run = run_design(kKep4, cap, "80,80\n");
    // The menu, the dialogue, the prompt, the report, the sketch, the menu.
    ASSERT_EQ(run.screens.size(), 6u);
    EXPECT_EQ(run.screens[2], prompt + "\n80,80\n");
    const auto& report = run.report;
    ASSERT_GE(report.size(), 8u);
    EXPECT_EQ(report[5], "tensao na biela pilar............ 47  kg/cm2");
    EXPECT_EQ(report[6], "tensao na biela estaca........... 60  kg/cm2");
    EXPECT_EQ(report[7], "inclinacao das bielas............ 74  graus");
  }
}

TEST(Kep4, ColumnStillFailingAtTheSteepestInclinationKeepsThatInclination) {
  // 1000·P/(a·b) = 149.999 kg/cm² is just below fck 150, yet σc at the last
  // inclination below a right angle (0.8 + 138/180 rad) is still above it.
  const DesignRun run = run_design(kKep4, {{"P", "149.999"}, {"a", "10"}, {"b", "100"}}, "20,100\n");
  ASSERT_EQ(run.screens.size(), 6u);
  EXPECT_EQ(lines_of(run.screens[2]).front(),
            kColumnPrompt + " 1000.010374323572  cm2  entre com dimensoes a,b?");
  // Not restarted at 0.8 rad (which would pass at 46 graus with these sides).
  ASSERT_GE(run.report.size(), 8u);
  EXPECT_EQ(run.report[7], "inclinacao das bielas............ 90  graus");
}

TEST(Kep4, PileStrutThatNoInclinationCanPassEndsTheDesignWithAMessage) {
  const std::string message =
      "tensao na biela da estaca excede fck: aumente fck ou o diametro da estaca";
  // Pile stress at a vertical strut, 1000·(P/4)/Ap with φ = 20 cm, against fck 60:
  // 63.7 for 80 t; 59.99904 for 75.397 t, which still fails at the last step.
  for (const char* P : {"80", "75.397"}) {
    const auto run =
        run_program(keys_to_last_answer(kKep4, {{"P", P}, {"a", "100"}, {"b", "100"}, {"fck", "60"}}) + " " +
                    program::end_keys());
    EXPECT_EQ(run.exit_status, 0) << P;
    const auto screens = screens_of(run.output);
    // Dialogue, the message, the space bar, back to the menu.
    ASSERT_EQ(screens.size(), 3u) << P;
    const auto lines = lines_of(screens[kDialogueScreen]);
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "tipo de estaca ...(p) de premoldada  / (s) de strauss? p", "", message}))
        << P;
    EXPECT_EQ(screens[2], testing_support::kMenuScreen + program::end_keys()) << P;
  }
  // 75.396 t passes at that last step, as without the bound.
  const DesignRun run = run_design(kKep4, {{"P", "75.396"}, {"a", "100"}, {"b", "100"}, {"fck", "60"}});
  ASSERT_GE(run.report.size(), 8u);
  EXPECT_EQ(run.report[6], "tensao na biela estaca........... 60  kg/cm2");
  EXPECT_EQ(run.report[7], "inclinacao das bielas............ 90  graus");
}

}  // namespace
