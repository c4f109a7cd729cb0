// Every way the program can end in the interactive terminal gives the
// terminal back in the modes it found it in: the program runs on a
// pseudo-terminal whose other side the test holds open, so the terminal's
// modes can be read after the program has gone.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// What a pseudo-terminal pair leaves open: the side the terminal program
// holds and the side the program reads and writes.
struct Pty {
  Pty() {
    winsize window{25, 80, 0, 0};
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &window), 0);
  }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  int master = -1, slave = -1;
};

struct Ending {
  const char* what;
  std::string keys;  // typed once the menu shows
  int signal = 0;    // then sent to the program, if any
  bool keyboard_hangs_up = false;  // the keyboard's terminal goes after the keys
  bool sketch_file_fails = false;  // --sketches into a directory whose sketch-001.png is a directory
  int exit_status = 0;             // or the signal that ends it
};

// The keys of the two-pile cap B1 up to its sketch's wait.
const std::string kB1 = "1\rB1\r150\r50\ra\r50\r20,40\rp\r ";

const Ending kEndings[] = {
    {"menu item 10", "10\r"},
    {"the excessive load per pile", "1\rB1\r150\r50\ra\r141\r60,60\rp\r "},
    {"the arithmetic fault stop", "1\rB1\r150\r50\ra\r1e39\r", 0, false, false, 1},
    {"the end of the input", "12", 0, true},
    {"Ctrl-C", "12\x03", 0, false, false, -SIGINT},
    {"SIGTERM", "12", SIGTERM, false, false, -SIGTERM},
    {"SIGHUP", "12", SIGHUP, false, false, -SIGHUP},
    {"SIGQUIT", "12", SIGQUIT, false, false, -SIGQUIT},
    {"SIGABRT", "12", SIGABRT, false, false, -SIGABRT},
    {"a sketch file that cannot be written", kB1, 0, false, true, 3},
};

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME] && a.c_cc[VINTR] == b.c_cc[VINTR] &&
         a.c_cc[VEOF] == b.c_cc[VEOF];
}

// Reads what the program writes until `done` or the program has ended.
void drain(int fd, std::string& out, const std::string& until) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (until.empty() || out.find(until) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "nothing more after " << testing::PrintToString(out.substr(out.size() > 300 ? out.size() - 300 : 0));
      return;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) {
      if (until.empty()) return;
      continue;
    }
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

TEST(TerminalEnd, EveryEndGivesTheTerminalBackInItsModes) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.what);
    Pty screen, keyboard;
    termios before{};
    ASSERT_EQ(tcgetattr(screen.slave, &before), 0);
    testing_support::ScratchDirectory scratch;
    if (e.sketch_file_fails) std::filesystem::create_directory(scratch.path / "sketch-001.png");
    const std::string sketches = "--sketches=" + scratch.path.string();
    const int input = e.keyboard_hangs_up ? keyboard.slave : screen.slave;

    const pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(screen.slave, TIOCSCTTY, 0);
      dup2(input, STDIN_FILENO);
      dup2(screen.slave, STDOUT_FILENO);
      dup2(screen.slave, STDERR_FILENO);
      // Only the test holds the other sides, so that closing one hangs it up.
      for (int fd : {screen.master, keyboard.master, screen.slave, keyboard.slave}) close(fd);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      setenv("TERM", "xterm-256color", 1);
      setenv("FUNDACOES_GRAPHICS", "braille", 1);
      unsetenv("TMUX");
      const std::string status = std::to_string(testing_support::kSanitizerExitStatus);
      setenv("ASAN_OPTIONS", ("exitcode=" + status).c_str(), 1);
      setenv("UBSAN_OPTIONS", ("exitcode=" + status).c_str(), 1);
      execl(FUNDACOES_BINARY, FUNDACOES_BINARY, sketches.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string shown;
    drain(screen.master, shown, "entre com o item desejado");
    termios during{};
    tcgetattr(screen.slave, &during);
    EXPECT_FALSE(same_modes(before, during)) << "the program did not take the terminal";

    const int keys_to = e.keyboard_hangs_up ? keyboard.master : screen.master;
    ASSERT_EQ(write(keys_to, e.keys.data(), e.keys.size()), static_cast<ssize_t>(e.keys.size()));
    if (e.signal != 0) {
      drain(screen.master, shown, "12");
      kill(pid, e.signal);
    }
    if (e.keyboard_hangs_up) {
      drain(screen.master, shown, "12");
      close(keyboard.master);
      keyboard.master = -1;
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
      drain(screen.master, shown, "");
      if (waited == 100) {
        ADD_FAILURE() << "still running after 10 s";
        kill(pid, SIGKILL);
      }
    }
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), e.exit_status);
    termios after{};
    ASSERT_EQ(tcgetattr(screen.slave, &after), 0);
    EXPECT_TRUE(same_modes(before, after)) << "echo " << ((after.c_lflag & ECHO) != 0) << ", canonical "
                                           << ((after.c_lflag & ICANON) != 0);
  }
}

}  // namespace
