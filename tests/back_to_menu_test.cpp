// F10 gives a design up for the menu: at every question of every module's
// dialogue (generated from the one description of each dialogue), at the
// prompts the runs ask besides, and at every wait for the space bar. The menu
// then starts as it does in a fresh run, and the next design is the design
// of a fresh run. At the menu's own question and at the square footing's
// closing question F10 does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "dialogue_runs.h"
#include "module_services/module_frame.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using program::Question;
using testing_support::Answers;
using testing_support::lines_of;
using testing_support::run_program;
using testing_support::with;

namespace {

// What a terminal sends for F10, as the headless log reads it.
const std::string kF10 = "\x1b[21~";

const program::Module& module_of(const char* code) { return *program::module_named(code); }

// A whole design of the module from a fresh menu, then the end.
std::string next_design(const program::Module& module) { return program::design_keys(module) + program::end_keys(); }

// F10 typed after `before` leaves the screen as it stood, which the log
// writes as it writes it at the end of the input, and the rest of the log is
// that of a fresh run of `after`.
void expect_back_at_the_menu(const std::string& before, const std::string& after) {
  const auto given_up = run_program(before + kF10 + after);
  const auto stopped_there = run_program(before);
  const auto fresh = run_program(after);
  EXPECT_EQ(given_up.exit_status, 0);
  EXPECT_EQ(given_up.output, stopped_there.output + fresh.output);
}

// The codes of the design modules.
std::vector<const char*> design_modules() {
  std::vector<const char*> out;
  for (const program::Module& module : program::modules()) {
    if (module.design != nullptr) out.push_back(module.code);
  }
  return out;
}

class F10ToMenuInEachModule : public ::testing::TestWithParam<const char*> {};

// At each prompt (each answer line of the materials too): before anything is
// typed, with half an answer typed, and after an answer the prompt refused.
TEST_P(F10ToMenuInEachModule, FromEveryQuestionOfTheDialogue) {
  const program::Module& module = module_of(GetParam());
  const auto example = [&](std::string_view column) -> std::optional<std::string> {
    return program::example_answer(module, column);
  };
  std::string answered = std::string(module.choice) + "\n";
  for (const Question& question : program::questions_of(module)) {
    const std::string keys = program::answer_keys(question, example);
    std::string refused;
    if (question.kind == Question::Kind::choice) refused = "?\n";
    if (question.kind == Question::Kind::number && question.entry == services::Entry::positive) refused = "0\n";
    if (question.kind == Question::Kind::two_numbers && question.entry == services::Entry::positive) refused = "0,0\n";
    for (const std::string& line : lines_of(keys)) {
      std::vector<std::string> tries = {"", line.substr(0, 1)};
      if (!refused.empty()) tries.push_back(refused);
      for (const std::string& typed : tries) {
        SCOPED_TRACE(std::string(module.code) + " at \"" + question.prompt + "\" (" + question.columns.front() +
                     ") after \"" + typed + "\"");
        expect_back_at_the_menu(answered + typed, next_design(module));
      }
      answered += line + "\n";
    }
  }
}

// At each wait of a designed element: the spaces its keys after the design
// begin with end one wait each.
TEST_P(F10ToMenuInEachModule, FromEveryWaitForTheSpaceBar) {
  const program::Module& module = module_of(GetParam());
  const std::string design = program::design_keys(module);
  const std::string after_answers = std::string(module.design->after_design);
  const std::string answers = design.substr(0, design.size() - after_answers.size());
  const std::size_t waits = after_answers.find_first_not_of(' ') == std::string::npos
                                ? after_answers.size()
                                : after_answers.find_first_not_of(' ');
  ASSERT_GT(waits, 0u);
  for (std::size_t ended = 0; ended < waits; ++ended) {
    SCOPED_TRACE(std::string(module.code) + " at wait " + std::to_string(ended + 1));
    // Keys other than the space are read and discarded before it.
    expect_back_at_the_menu(answers + std::string(ended, ' ') + "xy", next_design(module));
  }
}

std::string module_name(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryDesignModule, F10ToMenuInEachModule, ::testing::ValuesIn(design_modules()), module_name);

// The prompts and waits a run has besides its dialogue and its design's waits.
TEST(F10ToMenu, FromThePromptsAndWaitsOutsideTheDialogue) {
  struct Case {
    const char* what;
    const char* module;  // where F10 is typed
    Answers answers;     // its dialogue's
    std::string after;   // the keys after the dialogue, up to F10
    const char* next;    // the module of the next design
  };
  const program::Module& square_footing = module_of("TIVNEL");
  const Answers too_small_for_the_column = {{"N", "5"}, {"a", "300"}, {"b", "300"}};
  const Case cases[] = {
      {"the two-pile cap's larger-column prompt", "KEP2", {{"a", "20"}, {"b", "20"}}, "", "KEP2"},
      {"the same, half answered", "KEP2", {{"a", "20"}, {"b", "20"}}, "20", "KEP2"},
      {"the three-pile cap's larger-column prompt", "KEP3", {{"P", "90"}, {"a", "20"}, {"b", "20"}}, "", "KEP3"},
      {"the four-pile cap's larger-column prompt, after a refusal", "KEP4",
       {{"P", "120"}, {"a", "20"}, {"b", "20"}}, "30,0\n", "KEP4"},
      {"the wait after the excessive load, which else ends the program", "KEP2", {{"P", "500"}}, "", "KEP2"},
      {"the five-pile advice's wait", "KEP5", {}, "", "KEP2"},
      {"the strip footing's message", "TIVMAR", {{"nome", "M1"}, {"sadm", "20"}, {"q", "1"}, {"esp", "200"}}, "",
       "TIVMAR"},
      {"the square footing's message", "TIVNEL", too_small_for_the_column, "", "TIVNEL"},
      {"the eccentric footing's message", "TIVOS", {{"nome", "T1"}, {"q", "2"}, {"esp", "300"}}, "", "TIVOS"},
      {"the second square footing's first question", "TIVNEL", {}, " s\n", "TIVNEL"},
      {"the second square footing's message", "TIVNEL", too_small_for_the_column,
       " s\n" + testing_support::keys_answering(square_footing, program::further_questions_of(square_footing),
                                                with(too_small_for_the_column, {{"nome", "S2"}})),
       "TIVNEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_back_at_the_menu(testing_support::keys_to_last_answer(module_of(c.module), c.answers) + c.after,
                            next_design(module_of(c.next)));
  }
}

// There F10 is a key without a character like any other: ignored.
TEST(F10ToMenu, NotFromTheMenuNorTheSquareFootingsClosingQuestion) {
  struct Case {
    const char* what;
    std::string with_f10;
    std::string without;
  };
  // The end item, also with F10 among its characters; the square footing's
  // example up to its closing question, and the keys of a second footing.
  const std::string end = program::end_keys();
  const std::string end_with_f10 = kF10 + end.substr(0, 1) + kF10 + end.substr(1);
  const std::string advice = testing_support::keys_to_last_answer(module_of("KEP5")) + " ";
  const program::Module& square_footing = module_of("TIVNEL");
  const std::string closing = testing_support::keys_to_last_answer(square_footing) + " ";
  const std::string second_footing =
      testing_support::keys_answering(square_footing, program::further_questions_of(square_footing), {{"nome", "S2"}});
  const std::string another_footing = "\n" + second_footing + " n\n" + end;
  const Case cases[] = {
      {"the menu", end_with_f10, end},
      {"the menu after a design", advice + kF10 + end, advice + end},
      {"the closing question", closing + kF10 + "n" + kF10 + "\n" + end, closing + "n\n" + end},
      {"the closing question, then another footing", closing + "s" + kF10 + another_footing,
       closing + "s" + another_footing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = run_program(c.with_f10);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, run_program(c.without).output);
  }
}

// A device learns from the screen model where F10 leads to the menu: at a
// question asked with it, at a wait for the space bar, and nowhere after
// either ends.
TEST(F10ToMenu, TheScreenModelSaysWhereF10LeadsToTheMenu) {
  struct Watcher : testing_support::ScriptedDisplay {
    std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override {
      seen += screen.f10_back_to_menu ? 'y' : 'n';
      return ScriptedDisplay::next_key(screen, wait);
    }
    std::string seen;
  } watcher;
  console::Console con(watcher);
  watcher.type("a\nb\n ");
  console::input_text(con, console::Marker::shown);
  console::input_text(con, console::Marker::shown, console::OnF10::back_to_menu);
  services::wait_for_space(con);
  EXPECT_EQ(watcher.seen, "nnyyy");
  EXPECT_FALSE(con.screen().f10_back_to_menu);

  for (const auto& give_up : std::initializer_list<std::function<void()>>{
           [&] { console::input_text(con, console::Marker::shown, console::OnF10::back_to_menu); },
           [&] { services::wait_for_space(con); }}) {
    watcher.type("1");
    watcher.press({0, console::kScanF10});
    watcher.type("z");
    EXPECT_THROW(give_up(), console::BackToMenu);
    EXPECT_FALSE(con.screen().f10_back_to_menu);
    EXPECT_FALSE(con.screen().typing);
    EXPECT_EQ(con.poll_key(), "z");  // the keys after F10 wait for what asks next
  }
}

}  // namespace
