/*
 * Finds out what a module asks by running its dialogue against a source that notes each question
 * and answers it at once. The same source, given texts by the caller, designs an element without a
 * console. From the noted questions the key strokes of a whole run are put together: the menu
 * choice, the answers and the keys after the design. Apart from the closing keys, the functions
 * here need a module that has a design entry, as they use it unchecked.
 */
#include "program/questions.h"

#include "numeric/number_format.h"

namespace program {
namespace {

using num::Real;

// An answer source that lists the questions as they are asked, answering
// each with the given text (the example's where none is given), read as the
// line editor would; nothing is refused.
class QuestionList : public services::Dialogue {
 public:
  // The module is held by reference and has to outlive the list; the texts are copied in.
  explicit QuestionList(const Module& module, AnswerTexts texts = {})
      : Dialogue(nullptr), module_(module), texts_(std::move(texts)) {}

  std::string text(const char* column, std::string_view prompt, console::Marker marker) override {
    add(Question::Kind::text, {column}, std::string(prompt)).marker = marker;
    return answer(column);
  }

  Real number(const char* column, std::string_view prompt, console::Marker marker, services::Entry entry) override {
    Question& q = add(Question::Kind::number, {column}, std::string(prompt));
    q.marker = marker;
    q.entry = entry;
    return num::number_value(answer(column));
  }

  void two_numbers(const char* first_column, const char* second_column, const std::vector<console::Printed>& prompt,
                   console::Marker marker, services::Entry entry, Real& first, Real& second) override {
    Question& q = add(Question::Kind::two_numbers, {first_column, second_column}, console::text_of(prompt));
    q.marker = marker;
    q.entry = entry;
    first = num::number_value(answer(first_column));
    second = num::number_value(answer(second_column));
  }

  std::size_t choice(const char* column, std::string_view prompt, std::string_view,
                     std::span<const std::string_view> offered, services::AfterChoice) override {
    Question& q = add(Question::Kind::choice, {column}, std::string(prompt));
    for (std::string_view answer : offered) q.offered.emplace_back(answer);
    const std::string example = answer(column);
    // An answer that matches no offered text counts as the first one, so the dialogue goes on and
    // its later questions are still listed.
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (offered[i] == example) return i;
    }
    return 0;
  }

  design_basis::Materials materials(design_basis::MaterialRules rules) override {
    // One question with three columns and no prompt; answer_keys later gives each column a line of
    // its own.
    add(Question::Kind::materials, {"fck", "aco", "tipo"}, "");
    design_basis::Materials m;
    m.fck = num::number_value(answer("fck"));
    m.steel_class = num::number_value(answer("aco"));
    m.steel_type = answer("tipo");
    // The outcome is not looked at, so a steel type that is not accepted does not stop the
    // listing.
    design_basis::take_materials(m, rules);
    return m;
  }

  std::vector<Question> questions;

 private:
  // The reference returned points into the vector and holds only until the next question is added,
  // so callers fill in the marker and the entry at once. Questions that set neither keep the
  // defaults given here.
  Question& add(Question::Kind kind, std::vector<std::string> columns, std::string prompt) {
    Question q{kind, std::move(columns), std::move(prompt), console::Marker::shown, services::Entry::any, {}};
    questions.push_back(std::move(q));
    return questions.back();
  }

  std::string answer(std::string_view column) const {
    // A text the caller gives wins even when it is empty; the example is used only when the caller
    // has none for the column.
    if (texts_) {
      if (auto text = texts_(column)) return *text;
    }
    return example_answer(module_, column);
  }

  const Module& module_;
  AnswerTexts texts_;
};

}  // namespace

std::vector<Question> questions_of(const Module& module) {
  QuestionList list(module);
  module.design->dialogue(list);
  // The list is a member of a local object, which is not moved on return by itself; without the
  // move it would be copied.
  return std::move(list.questions);
}

std::vector<Question> further_questions_of(const Module& module) {
  QuestionList list(module);
  module.design->further_dialogue(list);
  return std::move(list.questions);
}

Element design_with(const Module& module, const AnswerTexts& texts) {
  QuestionList answers(module, texts);
  // With no sketch console nothing is drawn. The questions noted along the way are dropped with
  // the local list.
  return module.design->element(answers, nullptr);
}

std::string example_answer(const Module& module, std::string_view column) {
  for (const services::Answer& answer : module.design->example) {
    if (column == answer.column) return answer.text;
  }
  // A column the example does not have is answered with an empty text.
  return {};
}

std::string answer_keys(const Question& question, const AnswerTexts& texts) {
  std::vector<std::string> answers;
  for (const std::string& column : question.columns) {
    std::optional<std::string> text = texts ? texts(column) : std::nullopt;
    answers.push_back(text ? *text : "");
  }
  // Two numbers are typed on one line, "3" and "4" as "3,4" and a line feed. Other questions take
  // a line for each column, so materials need three. A column without a text becomes an empty
  // answer, not a missing line, which keeps the later answers at their own prompts.
  if (question.kind == Question::Kind::two_numbers) return answers[0] + "," + answers[1] + "\n";
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\n";
  return keys;
}

std::string end_keys() { return std::string(modules().back().choice) + "\n"; }

std::string design_keys(const Module& module, const AnswerTexts& texts) {
  // Falls back to the example for each column by itself, so a caller can change one answer and
  // leave the rest. It captures its arguments by reference and is used only within this call.
  const AnswerTexts or_example = [&](std::string_view column) -> std::optional<std::string> {
    if (texts) {
      if (auto text = texts(column)) return text;
    }
    return example_answer(module, column);
  };
  std::string keys = std::string(module.choice) + "\n";
  for (const Question& question : questions_of(module)) keys += answer_keys(question, or_example);
  // The keys end with those the module needs after its design. The end of the program is not among
  // them; end_keys gives that.
  return keys + std::string(module.design->after_design);
}

}  // namespace program
