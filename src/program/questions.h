// A module's dialogue as a list of questions, and the keys that answer it:
// what the tests, the benchmarks and the soak type, built from the one
// description of each dialogue.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module_services/dialogue.h"
#include "module_services/module_parts.h"
#include "program/modules.h"

namespace program {

struct Question {
  enum class Kind { text, number, two_numbers, choice, materials } kind;
  // The columns it answers, in the order they are typed: one, the two of a
  // pair of numbers, or fck, aco and tipo for the materials.
  std::vector<std::string> columns;
  std::string prompt;  // as the console shows it before the answer
  console::Marker marker = console::Marker::shown;  // whether "? " follows the prompt
  services::Entry entry = services::Entry::any;  // numbers
  std::vector<std::string> offered;              // a choice's answers
};

// The questions of a design module's dialogue, in the order it asks them.
std::vector<Question> questions_of(const Module& module);

// The questions it asks again for each further element its closing question
// designs; none where it asks no closing question.
std::vector<Question> further_questions_of(const Module& module);

// The text each column is answered with; none to take the example's.
using AnswerTexts = std::function<std::optional<std::string>(std::string_view column)>;

// The keys that answer one question: each of its answers as typed at the
// prompt ('\n' is Enter): a line each, the two numbers of a pair on one
// line, separated by a comma.
std::string answer_keys(const Question& question, const AnswerTexts& texts);

// One element designed from these answers (the example's for the others),
// each read as the number or text it begins with, none refused: what the
// benchmarks time.
Element design_with(const Module& module, const AnswerTexts& texts);

// The example's answer of a column of a design module; empty if it has none.
std::string example_answer(const Module& module, std::string_view column);

// The keys that end the program at the menu: the choice of the table's last
// item, the end, and Enter.
std::string end_keys();

// A whole design from the menu: the item, every answer (the given ones, the
// example's for the others) and the keys that take the designed element back
// to the menu.
std::string design_keys(const Module& module, const AnswerTexts& texts = {});

}  // namespace program
