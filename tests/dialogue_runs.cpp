#include "dialogue_runs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace testing_support {

Answers with(Answers base, const Answers& changes) {
  for (const auto& [column, text] : changes) base[column] = text;
  return base;
}

std::string answer_of(const program::Module& module, const Answers& answers, const std::string& column) {
  const auto given = answers.find(column);
  return given != answers.end() ? given->second : program::example_answer(module, column);
}

std::string keys_answering(const program::Module& module, const std::vector<program::Question>& questions,
                           const Answers& answers) {
  const program::AnswerTexts texts = [&](std::string_view column) -> std::optional<std::string> {
    return answer_of(module, answers, std::string(column));
  };
  std::string keys;
  for (const program::Question& question : questions) {
    const auto line = question.kind == program::Question::Kind::two_numbers
                          ? answers.find(question.columns[0] + "," + question.columns[1])
                          : answers.end();
    keys += line != answers.end() ? line->second + "\n" : program::answer_keys(question, texts);
  }
  return keys;
}

std::string dialogue_keys(const program::Module& module, const Answers& answers) {
  return module.design != nullptr ? keys_answering(module, program::questions_of(module), answers) : "";
}

std::string keys_to_last_answer(const program::Module& module, const Answers& answers) {
  return std::string(module.choice) + "\n" + dialogue_keys(module, answers);
}

std::string keys_through(const program::Module& module, const Answers& answers, const std::string& column) {
  std::vector<program::Question> asked;
  for (const program::Question& question : program::questions_of(module)) {
    asked.push_back(question);
    if (std::find(question.columns.begin(), question.columns.end(), column) != question.columns.end()) {
      return std::string(module.choice) + "\n" + keys_answering(module, asked, answers);
    }
  }
  ADD_FAILURE() << module.code << " asks no question of the column " << column;
  return {};
}

std::string keys_of_design(const program::Module& module, const Answers& answers, const std::string& after_dialogue) {
  return keys_to_last_answer(module, answers) + after_dialogue + std::string(module.design->after_design) +
         program::end_keys();
}

DesignRun run_design_keys(const program::Module& module, const std::string& keys) {
  const RunResult run = run_program(keys);
  DesignRun cut{run.exit_status, screens_of(run.output), {}, {}, {}};
  EXPECT_EQ(cut.exit_status, 0) << module.code;
  const bool closing = module.design->another != nullptr;
  const bool report = module.design->report_before_sketch;
  // The menu, the sketch and the last menu at least, with the screens between.
  const std::size_t fewest = 3 + (closing ? 1 : 0) + (report ? 1 : 0);
  if (cut.screens.size() < fewest) {
    ADD_FAILURE() << module.code << ": " << cut.screens.size() << " screens, not a design back to the menu\n"
                  << run.output;
    return cut;
  }
  EXPECT_EQ(cut.screens.back(), kMenuScreen + program::end_keys()) << module.code;
  const std::size_t sketch = cut.screens.size() - (closing ? 3 : 2);
  const std::size_t dialogue_end = report ? sketch - 1 : sketch;
  cut.sketch = cut.screens[sketch];
  if (report) cut.report = lines_of(cut.screens[sketch - 1]);
  cut.dialogue.assign(cut.screens.begin() + 1, cut.screens.begin() + static_cast<std::ptrdiff_t>(dialogue_end));
  return cut;
}

DesignRun run_design(const program::Module& module, const Answers& answers, const std::string& after_dialogue) {
  return run_design_keys(module, keys_of_design(module, answers, after_dialogue));
}

std::string keys_with(const program::Module& module, std::size_t at, const program::AnswerTexts& first_try) {
  const auto example = [&](std::string_view column) -> std::optional<std::string> {
    return program::example_answer(module, column);
  };
  const auto tried = [&](std::string_view column) -> std::optional<std::string> {
    if (auto text = first_try(column)) return text;
    return example(column);
  };
  std::string keys = std::string(module.choice) + "\n";
  const auto questions = program::questions_of(module);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (i == at) keys += program::answer_keys(questions[i], tried);
    keys += program::answer_keys(questions[i], example);
  }
  return keys + std::string(module.design->after_design) + program::end_keys();
}

program::AnswerTexts answering(const std::string& column, const std::string& text) {
  // Captured by value, because the function returned may outlive the strings passed in.
  return [column, text](std::string_view c) -> std::optional<std::string> {
    return c == column ? std::optional<std::string>(text) : std::nullopt;
  };
}

std::string answer_line(const program::Question& q, const std::string& typed) {
  std::string line = q.prompt + (q.marker == console::Marker::shown ? "? " : "") + typed;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string typed_answers(const program::Module& module, const program::Question& q, const std::string& column,
                          const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < q.columns.size(); ++i) {
    if (i > 0) line += ",";
    line += q.columns[i] == column ? text : program::example_answer(module, q.columns[i]);
  }
  return line;
}

std::string results_of(const program::Module& module, const std::string& log) {
  const auto questions = program::questions_of(module);
  const program::Question& last = questions.back();
  const std::string last_answer = answer_line(last, typed_answers(module, last, "", ""));
  std::string out;
  bool after = false;
  for (const std::string& screen : screens_of(log)) {
    if (after) out += screen;
    // Set after the append, so the screen holding the last answer is itself left out. If that line
    // never appears, the result is empty.
    if (screen.find(last_answer) != std::string::npos) after = true;
  }
  return out;
}

std::string sound_results(const program::Module& module) {
  return results_of(module, run_program(program::design_keys(module) + program::end_keys()).output);
}

}  // namespace testing_support
