// Runs of a module's dialogue from the menu, built from the module's own
// description of its questions: its example element answered soundly, with
// other answers tried first at one question.
#pragma once

#include <string>

#include "program/modules.h"
#include "program/questions.h"

namespace testing_support {

// The module's design from the menu with the answers `first_try` given at the
// question `at` before its sound (example) answers, then the end of the
// program.
std::string keys_with(const program::Module& module, std::size_t at, const program::AnswerTexts& first_try);

// The answers `first_try` gives to the columns it names, at the question
// `at`: the other columns of that question keep their example answers.
program::AnswerTexts answering(const std::string& column, const std::string& text);

// The line a question's answer is typed on, as the log shows it (without
// trailing blanks).
std::string answer_line(const program::Question& q, const std::string& typed);

// A question's answers as typed on its line: the example's, `text` for the
// one column.
std::string typed_answers(const program::Module& module, const program::Question& q, const std::string& column,
                          const std::string& text);

// The screens after the dialogue: from the one after the screen where the
// last question is answered with the example's answer.
std::string results_of(const program::Module& module, const std::string& log);

// The same for the example element answered soundly.
std::string sound_results(const program::Module& module);

}  // namespace testing_support
