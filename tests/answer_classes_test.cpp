// The readings of an answer line, each class of character at each position
// it tells apart (character_classes.h), held to the rules stated in the
// tests: the number a text begins with, the numbers of an answer and the
// line that refuses it, a text item, and the material dialogue of every
// module at its prompts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_classes.h"
#include "dialogue_runs.h"
#include "console/console.h"
#include "module_services/dialogue.h"
#include "numeric/number_format.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using classes::Character;
using classes::Position;
using classes::shown;

namespace {

// Lines as the log writes them, without blanks at their ends.
std::string as_logged(std::string text) {
  for (std::size_t at; (at = text.find(" \n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(AnswerClasses, TheNumberATextBeginsWith) {
  for (const Position& position : classes::kNumberPositions) {
    for (const Character& c : classes::characters_of(classes::kAnswerClasses)) {
      const std::string text = classes::placed(position, c);
      SCOPED_TRACE(std::string(c.class_name) + " " + position.name + ": " + shown(text));
      const classes::Reading expected = classes::number_reading(text, 0);
      std::size_t end = 0;
      EXPECT_EQ(num::read_number(text, end), expected.value);
      EXPECT_EQ(end, expected.end);
      EXPECT_EQ(num::number_value(text), expected.value);
    }
  }
}

// The numbers taken, whether a further number follows, and the line that
// refuses the answer at a prompt that takes any number and at one that
// takes only numbers above zero.
TEST(AnswerClasses, TheNumbersOfAnAnswerAndTheLineThatRefusesIt) {
  struct Prompt {
    std::size_t count;
    std::string sound;
    std::vector<Position> positions;
  };
  std::vector<Position> pair_positions = classes::kAnswerPositions;
  pair_positions.push_back({"between the numbers", "20", "4"});
  const Prompt prompts[] = {{1, "50", classes::kAnswerPositions}, {2, "20,40", pair_positions}};
  for (const Prompt& prompt : prompts) {
    for (const Position& position : prompt.positions) {
      for (const Character& c : classes::characters_of(classes::kAnswerClasses)) {
        const std::string line = classes::placed(position, c, prompt.sound);
        SCOPED_TRACE(std::string(c.class_name) + " " + position.name + ": " + shown(line));
        const classes::Answer expected = classes::number_answer(line, prompt.count);
        const console::NumberAnswer answer = console::read_numbers(line, prompt.count);
        std::vector<float> numbers;
        for (const num::Real x : answer.numbers) numbers.push_back(x.stored());
        EXPECT_EQ(numbers, expected.numbers);
        EXPECT_EQ(answer.further_number, expected.further_number);
        EXPECT_EQ(answer.readings.size(), expected.stands.size());
        for (std::size_t i = 0; i < std::min(answer.readings.size(), expected.stands.size()); ++i) {
          EXPECT_EQ(static_cast<int>(answer.readings[i]), static_cast<int>(expected.stands[i])) << "number " << i;
        }
        // A prompt of two values names them in its lines.
        const std::vector<std::string> names = prompt.count == 2 ? std::vector<std::string>{"a", "b"}
                                                                 : std::vector<std::string>{};
        const std::vector<std::string_view> name_views(names.begin(), names.end());
        for (const bool above_zero_only : {false, true}) {
          const auto refusal = services::refusal_of(
              answer, above_zero_only ? services::Entry::positive : services::Entry::any, line, name_views);
          EXPECT_EQ(refusal ? refusal->line : "", classes::refusal(expected, above_zero_only, line, names))
              << (above_zero_only ? "above zero only" : "any number");
        }
      }
    }
  }
}

TEST(AnswerClasses, ATextItem) {
  std::vector<Position> positions = classes::kTextPositions;
  positions.insert(positions.end(), {{"after an opening quote", "\"", "B1"},
                                     {"inside quotes", "\"B", "1\""},
                                     {"after the closing quote", "\"B1\"", "2"}});
  for (const Position& position : positions) {
    for (const Character& c : classes::characters_of(classes::kAnswerClasses)) {
      const std::string line = classes::placed(position, c);
      EXPECT_EQ(console::split_items(line, {console::ItemKind::text})[0].text, classes::text_item(line))
          << c.class_name << " " << position.name << ": " << shown(line);
    }
  }
}

// Every module's material dialogue at its prompts: each answer that a rule
// refuses among the classes after fck's comma and before the steel class
// shows its line after the type letter and asks the dialogue again whole;
// the design then is the sound one.
TEST(AnswerClasses, EveryMaterialDialogueRefusesByTheRulesOfItsNumbers) {
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const auto questions = program::questions_of(module);
    for (std::size_t at = 0; at < questions.size(); ++at) {
      if (questions[at].kind != program::Question::Kind::materials) continue;
      const std::string fck = program::example_answer(module, "fck");
      const std::string steel_class = program::example_answer(module, "aco");
      const std::string type = program::example_answer(module, "tipo");
      std::vector<std::string> lines;
      std::string transcript;
      // The line names the value it refuses.
      const auto try_answers = [&](const std::string& tried_fck, const std::string& tried_class,
                                   const std::string& tried, const std::string& name) {
        const std::string line = classes::refusal(classes::number_answer(tried, 1), true, tried, {name});
        if (line.empty()) return;
        lines.insert(lines.end(), {tried_fck, tried_class, type});
        transcript += as_logged(testing_support::material_dialogue_transcript(tried_fck, tried_class, type)) + line + "\n";
      };
      for (const std::string& tried : classes::answers_around(fck, {classes::kAnswerPositions[4]})) {
        try_answers(tried, steel_class, tried, "fck");
      }
      for (const std::string& tried : classes::answers_around(steel_class, {classes::kAnswerPositions[0]})) {
        try_answers(fck, tried, tried, "aco");
      }
      SCOPED_TRACE(std::string(module.code) + ", " + std::to_string(lines.size() / 3) + " answers refused");
      const auto run = testing_support::run_program(classes::keys_trying(module, at, lines));
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_NE(run.output.find(transcript + testing_support::material_dialogue_transcript(fck, steel_class, type)),
                std::string::npos)
          << run.output;
      EXPECT_EQ(testing_support::results_of(module, run.output), testing_support::sound_results(module));
    }
  }
}

}  // namespace
