#include "dialogue_runs.h"

#include "test_support.h"

namespace testing_support {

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
    if (screen.find(last_answer) != std::string::npos) after = true;
  }
  return out;
}

std::string sound_results(const program::Module& module) {
  return results_of(module, run_program(program::design_keys(module) + program::end_keys()).output);
}

}  // namespace testing_support
