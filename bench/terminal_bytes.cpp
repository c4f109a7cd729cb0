// What the interactive terminal sends for the steps of a two-pile cap
// design, run in a pseudo-terminal of 80 × 25: the first menu, one typed
// character, one Backspace, the dialogue, the report screen and the sketch
// screen, each against the cells of the screen model that changed and the
// UTF-8 bytes of those cells (the counters <step>_sent, <step>_cells and
// <step>_cell_bytes). Run once; the figures are counters, not times.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "devices/screen_text.h"
#include "program/menu.h"

namespace {

struct Step {
  const char* name;
  std::string keys;  // as typed; Enter is "\r"
};

const std::vector<Step> kSteps = {
    {"menu", ""},
    {"char", "1"},
    {"backspace", "\x7f"},
    {"dialogue", "1\rB1\r150\r50\ra\r50\r20,40\r"},
    {"report", "p\r"},
    {"sketch", " "},
};

// The screen model as it stands when these keys have been typed and the
// program waits for the next one.
console::Screen model_after(const std::string& keys) {
  class Keys : public console::Display {
   public:
    explicit Keys(const std::string& k) : keys_(k) {}
    std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override {
      if (at_ == keys_.size()) {
        if (!wait) return std::nullopt;
        last = screen;
        throw console::InputEnded{};
      }
      const char c = keys_[at_++];
      return console::Key{static_cast<std::uint8_t>(c == '\x7f' ? console::kBackspace : c), 0};
    }
    console::Screen last;

   private:
    std::string keys_;
    std::size_t at_ = 0;
  } display(keys);
  console::Console program_console(display);
  program::run_menu(program_console);
  return display.last;
}

// The bytes the terminal receives until it has been quiet for a while.
std::string read_until_quiet(int fd) {
  std::string out;
  char buffer[65536];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 300) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

void TerminalBytes(benchmark::State& state) {
  for (auto _ : state) {
    int fd = -1;
    winsize size{25, 80, 0, 0};
    const pid_t child = forkpty(&fd, nullptr, nullptr, &size);
    if (child == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("FUNDACOES_GRAPHICS", "braille", 1);
      execl(FUNDACOES_BINARY, FUNDACOES_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string typed;
    console::Screen before;
    for (const Step& step : kSteps) {
      if (!step.keys.empty() && write(fd, step.keys.data(), step.keys.size()) < 0) state.SkipWithError("pty");
      const std::string sent = read_until_quiet(fd);
      typed += step.keys;
      std::string model_keys = typed;
      for (char& c : model_keys) {
        if (c == '\r') c = console::kEnter;
      }
      const console::Screen after = model_after(model_keys);
      int changed = 0;
      std::size_t changed_bytes = 0;
      for (int r = 1; r <= console::kRows; ++r) {
        for (int c = 1; c <= console::kColumns; ++c) {
          const char32_t now = devices::cell_character(after, r, c);
          if (now == devices::cell_character(before, r, c)) continue;
          ++changed;
          changed_bytes += now < 0x80 ? 1 : now < 0x800 ? 2 : 3;
        }
      }
      before = after;
      const std::string name = step.name;
      state.counters[name + "_sent"] = static_cast<double>(sent.size());
      state.counters[name + "_cells"] = changed;
      state.counters[name + "_cell_bytes"] = static_cast<double>(changed_bytes);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(fd);
  }
}

BENCHMARK(TerminalBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
