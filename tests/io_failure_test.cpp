// A screen log that cannot be written or answers that cannot be read stop the
// program with exit status 3 and one line naming the cause; a reader of the
// log that has gone ends it quietly, with the same status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ShellRun {
  std::string errors;  // what the program wrote on its standard error
  int exit_status;
};

// Runs a two-pile cap design under /bin/sh: `shape` is the command line with
// PROGRAM standing for the program reading its answers, ERRORS for the file
// of its standard error and STATUS for the file its exit status goes to.
ShellRun run_shaped(std::string shape, int designs = 1) {
  char dir_template[] = "/tmp/fundacoes_io_XXXXXX";
  const std::filesystem::path dir = mkdtemp(dir_template);
  {
    std::ofstream answers(dir / "answers");
    for (int i = 0; i < designs; ++i) answers << "1\nB1\n150\n50\na\n50\n20,40\np\n  ";
    answers << "10\n";
  }
  const std::string program = "ASAN_OPTIONS=exitcode=" + std::to_string(testing_support::kSanitizerExitStatus) +
                              " " + FUNDACOES_BINARY + " < " + (dir / "answers").string();
  for (const auto& [word, text] : {std::pair<std::string, std::string>{"PROGRAM", program},
                                   {"ERRORS", (dir / "errors").string()},
                                   {"STATUS", (dir / "status").string()}}) {
    shape.replace(shape.find(word), word.size(), text);
  }
  testing_support::output_of(shape);
  const std::string status = read_file(dir / "status");
  ShellRun run{read_file(dir / "errors"), status.empty() ? -1 : std::stoi(status)};
  std::filesystem::remove_all(dir);
  return run;
}

TEST(StreamFailure, EndsWithStatusThreeAndSaysWhy) {
  struct Case {
    const char* redirections;
    const char* errors;
  };
  const Case cases[] = {
      {"> /dev/full", "fundacoes: nao foi possivel escrever as telas na saida padrao (No space left on device)\n"},
      {">&-", "fundacoes: nao foi possivel escrever as telas na saida padrao (Bad file descriptor)\n"},
      {"> /dev/null 0< /", "fundacoes: nao foi possivel ler as respostas da entrada padrao (Is a directory)\n"},
      {"> /dev/null <&-", "fundacoes: nao foi possivel ler as respostas da entrada padrao (Bad file descriptor)\n"},
      {"> /dev/null", ""},  // a sound run for comparison
  };
  for (const Case& c : cases) {
    const ShellRun run = run_shaped(std::string("PROGRAM ") + c.redirections + " 2> ERRORS; echo $? > STATUS");
    EXPECT_EQ(run.exit_status, *c.errors ? 3 : 0) << c.redirections;
    EXPECT_EQ(run.errors, c.errors) << c.redirections;
  }
}

TEST(StreamFailure, ReaderThatHasGoneEndsTheProgramQuietly) {
  // The reader takes ten bytes and goes while the program still has far more
  // to write than the pipe holds.
  const ShellRun run = run_shaped("{ PROGRAM 2> ERRORS; echo $? > STATUS; } | head -c 10 > /dev/null", 200);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
