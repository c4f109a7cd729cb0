// Loads, column sides, wall and beam thicknesses, pile diameters, soil
// pressures, fck and the steel class must be greater than zero: an answer at
// or below zero is refused at its prompt, which is shown again, and the design
// then goes on as if only the sound answer had been given. Letters outside a
// prompt's choices are asked again. The cases are generated for every
// question of every module's dialogue, so a prompt that loses its rule fails
// here whatever else still checks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "character_classes.h"
#include "dialogue_runs.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using program::Question;
using testing_support::Answers;
using testing_support::answer_line;
using testing_support::keys_with;
using testing_support::material_dialogue_transcript;
using testing_support::results_of;
using testing_support::run_program;
using testing_support::sound_results;

namespace {

const std::string kRefused = "valor deve ser maior que zero\n";
const std::string kNamedRefused = " deve ser maior que zero\n";

// The only number a dialogue takes at or below zero: the eccentric
// footing's foundation level, a level below the ground.
const std::set<std::pair<std::string, std::string>> kAnyNumber = {{"TIVOS", "CF"}};
// The square footing keeps any steel type letter.
const std::set<std::string> kAnyTypeLetter = {"TIVNEL"};

// An answer at or below zero, empty, or from the classes of characters
// around the sound one where it reads so, is refused in its turn at the
// prompt, and the sound answer then designs as if none had been typed; the
// prompts that take any number take the first three.
TEST(EntryRule, EveryNumberAtOrBelowZeroIsRefusedAtItsPrompt) {
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const std::string sound = sound_results(module);
    ASSERT_FALSE(sound.empty()) << module.code;
    const auto questions = program::questions_of(module);
    ASSERT_FALSE(questions.empty()) << module.code;
    for (std::size_t at = 0; at < questions.size(); ++at) {
      const Question& q = questions[at];
      if (q.kind != Question::Kind::number && q.kind != Question::Kind::two_numbers) continue;
      for (const std::string& column : q.columns) {
        const std::vector<std::string> bad = {"0", "-5", ""};
        if (kAnyNumber.count({module.code, column}) > 0) {
          for (const std::string& answer : bad) {
            SCOPED_TRACE(std::string(module.code) + " " + column + " answered \"" + answer + "\"");
            const auto run = run_program(keys_with(module, at, testing_support::answering(column, answer)));
            EXPECT_EQ(run.exit_status, 0);
            for (const std::string& refused : {kRefused, std::string("valor ausente\n"), std::string("nao e um numero")}) {
              EXPECT_EQ(run.output.find(refused), std::string::npos) << run.output;
            }
          }
          continue;
        }
        // The line that refuses an answer line, naming the values of a
        // prompt that asks for two.
        const std::vector<std::string> names =
            q.kind == Question::Kind::two_numbers ? q.columns : std::vector<std::string>{};
        const auto refusal = [&](const std::string& line) {
          return classes::refusal(classes::number_answer(line, q.columns.size()), true, line, names);
        };
        std::vector<std::string> lines;
        for (const std::string& answer : bad) lines.push_back(testing_support::typed_answers(module, q, column, answer));
        for (const std::string& answer : classes::answers_around(program::example_answer(module, column))) {
          const std::string line = testing_support::typed_answers(module, q, column, answer);
          const std::string refused = refusal(line);
          if (!refused.empty() && refused != classes::kFurtherNumberLine &&
              std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
          }
        }
        SCOPED_TRACE(std::string(module.code) + " " + column);
        const auto run = run_program(classes::keys_trying(module, at, lines));
        EXPECT_EQ(run.exit_status, 0);
        std::size_t shown_at = 0;
        for (const std::string& line : lines) {
          shown_at = run.output.find(answer_line(q, line) + refusal(line) + "\n" + q.prompt, shown_at);
          if (shown_at == std::string::npos) {
            ADD_FAILURE() << "answered \"" << line << "\", not refused in its turn:\n" << run.output;
            break;
          }
        }
        EXPECT_EQ(results_of(module, run.output), sound);
      }
    }
  }
}

// The line that refuses an answer outside each module's choices.
const std::map<std::string, std::string> kChoiceRefusals = {
    {"KEP2", "tipo de estaca: p ou s (minuscula)"},    {"KEP3", "tipo de estaca: p, s ou f (minuscula)"},
    {"KEP4", "tipo de estaca: p ou s (minuscula)"},    {"KEP3L", "tipo de estaca: p ou s (minuscula)"},
    {"KEP4L", "tipo de estaca: p ou s (minuscula)"},   {"TIVOS", "solo: 1, 2 ou 3"},
};

TEST(EntryRule, ALetterOutsideTheChoicesIsAskedAgain) {
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const std::string sound = sound_results(module);
    const auto questions = program::questions_of(module);
    for (std::size_t at = 0; at < questions.size(); ++at) {
      const Question& q = questions[at];
      if (q.kind != Question::Kind::choice) continue;
      for (const std::string bad : {"x", "", "P", "1 "}) {
        SCOPED_TRACE(std::string(module.code) + " " + q.columns[0] + " answered \"" + bad + "\"");
        const auto run = run_program(keys_with(module, at, testing_support::answering(q.columns[0], bad)));
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_NE(run.output.find(answer_line(q, bad)), std::string::npos);
        // The line that names the choices stands before the prompt shown again.
        EXPECT_NE(run.output.find(kChoiceRefusals.at(module.code) + "\n" + q.prompt), std::string::npos) << run.output;
        EXPECT_EQ(results_of(module, run.output), sound);
      }
    }
  }
}

