/*
 * Runs the program on typed keys and compares its output, cut into screens, with what each choice
 * at the menu should bring up. The choices for the last item and the advice are looked up in the
 * module table, so they follow its order. Several tests let the input run out instead of typing
 * the keys that end the program.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue_runs.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;
using namespace std::string_literals;

namespace {

// A reference, so it can be bound before the string itself is initialised; the tests read the text
// later.
const std::string& kMenu = testing_support::kMenuScreen;

// The choice of the last item, which ends the program, and of the five-pile
// advice.
const std::string kEnd = program::modules().back().choice;
// KEP5 has to be in the module table, since the pointer is dereferenced during start-up.
const std::string kAdvice = program::module_named("KEP5")->choice;

TEST(Menu, EndsOnTheLastItemWithTheScreenKept) {
  // A space before the choice is accepted and echoed, and the last input ends without Enter.
  for (const std::string& input : {kEnd + "\n", " " + kEnd + "\n", kEnd}) {
    const auto run = run_program(input);
    EXPECT_EQ(run.exit_status, 0) << input;
    std::string answer = input;
    if (answer.back() == '\n') answer.pop_back();
    EXPECT_EQ(run.output, kMenu + answer + "\n\f\n") << input;
  }
}

TEST(Menu, ShowsTheMenuAgainForChoicesOutsideTheItems) {
  const std::string past_the_last = std::to_string(program::modules().size() + 1);
  const std::string further = std::to_string(program::modules().size() + 2);
  for (const std::string& choice : {further, "x"s, ""s, "0"s, "-3"s, "abc"s, past_the_last}) {
    const auto run = run_program(choice + "\n" + program::end_keys());
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 2u) << choice;
    // After an empty choice the screen is expected without the menu's last character.
    const std::string shown = !choice.empty() ? kMenu + choice : kMenu.substr(0, kMenu.size() - 1);
    EXPECT_EQ(screens[0], shown + "\n") << choice;
    EXPECT_EQ(screens[1], kMenu + program::end_keys()) << choice;
  }
}

TEST(Menu, FivePileAdviceWaitsForTheSpaceBar) {
  // A fraction after a comma still selects the advice.
  for (const std::string& choice : {kAdvice, kAdvice + ",5"}) {
    // Keys before the space are read and discarded.
    const auto run = run_program(choice + "\nab1\n \n" + program::end_keys());
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << choice;
    EXPECT_EQ(screens[0], kMenu + choice + "\n\n\n use bloco s/4 estacas com carga=4/5 de P\n") << choice;
    // The Enter after the space is an empty choice: the menu is shown again.
    EXPECT_EQ(screens[1], kMenu.substr(0, kMenu.size() - 1) + "\n");
    EXPECT_EQ(run.exit_status, 0);
  }
}

TEST(Menu, EndsAtTheEndOfInputWhileWaiting) {
  const auto run = run_program(kAdvice + "\nabc");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(screens_of(run.output).size(), 1u);
}

TEST(Menu, ChoicesWithAValueFromOneToTheLastItemStartTheTwoPileCap) {
  // The place of the space matters: the last item's number with a space after it starts the cap,
  // while a space before it ends the program.
  for (const std::string& choice : {"1"s, kEnd + " ", "2 "s, "1 "s, "01"s, "2.5"s, "1e1"s}) {
    const auto run = run_program(choice + "\n");
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 2u) << choice;
    EXPECT_EQ(lines_of(screens[1]).front(), "bloco s/ 2 estacas") << choice;
  }
}

TEST(Menu, NothingEnteredInOneModuleRunIsSeenInTheNext) {
  // The first cap is named and its small column raises the struts to 55
  // degrees; the second has no name and a column that needs no raise.
  const program::Module& kep2 = *program::module_named("KEP2");
  // The last answer is typed here as 20,25 in place of the one the helper would supply.
  const std::string first = testing_support::keys_to_last_answer(kep2, {{"a", "20"}, {"b", "20"}}) + "20,25\n" +
                            std::string(kep2.design->after_design);
  const std::string second = testing_support::keys_of_design(kep2, {{"nome", ""}});
  const auto screens = screens_of(run_program(first + second).output);
  // Each run takes four screens, so the reports are at 2 and 6; the ninth follows the second run.
  ASSERT_EQ(screens.size(), 9u);
  const auto first_report = lines_of(screens[2]);
  const auto second_report = lines_of(screens[6]);
  ASSERT_EQ(first_report.size(), 19u);
  ASSERT_EQ(second_report.size(), 19u);
  EXPECT_EQ(first_report[0], "bloco............................ B1");
  EXPECT_EQ(first_report[9], "inclinacao das bielas............ 55  graus");
  EXPECT_EQ(second_report[0], "bloco............................");
  // A raise left over from the first run would show 55 here.
  EXPECT_EQ(second_report[9], "inclinacao das bielas............ 46  graus");
  EXPECT_EQ(lines_of(screens[7]).front().find("B1"), std::string::npos);
}

}  // namespace
