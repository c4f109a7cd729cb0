// The three-pile cap end to end through the headless screen log: dialogue,
// report, sketch labels, the column prompt, the overload end and the faults.
#include <gtest/gtest.h>

#include <string>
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
using testing_support::with;

namespace {

// Each test drives this one module. The lookup result is dereferenced during static
// initialisation, before any test body runs, so the name has to match a module exactly.
const program::Module& kKep3 = *program::module_named("KEP3");

// Wraps a single label in the list that expect_labels takes, so that each call names one sketch
// position.
void expect_label(const DesignRun& d, int row, int column, const std::string& label) {
  testing_support::expect_labels(d.sketch, {{row, column, label}});
}

struct Example {
  // Holds just the answers that differ from the module's own example; run_design takes the others
  // from there.
  Answers cap;
  std::vector<std::string> report_lines_3_to_12;
  std::string side_bars, median_bars, stirrups;  // sketch rows 14, 15, 16 from column 50
};

TEST(Kep3, WorkedExamplesReportAndLabelTheirResults) {
  const Example examples[] = {
      // E = 62.5 is reported as 63, L is computed with 62.5.
      {{{"P", "90"}},
       {"comprimento do bloco............. 126  cm", "altura do bloco.................. 47  cm",
        "distancia entre estacas.......... 63  cm",
        "tensao na biela pilar............ 145  kg/cm2",
        "tensao na biela estaca........... 118  kg/cm2",
        "inclinacao das bielas............ 46  graus",
        "diametro da estaca............... 25  cm",
        "armacao sobre os lados........... 4  cm2",
        "armacao sobre as medianas........ 3  cm2",
        "estribos......................... .82  cm2"},
       "arm.lados  3 x  3 φ 1/2", "arm.medianas  3 x  3 φ 1/2", "estr = 3/16 c/  20"},
      {{{"P", "150"}, {"a", "40"}, {"b", "60"}, {"estaca", "f"}},
       {"comprimento do bloco............. 180  cm", "altura do bloco.................. 71  cm",
        "distancia entre estacas.......... 105  cm",
        "tensao na biela pilar............ 125  kg/cm2",
        "tensao na biela estaca........... 104  kg/cm2",
        "inclinacao das bielas............ 45  graus",
        "diametro da estaca............... 35  cm",
        "armacao sobre os lados........... 7  cm2",
        "armacao sobre as medianas........ 5  cm2",
        "estribos......................... 1.42  cm2"},
       "arm.lados  3 x  3 φ 3/4", "arm.medianas  3 x  3 φ 5/8", "estr = 3/16 c/  13"},
      // σc passes at 0.9246 rad, σp never does: the search stops above 0.96
      // rad and the report shows the pile strut stress above fck.
      {{{"P", "90"}, {"a", "40"}, {"b", "60"}, {"fck", "60"}},
       {"comprimento do bloco............. 126  cm", "altura do bloco.................. 63  cm",
        "distancia entre estacas.......... 63  cm",
        "tensao na biela pilar............ 55  kg/cm2",
        "tensao na biela estaca........... 89  kg/cm2",
        "inclinacao das bielas............ 56  graus",
        "diametro da estaca............... 25  cm",
        "armacao sobre os lados........... 3  cm2",
        "armacao sobre as medianas........ 2  cm2",
        "estribos......................... .57  cm2"},
       "arm.lados  3 x  3 φ 1/2", "arm.medianas  3 x  3 φ 3/8", "estr = 3/16 c/  20"},
  };
  for (const auto& example : examples) {
    // The first and third examples both have P = 90, so the trace needs fck as well to tell them
    // apart.
    SCOPED_TRACE("P = " + answer_of(kKep3, example.cap, "P") + ", fck = " + answer_of(kKep3, example.cap, "fck"));
    const DesignRun d = run_design(kKep3, example.cap);
    // The loop below reads up to index 11, so a shorter report has to stop the test here instead
    // of being read past its end.
    ASSERT_EQ(d.report.size(), 14u);
    for (std::size_t i = 0; i < example.report_lines_3_to_12.size(); ++i) {
      EXPECT_EQ(d.report[i + 2], example.report_lines_3_to_12[i]) << "report line " << i + 3;
    }
    expect_label(d, 14, 50, example.side_bars);
    expect_label(d, 15, 50, example.median_bars);
    expect_label(d, 16, 50, example.stirrups);
  }
}

// Its sketch is in the table of every sketch.
TEST(Kep3, ReportOfTheSixtyTonneCapLineForLine) {
  const DesignRun d = run_design(kKep3);
  const std::vector<std::string> report = {
      "bloco............................ B1",
      "carga............................ 60  t",
      "comprimento do bloco............. 108  cm",
      "altura do bloco.................. 39  cm",
      "distancia entre estacas.......... 50  cm",
      "tensao na biela pilar............ 100  kg/cm2",
      "tensao na biela estaca........... 127  kg/cm2",
      "inclinacao das bielas............ 45  graus",
      "diametro da estaca............... 20  cm",
      "armacao sobre os lados........... 3  cm2",
      "armacao sobre as medianas........ 2  cm2",
      "estribos......................... .57  cm2",
      "estaca pre moldada",
      "concreto fck= 150 kg/cm2       aco CA  50 a",
  };
  // Comparing whole vectors also fixes the number and order of the lines, so an added or dropped
  // line fails too.
  EXPECT_EQ(d.report, report);
}

// An answer with line breaks feeds several prompts in turn. After the refused "A" the material
// questions start over, so 150 and 50 are typed again before "a". A refused pile type repeats just
// its own prompt, so "x" is followed directly by "p".
TEST(Kep3, DialogueRepeatsTheSteelTypeAndThePileType) {
  const DesignRun run = run_design(kKep3, {{"tipo", "A\n150\n50\na"}, {"estaca", "x\np"}});

  const std::string pile_prompt =
      "tipo de estaca ...(p) de premoldada / (s) de straus / (f) de frank? ";
  // The address macros must expand to string literals, because they are joined to their neighbours
  // at compile time; the + signs begin where the std::string parts come in.
  const std::string dialogue = FUNDACOES_WEB_ADDRESS "\n"
                               "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
                               "\n"
                               "bloco s/ 3 estacas\n"
                               "\n"
                               "\n"
                               "fornecer dados sobre concreto e aco a seguir\n"
                               "\n" +
                               testing_support::material_dialogue_transcript("150", "50", "A") +
                               testing_support::kSteelTypeRefused +
                               testing_support::material_dialogue_transcript("150", "50", "a") +
                               "\n"
                               "fornecer os parametros solicitados a seguir para dimensionamento\n"
                               "\n"
                               "nome ou numero do bloco? B1\n"
                               "carga do pilar (t)60\n"
                               "dimensoes do pilar a,b (cm)30,40\n" +
                               pile_prompt + "x\n" + "tipo de estaca: p, s ou f (minuscula)\n" + pile_prompt + "p\n";
  // A vector of one element also states that no refusal clears the screen: both rounds of
  // questions stand on the same one.
  EXPECT_EQ(run.dialogue, std::vector<std::string>{dialogue});
}

TEST(Kep3, TooSmallColumnAsksForLargerDimensionsUntilTheyPass) {
  // 20 × 20 fails at the steepest strut, and again when given anew; 30 × 40
  // passes at that inclination, which is not reset to 45 degrees.
  const DesignRun run = run_design(kKep3, {{"P", "90"}, {"a", "20"}, {"b", "20"}}, "20,20\n30,40\n");
  const auto& screens = run.screens;
  // Each refused column adds a screen: index 2 follows the 20 × 20 of the dialogue, index 3 the 20
  // × 20 typed again. Both quote the same minimum area, as the inclination stays where the search
  // ended.
  ASSERT_EQ(screens.size(), 7u);
  // The prompt fills the row up to its marker in column 80 (whose blank the
  // log drops); the answer is echoed on the next row.
  const std::string prompt =
      "secao pilar insuficiente min = 873.4459775338092  cm2  entre com dimensoes a,b?";
  EXPECT_EQ(screens[2], prompt + "\n20,20\n");
  EXPECT_EQ(screens[3], prompt + "\n30,40\n");

  ASSERT_EQ(run.report.size(), 14u);
  // The stress follows from the quoted minimum: 873.45 × 150 / 1200 = 109.2 kg/cm2 for the 30 × 40
  // column. The first worked example, with the same load and 30 × 40 from the start, shows 145 at
  // 46 degrees, so these two lines would reveal a search begun anew.
  EXPECT_EQ(run.report[5], "tensao na biela pilar............ 109  kg/cm2");
  EXPECT_EQ(run.report[7], "inclinacao das bielas............ 56  graus");
  // The sketch has to show the sides that passed, not those first answered.
  expect_label(run, 13, 50, "pilar  30  x  40  carga  90  t");
}

TEST(Kep3, PileTablesCarryUpToTheirLastRowAndTheNextTonneEndsTheProgram) {
  // Loads are kept as text because they are typed as keys.
  struct Limit {
    std::string pile, carried, overload, diameter_line, message;
  };
  // The last loads carried are 70, 80 and 170 t a pile over three piles. The messages are compared
  // exactly, including the four leading dots for p and three for the others.
  const Limit limits[] = {
      {"p", "210", "211", "diametro da estaca............... 40  cm",
       "....carga excessiva para 3 estacas..."},
      {"s", "240", "241", "diametro da estaca............... 55  cm",
       "...carga excessiva para 3 estacas..."},
      {"f", "510", "511", "diametro da estaca............... 60  cm",
       "...carga excessiva para 3 estacas..."},
  };
  for (const auto& limit : limits) {
    SCOPED_TRACE("pile type " + limit.pile);
    // The wide column keeps the strut at the column from deciding the outcome: 510 t on 80 × 80 is
    // about 80 kg/cm2 before the inclination counts, but on 30 × 40 it would be 425, far above the
    // fck of 150.
    const Answers sides = {{"a", "80"}, {"b", "80"}, {"estaca", limit.pile}};
    const DesignRun carried = run_design(kKep3, with(sides, {{"P", limit.carried}}));
    ASSERT_EQ(carried.report.size(), 14u);
    EXPECT_EQ(carried.report[8], limit.diameter_line);

    // After the space bar the program has ended: the menu never comes back.
    const auto run =
        run_program(keys_to_last_answer(kKep3, with(sides, {{"P", limit.overload}})) + " \n" + program::end_keys());
    EXPECT_EQ(run.exit_status, 0);
    const auto screens = screens_of(run.output);
    // The message stays on the dialogue screen, so there are two screens; a return to the menu
    // would add a third.
    ASSERT_EQ(screens.size(), 2u) << run.output;
    const auto lines = lines_of(screens[1]);
    // size() is unsigned, so with fewer than three lines the index below would wrap round to a
    // huge number.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3],
              "tipo de estaca ...(p) de premoldada / (s) de straus / (f) de frank? " + limit.pile);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), limit.message);
  }
}

