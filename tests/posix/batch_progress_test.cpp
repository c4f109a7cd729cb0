// The batch's bar of the rows written, on standard error where it is a
// terminal: the program runs with standard error on a pseudo-terminal whose
// other side the test reads, and standard output on the null device.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "test_support.h"

namespace {

// What a run of the batch over `rows` rows of the two-pile cap shows on its
// terminal, read until the program closes it; its exit status.
std::string terminal_of_batch(int rows, int& status) {
  testing_support::ScratchDirectory scratch;
  {
    std::ofstream file(scratch.path / "quadro.csv", std::ios::binary);
    file << "item,nome,fck,aco,tipo,P,a,b,estaca\n";
    for (int i = 0; i < rows; ++i) file << "1,B" << i << ",150,50,a,50,20,40,p\n";
  }
  int master = -1, slave = -1;
  EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string in = (scratch.path / "quadro.csv").string(), out = (scratch.path / "t").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    execl(FUNDACOES_BINARY, FUNDACOES_BINARY, "--batch", in.c_str(), "--out", out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(slave);
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the program has closed its terminal
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  close(master);
  waitpid(pid, &status, 0);
  return shown;
}

// A run long enough on any build: more rows where the first lasted less
// than two seconds and a half, so that the bar, drawn from the first
// second, is drawn again.
TEST(BatchProgress, ALongRunDrawsItsBarAndWipesItBeforeTheClosingLine) {
  int status = -1;
  std::string shown;
  int rows = 20000;
  for (;; rows *= 8) {
    const auto start = std::chrono::steady_clock::now();
    shown = terminal_of_batch(rows, status);
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(2500) || rows > 1000000) break;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string total = std::to_string(rows);
  const std::size_t bar = shown.find("\r[");
  ASSERT_NE(bar, std::string::npos) << shown;
  EXPECT_NE(shown.find("/" + total + " linhas", bar), std::string::npos);
  EXPECT_NE(shown.find("\r[", bar + 1), std::string::npos) << "redrawn as rows are written";
  // Each redraw stays on one line of the terminal.
  EXPECT_EQ(shown.find('\n'), shown.rfind('\n')) << shown;
  const std::string wiped = "\r" + std::string(79, ' ') + "\r";
  const std::size_t closing = shown.find(wiped);
  ASSERT_NE(closing, std::string::npos) << shown;
  EXPECT_EQ(shown.find("\r[", closing), std::string::npos);
  EXPECT_TRUE(shown.substr(closing + wiped.size()).starts_with("fundacoes: "));
  EXPECT_NE(shown.find(total + " linhas, " + total + " dimensionadas"), std::string::npos);
}

TEST(BatchProgress, AShortRunDrawsNoBar) {
  int status = -1;
  const std::string shown = terminal_of_batch(3, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(shown.find('\r'), shown.find("\r\n")) << shown;  // only the terminal's own line ends
  EXPECT_NE(shown.find("3 linhas, 3 dimensionadas"), std::string::npos) << shown;
}

}  // namespace
