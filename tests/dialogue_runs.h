// Runs of a module's dialogue from the menu, built from the module's own
// description of its questions: an element answered by column (the example's
// answer for the columns not given), the keys that type it, and its run
// through the headless log cut into its screens; and the example element with
// other answers tried first at one question.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program/modules.h"
#include "program/questions.h"

namespace testing_support {

// The answers of one element by column ("P", "a", "estaca"...), each as typed
// at its prompt: a text of several lines ('\n' between them) types answers
// the prompt refuses, then the one it takes. The two numbers of a pair may be
// typed as one line, given under their columns joined by a comma ("a,b").
using Answers = std::map<std::string, std::string>;

// The answers of `base` with `changes` over them.
Answers with(Answers base, const Answers& changes);

// The answer an element gives to a column: the one given, else the example's.
std::string answer_of(const program::Module& module, const Answers& answers, const std::string& column);

// The keys that answer these questions of the module ('\n' is Enter).
std::string keys_answering(const program::Module& module, const std::vector<program::Question>& questions,
                           const Answers& answers);

// The keys that answer the module's whole dialogue.
std::string dialogue_keys(const program::Module& module, const Answers& answers = {});

// The keys from the menu through the dialogue's last answer: the module's
// item, then its dialogue (none for a module that asks nothing).
std::string keys_to_last_answer(const program::Module& module, const Answers& answers = {});

// The keys from the menu through the answer to the question that asks
// `column`: what a run reads before it stops there.
std::string keys_through(const program::Module& module, const Answers& answers, const std::string& column);

// The keys of a whole design from the menu, then the end of the program: up
// to the last answer, `after_dialogue` (the answers to what the design asks
// besides, such as a larger column, or a further element after the closing
// question), the keys that take the designed element back to the menu, the
// end.
std::string keys_of_design(const program::Module& module, const Answers& answers = {},
                           const std::string& after_dialogue = "");

// A designed element's run from the menu back to the menu, where the program
// ended, cut into its screens from the end: the last is the menu, before it
// the closing question (where the module asks one), before that the sketch,
// and before that the report (where a report screen comes before the sketch).
struct DesignRun {
  int exit_status = -1;
  std::vector<std::string> screens;   // every screen of the log
  std::vector<std::string> dialogue;  // the screens after the menu's, up to the report or the sketch
  std::vector<std::string> report;    // the report screen's lines; none where there is no report screen
  std::string sketch;
};

// The run of these keys, which must design an element of the module as its
// last and end the program at the menu; a failure where they do not.
DesignRun run_design_keys(const program::Module& module, const std::string& keys);

// The run of a whole design of these answers (see keys_of_design).
DesignRun run_design(const program::Module& module, const Answers& answers = {},
                     const std::string& after_dialogue = "");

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
