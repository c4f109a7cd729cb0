// Benchmarks of a scripted run: designs per second for each menu item, in
// process on a display that discards the screens and through the headless
// screen log into memory, and the headless log's encoding of a screen alone;
// and a batch file of a million rows designed into its tables by the program,
// with the program's peak memory.
// Run: ./build/fundacoes_bench (see docs/benchmarks.md for the figures of one
// run).
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "devices/headless_log.h"
#include "devices/screen_text.h"
#include "program/menu.h"
#include "program/modules.h"
#include "program/questions.h"

namespace {

constexpr int kDesignsPerRun = 100;

// Designs of a module's example element from the menu on, its waits ended
// by spaces.
std::string run_of_designs(const program::Module& module) {
  const std::string design = program::design_keys(module);
  std::string keys;
  for (int i = 0; i < kDesignsPerRun; ++i) keys += design;
  return keys + program::end_keys();
}

// Keys from a text, screens thrown away.
class DiscardingDisplay : public console::Display {
 public:
  explicit DiscardingDisplay(const std::string& keys) : keys_(keys) {}
  std::optional<console::Key> next_key(const console::Screen&, bool wait) override {
    if (at_ == keys_.size()) {
      if (wait) throw console::InputEnded{};
      return std::nullopt;
    }
    const char c = keys_[at_++];
    return console::Key{static_cast<std::uint8_t>(c == '\n' ? console::kEnter : c), 0};
  }

 private:
  const std::string& keys_;
  std::size_t at_ = 0;
};

int run_menu_on(console::Display& display) {
  console::Console program_console(display);
  const int status = program::run_menu(program_console);
  return status;
}

void InProcess(benchmark::State& state, const program::Module* module) {
  const std::string keys = run_of_designs(*module);
  for (auto _ : state) {
    DiscardingDisplay display(keys);
    benchmark::DoNotOptimize(run_menu_on(display));
  }
  state.SetItemsProcessed(state.iterations() * kDesignsPerRun);
}

// The answers in a file in memory, the log written to another.
void ThroughHeadlessLog(benchmark::State& state, const program::Module* module) {
  const std::string keys = run_of_designs(*module);
  const int input = memfd_create("answers", 0);
  const int output = memfd_create("log", 0);
  if (write(input, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) state.SkipWithError("memfd");
  std::size_t log_bytes = 0;
  for (auto _ : state) {
    lseek(input, 0, SEEK_SET);
    lseek(output, 0, SEEK_SET);
    if (ftruncate(output, 0) != 0) state.SkipWithError("memfd");
    devices::HeadlessLog log(input, output);
    benchmark::DoNotOptimize(run_menu_on(log));
    log_bytes = static_cast<std::size_t>(lseek(output, 0, SEEK_CUR));
  }
  close(input);
  close(output);
  state.SetItemsProcessed(state.iterations() * kDesignsPerRun);
  state.counters["log bytes a design"] = static_cast<double>(log_bytes) / kDesignsPerRun;
}

// The screens of one two-pile cap design as they stand when each is cleared.
class KeptScreens : public DiscardingDisplay {
 public:
  using DiscardingDisplay::DiscardingDisplay;
  void screen_clearing(const console::Screen& screen) override { screens.push_back(screen); }
  std::vector<console::Screen> screens;
};

const console::Screen& screen_of_two_pile_cap(console::Mode mode, std::size_t at_least_rows) {
  static const std::vector<console::Screen> screens = [] {
    const std::string keys = program::design_keys(program::modules().front()) + program::end_keys();
    KeptScreens display(keys);
    run_menu_on(display);
    return display.screens;
  }();
  for (const auto& screen : screens) {
    if (screen.mode == mode && devices::screen_text(screen).size() > at_least_rows * 10) return screen;
  }
  return screens.front();
}

void EncodeScreen(benchmark::State& state, console::Mode mode) {
  const console::Screen& screen = screen_of_two_pile_cap(mode, 15);
  std::string out;
  for (auto _ : state) {
    out.clear();
    devices::append_screen_text(out, screen);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
}

// A batch of a million rows, the example element of every module in turn.
constexpr int kBatchRowCount = 1000000;

void write_batch_of_examples(const std::filesystem::path& file) {
  std::vector<std::string> columns = {"item"};
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    for (const services::Answer& answer : module.design->example) {
      if (std::find(columns.begin(), columns.end(), answer.column) == columns.end()) columns.push_back(answer.column);
    }
  }
  std::vector<std::string> rows;
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    std::string row = module.choice;
    for (std::size_t i = 1; i < columns.size(); ++i) row += "," + program::example_answer(module, columns[i]);
    rows.push_back(row + "\n");
  }
  std::ofstream out(file);
  for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i];
  out << "\n";
  for (int i = 0; i < kBatchRowCount; ++i) out << rows[static_cast<std::size_t>(i) % rows.size()];
}

