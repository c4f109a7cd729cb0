// No design walks a dimension up for long: where the strip footing's slab or
// the eccentric footing's slab and beam would have to grow past 100 m, the
// design ends with its loop's own message at once, whatever answers were
// accepted.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "dialogue_runs.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::run_program;

namespace {

struct TimedRun {
  testing_support::RunResult run;
  double seconds;
};

TimedRun timed_run(const std::string& keys) {
  const auto start = std::chrono::steady_clock::now();
  testing_support::RunResult run = run_program(keys);
  return {std::move(run), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

TEST(BoundedDesigns, AbsurdButAcceptedAnswersEndInTheirLoopsMessagesAtOnce) {
  struct Case {
    const char* module;
    testing_support::Answers answers;  // the module's example for the others
    const char* message;
  };
  const Case cases[] = {
      // fck a slip of the exponent, the soil pressure in the wrong unit.
      {"TIVMAR", {{"fck", "1e-6"}, {"nome", "M"}, {"sadm", "0.01"}, {"q", "10000"}},
       "cisalhamento excessivo na sapata: aumente fck"},
      {"TIVMAR", {{"fck", "0.0001"}, {"nome", "M"}, {"sadm", "0.1"}, {"q", "5000"}},
       "cisalhamento excessivo na sapata: aumente fck"},
      {"TIVOS", {{"fck", "0.0001"}, {"nome", "E"}}, "flexao excessiva na laje: aumente fck"},
      {"TIVOS", {{"fck", "1e-6"}, {"nome", "E"}, {"q", "40"}, {"solo", "3"}}, "flexao excessiva na laje: aumente fck"},
      // A pile of 277 cm under a 7 cm wall: the beam would pass 100 m in torsion.
      {"TIVOS",
       {{"fck", "77.05"}, {"aco", "24"}, {"nome", "X"}, {"q", "10.82"}, {"esp", "7"}, {"dia", "277.4"}, {"CF", "4"},
        {"solo", "2"}},
       "torcao excessiva na viga: aumente fck"},
  };
  for (const Case& c : cases) {
    const std::string answers = testing_support::keys_to_last_answer(*program::module_named(c.module), c.answers);
    SCOPED_TRACE(answers);
    // Beyond what starting and ending the program takes here and now (one
    // started under Wine takes a good part of the time allowed).
    const double start_and_end = timed_run(program::end_keys()).seconds;
    const TimedRun timed = timed_run(answers + " " + program::end_keys());
    EXPECT_EQ(timed.run.exit_status, 0);
    EXPECT_NE(timed.run.output.find(std::string("\n") + c.message + "\n"), std::string::npos) << timed.run.output;
    EXPECT_LT(timed.seconds - start_and_end, 0.2);
  }
}

}  // namespace