// A refused fck or steel class shows the refusal after the type letter and
// asks the whole material dialogue again; so does an invalid letter, but
// where the module keeps any letter.
TEST(EntryRule, TheMaterialDialogueIsAskedAgainWhole) {
  struct Case {
    const char* what;
    const char* fck;
    const char* steel_class;
    const char* type;
    std::string refused;  // the line, empty where a kept letter is all that is wrong
  };
  const std::string type_refused = "tipo de aco: a ou b (minuscula)";
  const Case cases[] = {
      {"zero fck", "0", "50", "a", "fck deve ser maior que zero"},
      {"negative fck, also with a bad type letter", "-150", "50", "x", "fck deve ser maior que zero"},
      {"a concrete class for fck", "C25", "50", "a", "nao e um numero: C25"},
      {"no fck", "", "50", "a", "valor ausente"},
      {"zero steel class", "150", "0", "a", "aco deve ser maior que zero"},
      {"negative steel class", "150", "-50", "b", "aco deve ser maior que zero"},
      {"a steel's name for its class", "150", "CA-50", "b", "nao e um numero: CA-50"},
      {"a type letter in upper case", "150", "50", "A", type_refused},
      {"another type letter", "150", "50", "x", type_refused},
  };
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const std::string sound = sound_results(module);
    const auto questions = program::questions_of(module);
    for (std::size_t at = 0; at < questions.size(); ++at) {
      if (questions[at].kind != Question::Kind::materials) continue;
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(module.code) + ": " + c.what);
        const bool kept = c.refused == type_refused && kAnyTypeLetter.count(module.code) > 0;
        const auto run = run_program(keys_with(module, at, [&](std::string_view column) -> std::optional<std::string> {
          if (column == "fck") return c.fck;
          if (column == "aco") return c.steel_class;
          if (column == "tipo") return c.type;
          return std::nullopt;
        }));
        EXPECT_EQ(run.exit_status, 0);
        // An empty answer's line ends at its marker, whose blank the log drops.
        std::string first = material_dialogue_transcript(c.fck, c.steel_class, c.type);
        for (std::size_t empty; (empty = first.find("? \n")) != std::string::npos;) first.erase(empty + 1, 1);
        const std::string again =
            c.refused + "\n" +
            material_dialogue_transcript(program::example_answer(module, "fck"), program::example_answer(module, "aco"),
                                         program::example_answer(module, "tipo"));
        if (kept) {
          EXPECT_NE(results_of(module, run.output), sound);  // designed with the letter it kept
        } else {
          EXPECT_NE(run.output.find(first + again), std::string::npos) << run.output;
          EXPECT_EQ(results_of(module, run.output), sound);
        }
      }
    }
  }
}

// The larger-column prompts of the caps that ask for one, under the same
// rule: a refused side (either of the two, at or below zero or empty)
// repeats the whole request. Every module that the table says asks for a
// larger column has its prompt here, and no other.
TEST(EntryRule, TheLargerColumnPromptsRefuseAndRepeatTheirRequest) {
  struct Prompt {
    std::string module;
    Answers answers;    // a column too small
    std::string shown;  // the prompt as its line shows it, up to the answer
    std::string a, b;   // sides that suffice
  };
  const std::string min_of = "secao pilar insuficiente min = ";
  const Prompt prompts[] = {
      {"KEP2", {{"a", "20"}, {"b", "20"}}, "secao do pilar insuficiente  entre com dimensoes (a , b)? ", "20", "25"},
      {"KEP3", {{"P", "90"}, {"a", "20"}, {"b", "20"}}, min_of + "873.4459775338092  cm2  entre com dimensoes a,b?\n",
       "30", "40"},
      {"KEP4", {{"P", "280"}, {"a", "40"}, {"b", "60"}, {"fck", "60"}},
       min_of + "9068.536192424044  cm2  entre com dimensoes a,b?\n", "80", "80"},
  };
  std::set<std::string> asking;
  for (const Prompt& p : prompts) {
    asking.insert(p.module);
    const program::Module& module = *program::module_named(p.module);
    for (int side = 0; side < 2; ++side) {
      for (const std::string bad : {"0", "-5", ""}) {
        const std::string pair = side == 0 ? bad + "," + p.b : p.a + "," + bad;
        SCOPED_TRACE(p.module + " answered \"" + pair + "\"");
        const auto run =
            run_program(testing_support::keys_of_design(module, p.answers, pair + "\n" + p.a + "," + p.b + "\n"));
        EXPECT_EQ(run.exit_status, 0);
        const std::string refused = bad.empty() ? "valor ausente\n" : (side == 0 ? "a" : "b") + kNamedRefused;
        const std::string shown = p.shown + pair + "\n" + refused + p.shown + p.a + "," + p.b + "\n";
        EXPECT_NE(run.output.find(shown), std::string::npos) << run.output;
      }
    }
  }
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    EXPECT_EQ(asking.count(module.code) > 0, module.design->asks_for_larger_column) << module.code;
  }
}

}  // namespace
