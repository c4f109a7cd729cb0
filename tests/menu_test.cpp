/*
 * Feeds whole key sequences to the program and checks the screens it prints back, from the choice
 * at the menu to the screens of a design. Input goes through run_program, and the output is
 * compared either whole or cut up by screens_of and lines_of. The tests cover which answers end
 * the run, repeat the menu, show advice or open a design, and that two designs in one run stay
 * apart.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

const std::string& kMenu = testing_support::kMenuScreen;

TEST(Menu, EndsOnChoiceTenWithTheScreenKept) {
  for (const char* input : {"10\n", " 10\n", "10"}) {
    const auto run = run_program(input);
    EXPECT_EQ(run.exit_status, 0) << input;
    std::string answer = input;
    if (answer.back() == '\n') answer.pop_back();
    // The echo keeps the answer as typed, blanks included: " 10\n" shows " 10". An answer cut off
    // by the end of input prints the same as one closed by Enter.
    EXPECT_EQ(run.output, kMenu + answer + "\n\f\n") << input;
  }
}

TEST(Menu, ShowsTheMenuAgainForChoicesOutsideOneToTen) {
  for (const char* choice : {"12", "x", "", "0", "-3", "abc", "11"}) {
    const auto run = run_program(std::string(choice) + "\n10\n");
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 2u) << choice;
    // An empty choice leaves the prompt line without the last character of kMenu.
    const std::string shown = *choice ? kMenu + choice : kMenu.substr(0, kMenu.size() - 1);
    EXPECT_EQ(screens[0], shown + "\n") << choice;
    EXPECT_EQ(screens[1], kMenu + "10\n") << choice;
  }
}

TEST(Menu, FivePileAdviceWaitsForTheSpaceBar) {
  for (const char* choice : {"4", "4,5"}) {
    // Keys before the space are read and discarded.
    const auto run = run_program(std::string(choice) + "\nab1\n \n10\n");
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 3u) << choice;
    EXPECT_EQ(screens[0], kMenu + choice + "\n\n\n use bloco s/4 estacas com carga=4/5 de P\n") << choice;
    // The Enter after the space is an empty choice: the menu is shown again.
    EXPECT_EQ(screens[1], kMenu.substr(0, kMenu.size() - 1) + "\n");
    EXPECT_EQ(run.exit_status, 0);
  }
}

TEST(Menu, EndsAtTheEndOfInputWhileWaiting) {
  const auto run = run_program("4\nabc");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(screens_of(run.output).size(), 1u);
}

TEST(Menu, ChoicesWithAValueFromOneToTenStartTheTwoPileCap) {
  // Here "10 " with a blank after it opens the cap, while "10" ends the run; "1e1" counts by its
  // value, ten.
  for (const char* choice : {"1", "10 ", "2 ", "1 ", "01", "2.5", "1e1"}) {
    const auto run = run_program(std::string(choice) + "\n");
    const auto screens = screens_of(run.output);
    ASSERT_EQ(screens.size(), 2u) << choice;
    EXPECT_EQ(lines_of(screens[1]).front(), "bloco s/ 2 estacas") << choice;
  }
}

TEST(Menu, NothingEnteredInOneModuleRunIsSeenInTheNext) {
  // The first cap is named and its small column raises the struts to 55
  // degrees; the second has no name and a column that needs no raise.
  const std::string first = "1\nB1\n150\n50\na\n50\n20,20\np\n20,25\n  ";
  const std::string second = "1\n\n150\n50\na\n50\n20,40\np\n  10\n";
  const auto screens = screens_of(run_program(first + second).output);
  ASSERT_EQ(screens.size(), 9u);
  const auto first_report = lines_of(screens[2]);
  // The second report comes four screens after the first, 2 and then 6, as both designs pass
  // through the same screens.
  const auto second_report = lines_of(screens[6]);
  ASSERT_EQ(first_report.size(), 19u);
  ASSERT_EQ(second_report.size(), 19u);
  EXPECT_EQ(first_report[0], "bloco............................ B1");
  EXPECT_EQ(first_report[9], "inclinacao das bielas............ 55  graus");
  EXPECT_EQ(second_report[0], "bloco............................");
  EXPECT_EQ(second_report[9], "inclinacao das bielas............ 46  graus");
  EXPECT_EQ(lines_of(screens[7]).front().find("B1"), std::string::npos);
}

}  // namespace
