// Loads, column sides, fck and the steel class must be greater than zero: an
// answer at or below zero is refused at its prompt, which is shown again, and
// the design then goes on as if only the sound answer had been given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using testing_support::material_dialogue_transcript;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

const std::string kRefused = "valor deve ser maior que zero\n";

struct Case {
  const char* what;
  std::vector<std::string> sound;    // the menu item and the answers of a sound design
  std::size_t at;                    // the answer the refused ones come before
  std::vector<std::string> refused;  // answers refused there (a whole material dialogue at fck)
  std::string shown;                 // what the log shows from the first refused answer on
};

std::string keys(const std::vector<std::string>& answers) {
  std::string out;
  for (const auto& answer : answers) out += answer + "\n";
  return out + "  10\n";  // a space for the report, one for the sketch, then the end
}

// The report: the screen before the sketch and the final menu.
std::string report_of(const std::string& log) {
  const auto screens = screens_of(log);
  return screens.size() >= 3 ? screens[screens.size() - 3] : "";
}

TEST(EntryRule, RefusedAnswersAreAskedAgainAndChangeNothing) {
  const std::vector<std::string> kep2 = {"1", "B1", "150", "50", "a", "50", "20,40", "p"};
  const std::vector<std::string> kep3 = {"2", "150", "50", "a", "B1", "60", "30,40", "p"};
  const std::vector<std::string> kep4 = {"3", "B1", "80", "30,40", "150", "50", "a", "p"};
  const std::string kep3_column_prompt =
      "secao pilar insuficiente min = 873.4459775338092  cm2  entre com dimensoes a,b?\n";
  const Case cases[] = {
      {"negative load", kep2, 5, {"-100"},
       "carga do pilar (t)-100\n" + kRefused + "carga do pilar (t)50\n"},
      {"empty load, then a load that reads as 0", kep3, 5, {"", "x"},
       "carga do pilar (t)\n" + kRefused + "carga do pilar (t)x\n" + kRefused + "carga do pilar (t)60\n"},
      {"one bad side repeats both", kep4, 3, {"30,0"},
       "dimensoes do pilar a,b (cm)30,0\n" + kRefused + "dimensoes do pilar a,b (cm)30,40\n"},
      {"a single side reads the other as 0", kep2, 6, {"20"},
       "dimensoes do pilar a,b (cm)20\n" + kRefused + "dimensoes do pilar a,b (cm)20,40\n"},
      {"zero fck", kep2, 2, {"0", "50", "a"},
       material_dialogue_transcript("0", "50", "a") + kRefused + material_dialogue_transcript("150", "50", "a")},
      {"negative fck, also with a bad type letter", kep4, 4, {"-150", "50", "x"},
       material_dialogue_transcript("-150", "50", "x") + kRefused +
           material_dialogue_transcript("150", "50", "a")},
      {"zero steel class", kep3, 1, {"150", "0", "a"},
       material_dialogue_transcript("150", "0", "a") + kRefused + material_dialogue_transcript("150", "50", "a")},
      {"negative steel class", kep2, 2, {"150", "-50", "b"},
       material_dialogue_transcript("150", "-50", "b") + kRefused +
           material_dialogue_transcript("150", "50", "a")},
      {"the larger column of the two-pile cap", {"1", "B1", "150", "50", "a", "50", "20,20", "p", "20,25"}, 8,
       {"0,25"},
       "secao do pilar insuficiente  entre com dimensoes (a , b)? 0,25\n" + kRefused +
           "secao do pilar insuficiente  entre com dimensoes (a , b)? 20,25\n"},
      {"the larger column of the three-pile cap", {"2", "150", "50", "a", "B1", "90", "20,20", "p", "30,40"}, 8,
       {"30,-1"}, kep3_column_prompt + "30,-1\n" + kRefused + kep3_column_prompt + "30,40\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> answers = c.sound;
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(c.at), c.refused.begin(), c.refused.end());
    const auto run = run_program(keys(answers));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    const std::string report = report_of(run.output);
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(report, report_of(run_program(keys(c.sound)).output));
  }
}

}  // namespace
