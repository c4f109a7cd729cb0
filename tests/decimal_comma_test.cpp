// A number typed with a decimal comma, or an answer with more numbers than
// its prompt takes, is refused with its own line and asked again, at every
// prompt that reads numbers and in the batch; other text after the numbers is
// ignored as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "character_classes.h"
#include "dialogue_runs.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using program::Question;
using testing_support::answer_line;
using testing_support::keys_with;
using testing_support::material_dialogue_transcript;
using testing_support::results_of;
using testing_support::run_program;
using testing_support::sound_results;

namespace {

const std::string kDecimalComma = "use ponto decimal (12.5): a virgula separa valores\n";

// What a slip of the decimal comma, or of one number too many, makes of a
// sound answer `x` (one number) at a prompt.
std::vector<std::string> slips_of(const std::string& x) {
  return {x + ",5", x + " 5", x + ", 25", x + ",.5", x + " ,5", x + ",+2", x + ",-.5"};
}

// The slips, and every answer from the classes of characters around the
// sound one that holds a further number, are typed in turn at the prompt,
// each refused and the prompt shown again; the sound answer then designs as
// if none had been typed.
TEST(DecimalComma, EveryNumberPromptRefusesAFurtherNumberAndAsksAgain) {
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const std::string sound = sound_results(module);
    const auto questions = program::questions_of(module);
    for (std::size_t at = 0; at < questions.size(); ++at) {
      const Question& q = questions[at];
      if (q.kind != Question::Kind::number && q.kind != Question::Kind::two_numbers) continue;
      // At a pair of numbers the slip is in the second one ("20,5,40").
      const std::string& column = q.columns.back();
      const std::string x = program::example_answer(module, column);
      std::vector<std::string> lines;
      for (const std::string& slip : slips_of(x)) lines.push_back(testing_support::typed_answers(module, q, column, slip));
      for (const std::string& answer : classes::answers_around(x)) {
        const std::string line = testing_support::typed_answers(module, q, column, answer);
        if (classes::number_answer(line, q.columns.size()).further_number &&
            std::find(lines.begin(), lines.end(), line) == lines.end()) {
          lines.push_back(line);
        }
      }
      SCOPED_TRACE(std::string(module.code) + " " + column);
      const auto run = run_program(classes::keys_trying(module, at, lines));
      EXPECT_EQ(run.exit_status, 0);
      std::size_t shown_at = 0;
      for (const std::string& line : lines) {
        shown_at = run.output.find(answer_line(q, line) + kDecimalComma + q.prompt, shown_at);
        if (shown_at == std::string::npos) {
          ADD_FAILURE() << "answered \"" << line << "\", not refused in its turn:\n" << run.output;
          break;
        }
      }
      EXPECT_EQ(results_of(module, run.output), sound);
    }
  }
}

// Text after the numbers that begins no number stays ignored, and a pair of
// numbers may be separated by a comma or a blank: each answer is taken as the
// sound one.
TEST(DecimalComma, OtherTextAfterTheNumbersIsTakenAsBefore) {
  struct Case {
    const char* column;  // the question answered with `line`: the load or the pair of column sides
    const char* line;
  };
  const Case cases[] = {
      {"P", "50t"},  {"P", "50 t"},  {"P", "50,"},       {"P", "50, x"},     {"P", "50 ."},
      {"P", "50 +"}, {"P", "50,-x"}, {"a,b", "20 40"}, {"a,b", "20,40"}, {"a,b", "20, 40 cm"},
  };
  const program::Module& kep2 = *program::module_named("KEP2");
  const std::string sound = sound_results(kep2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto run = run_program(testing_support::keys_of_design(kep2, {{c.column, c.line}}));
    EXPECT_EQ(run.output.find(kDecimalComma), std::string::npos) << run.output;
    EXPECT_EQ(results_of(kep2, run.output), sound);
  }
}

