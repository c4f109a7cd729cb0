// Asking a terminal whether it shows images, with a pseudo-terminal playing
// terminals that answer in different ways, or not at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "devices/posix/graphics_probe.h"

using devices::probe_terminal;
using devices::ProbeAnswers;
using std::chrono::milliseconds;

namespace {

// The waiting time handed to each probe. A probe that ends on the terminal's answer must take less
// than this, and one that gets no full answer must take at least this.
constexpr milliseconds kTime{100};

// What the pseudo-terminal's master side reads within a while.
std::string read_for(int fd, milliseconds time) {
  std::string read;
  const auto until = std::chrono::steady_clock::now() + time;
  // The wait left is worked out anew from one deadline on each turn, so bytes that keep arriving
  // cannot stretch the reading past `time`.
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    read.append(buffer, static_cast<std::size_t>(n));
  }
  return read;
}

// The first bytes that come within a while.
std::string read_some(int fd, milliseconds time) {
  pollfd p{fd, POLLIN, 0};
  // A timeout, a failed poll and a failed read all give an empty string, which the caller takes as
  // the sign to stop.
  if (poll(&p, 1, static_cast<int>(time.count())) <= 0) return {};
  char buffer[1024];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// A pseudo-terminal whose master side plays the terminal: once the queries
// have come it writes its pieces, one write each, a little apart.
class PlayedTerminal {
 public:
  PlayedTerminal() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios mode{};
    tcgetattr(slave_, &mode);
    // With echo on, the terminal driver sends back to the master whatever is written there, so an
    // answer that arrives before the probe has changed the mode turns up in `echoed`.
    mode.c_lflag |= ICANON | ECHO;  // as a shell leaves it
    tcsetattr(slave_, TCSANOW, &mode);
  }
  ~PlayedTerminal() {
    close(master_);
    close(slave_);
  }

  struct Run {
    ProbeAnswers answers;
    std::string queries;  // what the probe wrote
    std::string echoed;   // what the terminal showed afterwards of its own answers
    milliseconds took{};
  };

  // Plays both sides at once: a thread reads the queries from the master and then writes the
  // pieces, while the calling thread runs the probe on the slave as both input and output.
  Run probe(const std::vector<std::string>& pieces, bool ask_kitty, milliseconds apart = milliseconds(2)) {
    Run run;
    const std::string expected = devices::probe_queries(ask_kitty);
    std::thread terminal([&] {
      // The queries may come in several reads, so they are gathered up to the expected length.
      // After 500 ms of silence the thread stops waiting and writes the pieces all the same.
      while (run.queries.size() < expected.size()) {
        const std::string got = read_some(master_, milliseconds(500));
        if (got.empty()) break;
        run.queries += got;
      }
      for (const auto& piece : pieces) {
        std::this_thread::sleep_for(apart);
        if (write(master_, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
      }
    });
    const auto start = std::chrono::steady_clock::now();
    run.answers = probe_terminal(slave_, slave_, ask_kitty, kTime);
    // Taken before the join, so that pieces the thread is still writing do not count as the
    // probe's time.
    run.took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    // The thread fills `run.queries` and reads the same master, so it must have ended before the
    // echo is read and `run` is returned.
    terminal.join();
    run.echoed = read_for(master_, milliseconds(20));
    return run;
  }

  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(GraphicsProbe, ReadsWhatTheTerminalAnswers) {
  struct Case {
    const char* terminal;
    std::vector<std::string> pieces;
    bool sixel, kitty;
    int cell_width, cell_height;
  };
  // The cell size answer gives the height before the width: 6;20;10 is a cell 10 wide and 20 high.
  // Where no such answer comes, both stay 0.
  const Case cases[] = {
      {"a Sixel terminal", {"\x1b[6;20;10t", "\x1b[?62;4;9;22c"}, true, false, 10, 20},
      {"a kitty terminal", {"\x1b_Gi=31;OK\x1b\\", "\x1b[6;17;8t", "\x1b[?62;22c"}, false, true, 8, 17},
      {"both", {"\x1b_Gi=31;OK\x1b\\\x1b[?65;1;4c"}, true, true, 0, 0},
      {"kitty refusing the query", {"\x1b_Gi=31;EINVAL:unsupported\x1b\\", "\x1b[?62;22c"}, false, false, 0, 0},
      {"neither (as tmux)", {"\x1b[?1;2c"}, false, false, 0, 0},
      // 4 as the terminal's class, or within a larger number, is no Sixel.
      {"a class 4 terminal", {"\x1b[?4;6c"}, false, false, 0, 0},
      {"attributes 14 and 40", {"\x1b[?64;14;40c"}, false, false, 0, 0},
      // Answers cut into pieces anywhere.
      {"answers in pieces", {"\x1b", "_Gi=31;O", "K\x1b", "\\\x1b[6;", "16;9", "t\x1b[?6", "2;4", "c"}, true, true, 9, 16},
  };
  for (const Case& c : cases) {
    PlayedTerminal terminal;
    const auto run = terminal.probe(c.pieces, true);
    EXPECT_EQ(run.queries, devices::probe_queries(true)) << c.terminal;
    EXPECT_TRUE(run.answers.answered) << c.terminal;
    EXPECT_EQ(run.answers.sixel, c.sixel) << c.terminal;
    EXPECT_EQ(run.answers.kitty, c.kitty) << c.terminal;
    EXPECT_EQ(run.answers.cell_width, c.cell_width) << c.terminal;
    EXPECT_EQ(run.answers.cell_height, c.cell_height) << c.terminal;
    EXPECT_EQ(run.answers.keys, "") << c.terminal;
    EXPECT_EQ(run.echoed, "") << c.terminal;  // no answer was shown
    EXPECT_LT(run.took, kTime) << c.terminal;  // done at the device attributes
  }
}

TEST(GraphicsProbe, KeysTypedMeanwhileAreKeptInOrder) {
  struct Case {
    const char* keys;
    std::vector<std::string> pieces;
    std::string expected;
  };
  // What is expected is the pieces joined, less the answers: "1", then attributes followed by "2
  // ", leaves "12 ". An Esc followed by another Esc is a key, since the second one begins the
  // answer.
  const Case cases[] = {
      {"before and after", {"1", "\x1b[?62;4c" "2 "}, "12 "},
      {"between the answers", {"\x1b_Gi=31;OK\x1b\\", "a\x1b[A", "\x1b[?62c"}, "a\x1b[A"},
      {"Esc just before an answer", {"\x1b", "\x1b[?62c"}, "\x1b"},
      {"UTF-8 and a function key", {"\xc3\xa7", "\x1b[6;20;10t", "\x1bOP", "\x1b[?62c"}, "\xc3\xa7\x1bOP"},
      {"with no answer at all", {"x", "\x1b[2~", "y"}, "x\x1b[2~y"},
      {"Esc as the last key, no answer", {"9", "\x1b"}, "9\x1b"},
  };
  for (const Case& c : cases) {
    PlayedTerminal terminal;
    const auto run = terminal.probe(c.pieces, true);
    EXPECT_EQ(run.answers.keys, c.expected) << c.keys;
    EXPECT_EQ(run.echoed, "") << c.keys;
  }
}

TEST(GraphicsProbe, ATerminalThatNeverAnswersCostsTheTimeAndNoMore) {
  // The second list answers only the cell size, which does not count as answered: the probe still
  // waits out its time for the device attributes.
  for (const std::vector<std::string>& pieces : {std::vector<std::string>{}, {"\x1b[6;20;10t"}}) {
    PlayedTerminal terminal;
    const auto run = terminal.probe(pieces, false);
    EXPECT_EQ(run.queries, devices::probe_queries(false));
    EXPECT_FALSE(run.answers.answered);
    EXPECT_FALSE(run.answers.sixel || run.answers.kitty);
    EXPECT_GE(run.took, kTime);
    EXPECT_LT(run.took, kTime + milliseconds(100));
  }
  // Keys typed on and on do not keep it waiting.
  PlayedTerminal terminal;
  // Thirty keys 10 ms apart take at least 300 ms, so a wait begun again at each key would overrun
  // the 200 ms allowed below.
  const auto run = terminal.probe(std::vector<std::string>(30, "k"), false, milliseconds(10));
  EXPECT_FALSE(run.answers.answered);
  EXPECT_LT(run.took, kTime + milliseconds(100));
  // How many keys arrive in time depends on the machine, so the content is compared at whatever
  // length was kept.
  EXPECT_EQ(run.answers.keys, std::string(run.answers.keys.size(), 'k'));
  EXPECT_GE(run.answers.keys.size(), 3u);
}

TEST(GraphicsProbe, PutsTheTerminalModeBack) {
  PlayedTerminal terminal;
  termios before{};
  tcgetattr(terminal.slave(), &before);
  terminal.probe({"\x1b[?62c"}, true);
  termios after{};
  tcgetattr(terminal.slave(), &after);
  // The constructor turned ICANON and ECHO on, so a probe that left either off would differ here.
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(GraphicsProbe, WithoutTheKittyQueryOnlyTheCellSizeAndAttributesAreAsked) {
  // The device attributes are asked last in both forms. A terminal answers in order, so their
  // answer marks the end of the others.
  EXPECT_EQ(devices::probe_queries(false), "\x1b[16t\x1b[c");
  EXPECT_EQ(devices::probe_queries(true), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c");
}

}  // namespace
