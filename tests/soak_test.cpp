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
#include <string>
#include <thread>
#include <vector>

#include "answer_streams.h"
#include "test_support.h"

namespace {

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
      testing_support::AnswerStreams answers(seed);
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
  // A program started under the user-mode emulator from one of several
  // threads can hang in the emulator's own locks between the fork and the
  // exec; there the streams run one after another from this thread.
#ifdef FUNDACOES_EMULATED
  soak();
#else
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(soak);
  for (auto& worker : workers) worker.join();
#endif
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  std::printf("soak: %llu streams from seed %llu, %llu ending in the fault stop\n",
              static_cast<unsigned long long>(streams), static_cast<unsigned long long>(first_seed),
              static_cast<unsigned long long>(fault_stops.load()));
}

}  // namespace
