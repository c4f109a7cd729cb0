// A screen log that cannot be written or answers that cannot be read stop the
// program with exit status 3 and one line naming the cause; a reader of the
// log that has gone ends it quietly, with the same status.
#include <gtest/gtest.h>

#include <string>

#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

namespace {

// A two-pile cap design `designs` times, then the end of the program.
testing_support::Command designs(int count = 1) {
  testing_support::Command command;
  command.arguments = {FUNDACOES_BINARY};
  const std::string design = program::design_keys(*program::module_named("KEP2"));
  for (int i = 0; i < count; ++i) command.input += design;
  command.input += program::end_keys();
  command.environment = {"ASAN_OPTIONS=exitcode=" + std::to_string(testing_support::kSanitizerExitStatus)};
  return command;
}

TEST(StreamFailure, EndsWithStatusThreeAndSaysWhy) {
  struct Case {
    const char* what;
    void (*shape)(testing_support::Command&);
    const char* errors;
  };
  const Case cases[] = {
#ifndef _WIN32  // Windows has no device that is always full, nor opens a directory as a file
      {"a full disk", [](testing_support::Command& c) { c.output_file = "/dev/full"; },
       "fundacoes: nao foi possivel escrever as telas na saida padrao (disco cheio)\n"},
      {"standard input a directory",
       [](testing_support::Command& c) {
         c.output_file = testing_support::kNullDevice;
         c.input_file = "/";
       },
       "fundacoes: nao foi possivel ler as respostas da entrada padrao (e uma pasta)\n"},
#endif
      {"standard output closed", [](testing_support::Command& c) { c.output_closed = true; },
       "fundacoes: nao foi possivel escrever as telas na saida padrao (descritor de arquivo invalido)\n"},
      {"standard input closed",
       [](testing_support::Command& c) {
         c.output_file = testing_support::kNullDevice;
         c.input_closed = true;
       },
       "fundacoes: nao foi possivel ler as respostas da entrada padrao (descritor de arquivo invalido)\n"},
      {"a sound run for comparison", [](testing_support::Command& c) { c.output_file = testing_support::kNullDevice; },
       ""},
  };
  for (const Case& c : cases) {
    testing_support::Command command = designs();
    c.shape(command);
    const auto run = testing_support::run_command(command);
    EXPECT_EQ(run.exit_status, *c.errors ? 3 : 0) << c.what;
    EXPECT_EQ(run.errors, c.errors) << c.what;
  }
}

TEST(StreamFailure, ReaderThatHasGoneEndsTheProgramQuietly) {
  // The reader takes ten bytes and goes while the program still has far more
  // to write than the pipe holds.
  testing_support::Command command = designs(200);
  command.output_kept = 10;
  const auto run = testing_support::run_command(command);
  EXPECT_EQ(run.output.size(), 10u);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
