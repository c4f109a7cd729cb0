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
#include "module_services/module_frame.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using program::Question;
using testing_support::lines_of;
using testing_support::run_program;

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
    std::string before;
    const char* next;  // the module of the next design
  };
  const Case cases[] = {
      {"the two-pile cap's larger-column prompt", "1\nB1\n150\n50\na\n50\n20,20\np\n", "KEP2"},
      {"the same, half answered", "1\nB1\n150\n50\na\n50\n20,20\np\n20", "KEP2"},
      {"the three-pile cap's larger-column prompt", "2\n150\n50\na\nB1\n90\n20,20\np\n", "KEP3"},
      {"the four-pile cap's larger-column prompt, after a refusal", "3\nB1\n120\n20,20\n150\n50\na\np\n30,0\n",
       "KEP4"},
      {"the wait after the excessive load, which else ends the program", "1\nB1\n150\n50\na\n500\n20,40\np\n",
       "KEP2"},
      {"the five-pile advice's wait", "4\n", "KEP2"},
      {"the strip footing's message", "7\n150\n50\na\nM1\n20\n1\n200\n", "TIVMAR"},
      {"the square footing's message", "8\n150\n50\na\nS1\n30\n5\n300,300\n", "TIVNEL"},
      {"the eccentric footing's message", "9\n150\n50\na\nT1\n2\n300\n25\n100\n1\n", "TIVOS"},
      {"the second square footing's first question", "8\n150\n50\na\nS1\n30\n50\n20,20\n s\n", "TIVNEL"},
      {"the second square footing's message", "8\n150\n50\na\nS1\n30\n5\n300,300\n s\nS2\n30\n5\n300,300\n",
       "TIVNEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_back_at_the_menu(c.before, next_design(module_of(c.next)));
  }
}

// There F10 is a key without a character like any other: ignored.
TEST(F10ToMenu, NotFromTheMenuNorTheSquareFootingsClosingQuestion) {
  struct Case {
    const char* what;
    std::string with_f10;
    std::string without;
  };
  const std::string square_footing = "8\n150\n50\na\nS1\n30\n50\n20,20\n ";
  const Case cases[] = {
      {"the menu", kF10 + "1" + kF10 + "0\n", "10\n"},
      {"the menu after a design", "4\n " + kF10 + "10\n", "4\n 10\n"},
      {"the closing question", square_footing + kF10 + "n" + kF10 + "\n10\n", square_footing + "n\n10\n"},
      {"the closing question, then another footing", square_footing + "s" + kF10 + "\nS2\n30\n50\n20,20\n n\n10\n",
       square_footing + "s\nS2\n30\n50\n20,20\n n\n10\n"},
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
