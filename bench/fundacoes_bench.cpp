// Benchmarks of a scripted run: designs per second for each menu item, in
// process on a display that discards the screens and through the headless
// screen log into memory, and the headless log's encoding of a screen alone;
// and a batch file of 10,000 rows designed into its tables in process.
// Run: ./build/fundacoes_bench (see the README for the figures of one run).
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "devices/cp437.h"
#include "devices/device_io.h"
#include "devices/headless_log.h"
#include "devices/screen_text.h"
#include "program/batch.h"
#include "program/menu.h"

namespace {

// One design of each menu item from the menu on, its waits ended by spaces.
struct Item {
  const char* name;
  const char* design;
};

constexpr Item kItems[] = {
    {"1 KEP2", "1\nB1\n150\n50\na\n50\n20,40\np\n  "},
    {"2 KEP3", "2\n150\n50\na\nB1\n60\n30,40\np\n  "},
    {"3 KEP4", "3\nB1\n80\n30,40\n150\n50\na\np\n  "},
    {"5 KEP3L", "5\n150\n50\na\nB1\n100\n20,40\np\n  "},
    {"6 KEP4L", "6\n150\n50\na\nB1\n160\n20,40\np\n  "},
    {"7 TIVMAR", "7\n150\n50\na\nSC1\n15\n20\n20\n "},
    {"8 TIVNEL", "8\n150\n50\na\nS1\n15\n40\n20,40\n n\n"},
    {"9 TIVOS", "9\n150\n50\na\nS1\n10\n20\n25\n100\n1\n  "},
};

constexpr int kDesignsPerRun = 100;

std::string run_of_designs(const Item& item) {
  std::string keys;
  for (int i = 0; i < kDesignsPerRun; ++i) keys += item.design;
  return keys + "10\n";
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

void InProcess(benchmark::State& state, const Item& item) {
  const std::string keys = run_of_designs(item);
  for (auto _ : state) {
    DiscardingDisplay display(keys);
    benchmark::DoNotOptimize(run_menu_on(display));
  }
  state.SetItemsProcessed(state.iterations() * kDesignsPerRun);
}

// The answers in a file in memory, the log written to another.
void ThroughHeadlessLog(benchmark::State& state, const Item& item) {
  const std::string keys = run_of_designs(item);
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
    const std::string keys = std::string(kItems[0].design) + "10\n";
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

// A batch of 10,000 rows, the designs of every module in turn (the designs
// above, a strong and a larger load, another pile type or soil).
constexpr const char* kBatchRows[] = {
    "1,B1,150,50,a,50,20,40,p,,,,,,,",      "1,B2,150,50,b,110,30,40,s,,,,,,,",
    "2,B3,150,50,a,60,30,40,p,,,,,,,",      "2,B4,210,50,a,200,40,60,f,,,,,,,",
    "3,B5,150,50,a,80,30,40,p,,,,,,,",      "3,B6,150,60,b,140,35,50,s,,,,,,,",
    "5,B7,150,50,a,100,20,40,p,,,,,,,",     "5,B8,180,50,a,200,30,30,s,,,,,,,",
    "6,B9,150,50,a,160,20,40,p,,,,,,,",     "6,B10,150,24,a,260,30,30,s,,,,,,,",
    "7,SC1,150,50,a,,,,,15,20,,20,,,",      "7,SC2,180,60,b,,,,,10,35,,25,,,",
    "8,S1,150,50,a,,20,40,,15,,40,,,,",     "8,S2,210,50,a,,40,40,,30,,120,,,,",
    "9,S3,150,50,a,,,,,,10,,20,25,100,1",   "9,S4,150,50,b,,,,,,8,,25,30,80,3",
};
constexpr int kBatchRowCount = 10000;

void BatchOfTenThousandRows(benchmark::State& state) {
  std::string csv = "item,nome,fck,aco,tipo,P,a,b,estaca,sadm,q,N,esp,dia,CF,solo\n";
  for (int i = 0; i < kBatchRowCount; ++i) csv += std::string(kBatchRows[i % std::size(kBatchRows)]) + "\n";
  const program::BatchDevices io{devices::keys_typed_by, devices::utf8_of, nullptr};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const program::BatchResult result = program::design_batch(csv, io);
    if (!result.faults.empty()) state.SkipWithError("malformed batch");
    bytes = 0;
    for (const program::BatchFile& table : result.tables) bytes += table.text.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kBatchRowCount);
  state.counters["table bytes"] = static_cast<double>(bytes);
}

const int registered = [] {
  for (const Item& item : kItems) {
    benchmark::RegisterBenchmark((std::string("Designs/InProcess/") + item.name).c_str(), InProcess, item);
    benchmark::RegisterBenchmark((std::string("Designs/ThroughHeadlessLog/") + item.name).c_str(),
                                 ThroughHeadlessLog, item);
  }
  benchmark::RegisterBenchmark("HeadlessLog/EncodeTextScreen", EncodeScreen, console::Mode::text);
  benchmark::RegisterBenchmark("HeadlessLog/EncodeSketchScreen", EncodeScreen, console::Mode::graphics);
  benchmark::RegisterBenchmark("Batch/TenThousandRows", BatchOfTenThousandRows)->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