// The program designs the file into its tables; items_per_second is rows per
// second of the run (the wall clock: the program is one process of one
// thread), with the program's processor time and its peak memory.
void BatchOfAMillionRows(benchmark::State& state) {
  char made[] = "/tmp/fundacoes_bench_XXXXXX";
  if (mkdtemp(made) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path directory = made;
  const std::string file = (directory / "quadro.csv").string();
  const std::string tables = (directory / "tabelas").string();
  write_batch_of_examples(file);
  long peak_kilobytes = 0;
  double cpu_seconds = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(FUNDACOES_BINARY, FUNDACOES_BINARY, "--batch", file.c_str(), "--out", tables.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the batch did not end well");
      break;
    }
    peak_kilobytes = std::max(peak_kilobytes, usage.ru_maxrss);
    cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  std::filesystem::remove_all(directory);
  state.SetItemsProcessed(state.iterations() * kBatchRowCount);
  state.counters["peak memory MB"] = static_cast<double>(peak_kilobytes) / 1024;
  state.counters["cpu seconds"] = cpu_seconds;
}

// The slowest design of a set of extreme answers: fck from 1e-6 to 1e6 with
// every other number of the dialogue, one at a time, across twelve orders of
// magnitude (the rest as in the module's example). Reports the slowest
// design's time (each design's best over the runs, so that a pause of the
// machine is not taken for the design) and the designs a second.
void ExtremeAnswers(benchmark::State& state, const program::Module* module) {
  const double kPowers[] = {1e-6, 1e-4, 1e-2, 1, 1e2, 1e4, 1e6};
  std::vector<std::string> columns;
  for (const program::Question& q : program::questions_of(*module)) {
    if (q.kind == program::Question::Kind::number || q.kind == program::Question::Kind::two_numbers) {
      columns.insert(columns.end(), q.columns.begin(), q.columns.end());
    }
  }
  std::vector<double> best;  // each design's best time, s
  long designs = 0;
  for (auto _ : state) {
    std::size_t at = 0;
    for (const double fck : kPowers) {
      for (const std::string& column : columns) {
        for (const double x : kPowers) {
          const auto texts = [&](std::string_view c) -> std::optional<std::string> {
            char text[32];
            if (c == "fck") std::snprintf(text, sizeof text, "%g", fck);
            else if (c == column) std::snprintf(text, sizeof text, "%g", x);
            else return std::nullopt;
            return text;
          };
          const auto start = std::chrono::steady_clock::now();
          try {
            benchmark::DoNotOptimize(program::design_with(*module, texts).designed);
          } catch (const num::ArithmeticFault&) {
          }
          const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
          if (at == best.size()) best.push_back(took.count());
          best[at] = std::min(best[at], took.count());
          ++at;
          ++designs;
        }
      }
    }
  }
  state.counters["slowest design (ms)"] = best.empty() ? 0 : *std::max_element(best.begin(), best.end()) * 1000;
  state.counters["designs"] = benchmark::Counter(static_cast<double>(designs), benchmark::Counter::kIsRate);
}

const int registered = [] {
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    const std::string name = std::string(module.choice) + " " + module.code;
    benchmark::RegisterBenchmark(("Designs/InProcess/" + name).c_str(), InProcess, &module);
    benchmark::RegisterBenchmark(("Designs/ThroughHeadlessLog/" + name).c_str(), ThroughHeadlessLog, &module);
    benchmark::RegisterBenchmark(("Designs/ExtremeAnswers/" + name).c_str(), ExtremeAnswers, &module)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("HeadlessLog/EncodeTextScreen", EncodeScreen, console::Mode::text);
  benchmark::RegisterBenchmark("HeadlessLog/EncodeSketchScreen", EncodeScreen, console::Mode::graphics);
  benchmark::RegisterBenchmark("Batch/MillionRows", BatchOfAMillionRows)
      ->Unit(benchmark::kSecond)
      ->UseRealTime()
      ->Iterations(1);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