TEST(Kep3, PileTypeNamesTheReportLineAndOnlyDrivenPilesGetASketchLine) {
  struct Case {
    std::string pile, report_line, sketch_line;  // sketch row 18 from column 50
    // Counted in cells because φ takes two bytes in UTF-8: the first label fills 25 cells, but its
    // size() is 26.
    std::size_t sketch_width;                     // its cells
  };
  // The log drops the trailing blank of "estaca tipo strauss " and "estaca tipo franki ".
  const Case cases[] = {
      {"p", "estaca pre moldada", "estaca pre-mold φ  40  cm", 25},
      {"s", "estaca tipo strauss", "estaca strauss φ  55  cm", 24},
      {"f", "estaca tipo franki", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("pile type " + c.pile);
    // Driven piles need their own load, since 240 t would be 80 t a pile, beyond the 70 t their
    // table carries.
    const DesignRun d =
        run_design(kKep3, {{"P", c.pile == "p" ? "210" : "240"}, {"a", "80"}, {"b", "80"}, {"estaca", c.pile}});
    ASSERT_EQ(d.report.size(), 14u);
    EXPECT_EQ(d.report[12], c.report_line);
    // All 25 cells are read whatever the pile type, so for f the padding demands a blank stretch,
    // and for s one blank after the label.
    EXPECT_EQ(testing_support::cells(d.sketch, 18, 50, 25), c.sketch_line + std::string(25 - c.sketch_width, ' '));
  }
}

// The load is about 167 t a pile, just within the 170 t that the Franki table carries.
TEST(Kep3, TiesBeyondTheLargestBarKeepItWithMoreBars) {
  // Steel class 24 and Franki piles near the top of their table: 42 cm² over
  // the sides and 31 cm² over the medians, more than three 1 1/4 bars carry.
  const DesignRun d = run_design(kKep3, {{"P", "500"}, {"a", "80"}, {"b", "80"}, {"estaca", "f"}, {"aco", "24"}});
  ASSERT_EQ(d.report.size(), 14u);
  EXPECT_EQ(d.report[9], "armacao sobre os lados........... 42  cm2");
  EXPECT_EQ(d.report[10], "armacao sobre as medianas........ 31  cm2");
  // With about 7.92 cm2 a bar, five carry 39.6 and six 47.5, so 42 cm2 takes six. Over the medians
  // three carry 23.8 and four 31.7, so 31 cm2 takes four.
  expect_label(d, 14, 50, "arm.lados  3 x  6 φ 1 1/4");
  expect_label(d, 15, 50, "arm.medianas  3 x  4 φ 1 1/4");
}

}  // namespace