// A refused fck or steel class shows the line after the type letter and asks
// the whole material dialogue again; where an answer breaks both rules this
// line is the one shown; the first refused answer of the three governs.
TEST(DecimalComma, TheMaterialDialogueIsAskedAgainWhole) {
  struct Case {
    const char* fck;
    const char* steel_class;
    std::string line;
  };
  const std::string not_positive = "fck deve ser maior que zero\n";
  const Case cases[] = {
      {"150,5", "50", kDecimalComma},
      {"150", "50 5", kDecimalComma},
      {"-150,5", "50", kDecimalComma},  // both rules broken
      {"0", "50,5", not_positive},      // the fck is refused first
      {"150,5", "0", kDecimalComma},
  };
  const program::Module& kep2 = *program::module_named("KEP2");
  const std::string sound = sound_results(kep2);
  const auto questions = program::questions_of(kep2);
  for (std::size_t at = 0; at < questions.size(); ++at) {
    if (questions[at].kind != Question::Kind::materials) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.fck) + " / " + c.steel_class);
      const auto run = run_program(keys_with(kep2, at, [&](std::string_view column) -> std::optional<std::string> {
        if (column == "fck") return c.fck;
        if (column == "aco") return c.steel_class;
        return std::nullopt;
      }));
      EXPECT_NE(run.output.find(material_dialogue_transcript(c.fck, c.steel_class, "a") + c.line +
                                material_dialogue_transcript("150", "50", "a")),
                std::string::npos)
          << run.output;
      EXPECT_EQ(results_of(kep2, run.output), sound);
    }
  }
}

TEST(DecimalComma, TheLargerColumnPromptsRepeatTheirWholeRequest) {
  const std::string kep3_prompt = "secao pilar insuficiente min = 873.4459775338092  cm2  entre com dimensoes a,b?\n";
  const struct {
    const char* module;
    testing_support::Answers answers;  // a column too small
    std::string larger_column, shown;
  } cases[] = {
      {"KEP2", {{"a", "20"}, {"b", "20"}}, "20,25,5\n20,25\n",
       "secao do pilar insuficiente  entre com dimensoes (a , b)? 20,25,5\n" + kDecimalComma +
           "secao do pilar insuficiente  entre com dimensoes (a , b)? 20,25\n"},
      {"KEP3", {{"P", "90"}, {"a", "20"}, {"b", "20"}}, "30,40 5\n30,40\n",
       kep3_prompt + "30,40 5\n" + kDecimalComma + kep3_prompt + "30,40\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const auto run =
        run_program(testing_support::keys_of_design(*program::module_named(c.module), c.answers, c.larger_column));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
  }
}

// In a comma-separated file a number field holding a further number refuses
// the row, named by its column; other text after the number is ignored.
TEST(DecimalComma, ABatchFieldWithAFurtherNumberRefusesTheRow) {
  testing_support::ScratchDirectory scratch;
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << "item,nome,fck,aco,tipo,P,a,b,estaca\n"
                                                "1,B1,150,50,a,\"50,5\",20,40,p\n"
                                                "1,B2,150,\"50 5\",a,50,20,40,p\n"
                                                "1,B3,150,50,a,50,20,\"40,5\",p\n"
                                                "1,B4,150,50,a,50t,20 ,\"40,\",p\n";
  const auto run = run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out",
                                    (scratch.path / "tabelas").string()});
  ASSERT_EQ(run.exit_status, 0);
  const auto rows = testing_support::lines_of(testing_support::read_file(scratch.path / "tabelas" / "KEP2.csv"));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[1].starts_with("B1,recusado,P: use ponto decimal (12.5): a virgula separa valores,")) << rows[1];
  EXPECT_TRUE(rows[2].starts_with("B2,recusado,aco: use ponto decimal (12.5): a virgula separa valores,")) << rows[2];
  EXPECT_TRUE(rows[3].starts_with("B3,recusado,b: use ponto decimal (12.5): a virgula separa valores,")) << rows[3];
  EXPECT_TRUE(rows[4].starts_with("B4,ok,,")) << rows[4];
  EXPECT_NE(rows[4].find(",50,118,55,"), std::string::npos) << rows[4];
}

}  // namespace
