// Random answer streams through every menu item, run against the built
// program: every run ends, without a crash or a sanitizer report, with exit
// status 0 or 1, and its log keeps its own form (no row wider than 80 cells,
// no control character but the form-feed lines).
//
// FUNDACOES_SOAK_SEED and FUNDACOES_SOAK_SECONDS change the seed and the time
// spent (40 seconds by default). A failure shows its seed and its keys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

class Answers {
 public:
  explicit Answers(std::uint64_t seed) : rng_(seed) {}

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
        "0", "-5", "", "x", "1e30", "1e39", "-1e-40", "&H10", "&HFFFF", " 7", "1,5", "2.5e1", "999999",
        "1e-45", "\x01\x02", "\x7f\x7f", "\x1b" "12", "\xc3\xa7\xc3\xa3o", "\xe2\x82\xac", "5\r\n",
        "\x08", "1d400", std::string(300, '9'), std::string(260, 'a'), "\xff\xfe", "\t3"};
    return one_of(odd);
  }
  std::string number(double low, double high) {
    if (chance(0.12)) return odd();
    const double x = std::uniform_real_distribution<double>(low, high)(rng_);
    return chance(0.6) ? std::to_string(static_cast<long>(x)) : std::to_string(x).substr(0, pick(3, 8));
  }
  std::string sides(double low, double high) { return number(low, high) + "," + number(low, high); }
  std::string letter(const std::vector<std::string>& good) {
    return chance(0.15) ? one_of<std::string>({"A", "P", "x", "", "sim", "\xc3\xa1"}) : one_of(good);
  }
  std::string name() {
    return chance(0.2) ? odd() : one_of<std::string>({"B1", "P12", "S-3", "bloco A", std::string(pick(1, 60), 'X')});
  }
  std::vector<std::string> materials() {
    return {number(40, 320), chance(0.9) ? one_of<std::string>({"24", "32", "40", "50", "60"}) : number(1, 80),
            letter({"a", "b"})};
  }
  // The keys that end a wait: now and then stray keys before the space.
  std::string wait() { return (chance(0.2) ? one_of<std::string>({"x", "\r", "\x1b", "1\n", "\x7f"}) : "") + " "; }

  std::string design() {
    const std::string item = chance(0.05) ? one_of<std::string>({"0", "11", "x", "", "2.5", "1 "})
                                          : std::to_string(pick(1, 9));
    std::vector<std::string> a;
    const auto add = [&a](const std::vector<std::string>& more) { a.insert(a.end(), more.begin(), more.end()); };
    const std::vector<std::string> m = materials();
    if (item == "1") {
      add({name()}), add(m), add({number(10, 160), sides(15, 90), letter({"p", "s"})});
    } else if (item == "2") {
      add(m), add({name(), number(20, 260), sides(15, 90), letter({"p", "s", "f"})});
    } else if (item == "3") {
      add({name(), number(30, 330), sides(15, 90)}), add(m), add({letter({"p", "s"})});
    } else if (item == "5" || item == "6") {
      add(m), add({name(), number(20, 330), sides(15, 90), letter({"p", "s"})});
    } else if (item == "7") {
      add(m), add({name(), number(5, 40), number(3, 60), number(10, 40)});
    } else if (item == "8") {
      add(m), add({name(), number(5, 40), number(5, 200), sides(15, 60)});
    } else if (item == "9") {
      add(m), add({name(), number(2, 40), number(10, 40), number(15, 50), number(0, 300), letter({"1", "2", "3"})});
    }
    if (item == "1" || item == "2" || item == "3") add({sides(15, 90), sides(15, 90)});  // a larger column
    std::string keys = item + "\n";
    for (const auto& answer : a) keys += answer + "\n";
    keys += wait() + wait();
    if (item == "8") keys += letter({"n", "s"}) + "\n";
    return keys;
  }

  std::mt19937_64 rng_;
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setting("FUNDACOES_SOAK_SECONDS", 40));
  std::atomic<std::uint64_t> next{0};
  std::mutex failures_lock;
  std::vector<std::string> failures;
  const auto soak = [&] {
    while (std::chrono::steady_clock::now() < deadline) {
      const std::uint64_t seed = first_seed + next++;
      const std::string keys = Answers(seed).stream();
      const auto run = testing_support::run_program(keys);
      std::string failure;
      if (run.exit_status != 0 && run.exit_status != 1) {
        failure = "exit status " + std::to_string(run.exit_status);
      } else {
        failure = broken_form(run.output);
      }
      if (failure.empty()) continue;
      const std::lock_guard lock(failures_lock);
      failures.push_back("seed " + std::to_string(seed) + ": " + failure + "\nkeys: " + testing::PrintToString(keys));
    }
  };
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(soak);
  for (auto& worker : workers) worker.join();
  EXPECT_GT(next.load(), 100u) << "too few streams in the time given";
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  std::printf("soak: %llu streams from seed %llu\n", static_cast<unsigned long long>(next.load()),
              static_cast<unsigned long long>(first_seed));
}

}  // namespace
