// No design walks a dimension up for long: where the strip footing's slab or
// the eccentric footing's slab and beam would have to grow past 100 m, the
// design ends with its loop's own message at once, whatever answers were
// accepted.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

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
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      // fck a slip of the exponent, the soil pressure in the wrong unit.
      {"7\n1e-6\n50\na\nM\n0.01\n10000\n20\n", "cisalhamento excessivo na sapata: aumente fck"},
      {"7\n0.0001\n50\na\nM\n0.1\n5000\n20\n", "cisalhamento excessivo na sapata: aumente fck"},
      {"9\n0.0001\n50\na\nE\n10\n20\n25\n100\n1\n", "flexao excessiva na laje: aumente fck"},
      {"9\n1e-6\n50\na\nE\n40\n20\n25\n100\n3\n", "flexao excessiva na laje: aumente fck"},
      // A pile of 277 cm under a 7 cm wall: the beam would pass 100 m in torsion.
      {"9\n77.05\n24\na\nX\n10.82\n7\n277.4\n4\n2\n", "torcao excessiva na viga: aumente fck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Beyond what starting and ending the program takes here and now (one
    // started under Wine takes a good part of the time allowed).
    const double start_and_end = timed_run("10\n").seconds;
    const TimedRun timed = timed_run(std::string(c.keys) + " 10\n");
    EXPECT_EQ(timed.run.exit_status, 0);
    EXPECT_NE(timed.run.output.find(std::string("\n") + c.message + "\n"), std::string::npos) << timed.run.output;
    EXPECT_LT(timed.seconds - start_and_end, 0.2);
  }
}

}  // namespace
