// Random answer streams through every menu item, run against the built
// program: every run ends, without a crash or a sanitizer report, with exit
// status 0, or 1 (the arithmetic fault stop) where the stream holds an answer
// whose size can reach it, and its log keeps its own form (no row wider than
// 80 cells, no control character but the form-feed lines).
//
// FUNDACOES_SOAK_SEED and FUNDACOES_SOAK_STREAMS change the first seed and the
// number of streams (each stream has a seed of its own, counted from the
// first), so a run covers the same streams on every machine. A failure shows
// its seed and its keys.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

namespace {

const std::set<std::string> kAskForALargerColumn = {"KEP2", "KEP3", "KEP4"};

class Answers {
 public:
  explicit Answers(std::uint64_t seed) : rng_(seed) {}

  // Whether an answer given so far is large or small enough that a design
  // value cannot be stored: only then may the stream end in the fault stop.
  bool can_overflow() const { return can_overflow_; }

  // One stream: one to three designs, then the end of the program.
  std::string stream() {
    std::string keys;
    for (int designs = pick(1, 3); designs > 0; --designs) keys += design();
    return keys + "10\n";
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T>
  const T& one_of(const std::vector<T>& values) {
    return values[static_cast<std::size_t>(pick(0, static_cast<int>(values.size()) - 1))];
  }

  // An odd answer: what a slip of the hand, a paste or a stray key can give.
  std::string odd() {
    static const std::vector<std::string> odd = {
        "0", "-5", "", "x", "-1e-40", "&H10", "&HFFFF", " 7", "1,5", "2.5e1", "999999",
        "\x01\x02", "\x7f\x7f", "\x1b" "12", "\xc3\xa7\xc3\xa3o", "\xe2\x82\xac", "5\r\n",
        "\x08", std::string(260, 'a'), "\xff\xfe", "\t3"};
    // Beyond the single range, or so near it (or so near zero) that a
    // product or a quotient of the design leaves it.
    static const std::vector<std::string> overflowing = {"1e30", "1e39", "1e-45", "1d400", std::string(300, '9')};
    if (chance(0.2)) {
      can_overflow_ = true;
      return one_of(overflowing);
    }
    return one_of(odd);
  }
  std::string number(double low, double high) {
    if (chance(0.12)) return odd();
    const double x = std::uniform_real_distribution<double>(low, high)(rng_);
    return chance(0.6) ? std::to_string(static_cast<long>(x)) : std::to_string(x).substr(0, pick(3, 8));
  }
  std::string letter(const std::vector<std::string>& good) {
    return chance(0.15) ? one_of<std::string>({"A", "P", "x", "", "sim", "\xc3\xa1"}) : one_of(good);
  }
  std::string name() {
    return chance(0.2) ? odd() : one_of<std::string>({"B1", "P12", "S-3", "bloco A", std::string(pick(1, 60), 'X')});
  }
  // The keys that end a wait: now and then stray keys before the space.
  std::string wait() { return (chance(0.2) ? one_of<std::string>({"x", "\r", "\x1b", "1\n", "\x7f"}) : "") + " "; }

  // An answer near the example's: from a third of it to three times it.
  std::string near(const std::string& example) {
    const double x = std::atof(example.c_str());
    return number(x / 3, x * 3);
  }

  std::string answer(const program::Module& module, const program::Question& q, const std::string& column) {
    const std::string example = program::example_answer(module, column);
    switch (q.kind) {
      case program::Question::Kind::text:
        return name();
      case program::Question::Kind::choice:
        return letter(q.offered);
      case program::Question::Kind::materials:
        if (column == "fck") return number(40, 320);
        if (column == "aco") {
          return chance(0.9) ? one_of<std::string>({"24", "32", "40", "50", "60"}) : number(1, 80);
        }
        return letter({"a", "b"});
      case program::Question::Kind::number:
      case program::Question::Kind::two_numbers:
        break;
    }
    return near(example);
  }

  std::string design() {
    const auto modules = program::modules();
    const std::string item = chance(0.05) ? one_of<std::string>({"0", "11", "x", "", "2.5", "1 "})
                                          : std::to_string(pick(1, 9));
    std::string keys = item + "\n";
    const program::Module* module = nullptr;
    for (const program::Module& m : modules) {
      if (item == m.choice && m.design != nullptr) module = &m;
    }
    if (module == nullptr) return keys + wait();
    for (const program::Question& q : program::questions_of(*module)) {
      keys += program::answer_keys(q, [&](std::string_view column) -> std::optional<std::string> {
        return answer(*module, q, std::string(column));
      });
    }
    // The caps that ask for a larger column take two more pairs of sides.
    if (kAskForALargerColumn.count(module->code) > 0) {
      for (int i = 0; i < 2; ++i) keys += number(15, 90) + "," + number(15, 90) + "\n";
    }
    keys += wait() + wait();
    if (std::string(module->code) == "TIVNEL") keys += letter({"n", "s"}) + "\n";
    return keys;
  }

  std::mt19937_64 rng_;
  bool can_overflow_ = false;
};

// What the log must keep, whatever the answers; empty when it does.
std::string broken_form(const std::string& log) {
  for (const auto& line : testing_support::lines_of(log)) {
    if (line == "\f") continue;
    std::size_t cells = 0;
    for (char ch : line) {
      const auto b = static_cast<unsigned char>(ch);
      if (b < 0x20 || b == 0x7f) return "a control character in the row: " + line;
      cells += (b & 0xC0) != 0x80;
    }
    if (cells > 80) return "a row of " + std::to_string(cells) + " cells: " + line;
  }
  return "";
}

std::uint64_t setting(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::stoull(value) : otherwise;
}

TEST(Soak, RandomAnswerStreamsThroughEveryItem) {
  const std::uint64_t first_seed = setting("FUNDACOES_SOAK_SEED", 20261224);
  const std::uint64_t streams = setting("FUNDACOES_SOAK_STREAMS", 1500);
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> fault_stops{0};
  std::mutex failures_lock;
  std::vector<std::string> failures;
  const auto soak = [&] {
    for (std::uint64_t n; (n = next++) < streams;) {
      const std::uint64_t seed = first_seed + n;
      Answers answers(seed);
      const std::string keys = answers.stream();
      const auto run = testing_support::run_program(keys);
      std::string failure;
      if (run.exit_status == 1 && !answers.can_overflow()) {
        failure = "the fault stop after answers that cannot reach it";
      } else if (run.exit_status != 0 && run.exit_status != 1) {
        failure = "exit status " + std::to_string(run.exit_status);
      } else {
        failure = broken_form(run.output);
      }
      fault_stops += run.exit_status == 1;
      if (failure.empty()) continue;
      const std::lock_guard lock(failures_lock);
      failures.push_back("seed " + std::to_string(seed) + ": " + failure + "\nkeys: " + testing::PrintToString(keys));
    }
  };
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(soak);
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  std::printf("soak: %llu streams from seed %llu, %llu ending in the fault stop\n",
              static_cast<unsigned long long>(streams), static_cast<unsigned long long>(first_seed),
              static_cast<unsigned long long>(fault_stops.load()));
}

}  // namespace
