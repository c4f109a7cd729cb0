// On Windows as on Linux: a screen log that cannot be written or answers that
// cannot be read stop the program with exit status 3 and one line naming the
// cause; a reader of the log that has gone ends it quietly, with the same
// status. The program is started with its standard handles as each case
// gives them (none: started without that stream).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"

namespace {

struct Handles {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
};

struct Ended {
  std::string errors;
  int exit_status = -1;
};

// `answers` designs of the two-pile cap, then the end.
std::string two_pile_caps(int designs) {
  std::string answers;
  for (int i = 0; i < designs; ++i) answers += "1\nB1\n150\n50\na\n50\n20,40\np\n  ";
  return answers + "10\n";
}

HANDLE inheritable(HANDLE handle) {
  if (handle != nullptr) SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

// Starts the program on the handles, then runs `meanwhile` (which may read
// its output and close it), and waits for its end.
template <typename Meanwhile>
Ended run_on(Handles handles, Meanwhile meanwhile) {
  HANDLE errors_read = nullptr, errors_write = nullptr;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&errors_read, &errors_write, &inherited, 0)) return {};
  SetHandleInformation(errors_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable(handles.input);
  startup.hStdOutput = inheritable(handles.output);
  startup.hStdError = errors_write;
  std::string command_line = "\"" FUNDACOES_BINARY "\"";
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(errors_write);
  Ended ended;
  if (started) {
    meanwhile();
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(errors_read, buffer, sizeof buffer, &n, nullptr) && n > 0) ended.errors.append(buffer, n);
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code)) {
      ended.exit_status = static_cast<int>(code);
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(errors_read);
  return ended;
}

// A file of answers to read from.
HANDLE answers_file(const testing_support::ScratchDirectory& scratch, const std::string& answers) {
  const std::wstring path = (scratch.path / "answers").wstring();
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, answers.data(), static_cast<DWORD>(answers.size()), &written, nullptr);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  return file;
}

HANDLE null_device() {
  return CreateFileA("NUL", GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

TEST(WindowsStreamFailure, EndsWithStatusThreeAndSaysWhy) {
  struct Case {
    const char* what;
    bool with_input;
    bool with_output;
    const char* errors;
  };
  const Case cases[] = {
      {"started without standard output", true, false,
       "fundacoes: nao foi possivel escrever as telas na saida padrao (descritor de arquivo invalido)\n"},
      {"started without standard input", false, true,
       "fundacoes: nao foi possivel ler as respostas da entrada padrao (descritor de arquivo invalido)\n"},
      {"a sound run for comparison", true, true, ""},
  };
  for (const Case& c : cases) {
    const testing_support::ScratchDirectory scratch;
    const HANDLE input = c.with_input ? answers_file(scratch, two_pile_caps(1)) : nullptr;
    const HANDLE output = c.with_output ? null_device() : nullptr;
    const Ended ended = run_on({input, output}, [] {});
    for (HANDLE handle : {input, output}) {
      if (handle != nullptr) CloseHandle(handle);
    }
    EXPECT_EQ(ended.exit_status, *c.errors ? 3 : 0) << c.what;
    EXPECT_EQ(ended.errors, c.errors) << c.what;
  }
}

TEST(WindowsStreamFailure, ReaderThatHasGoneEndsTheProgramQuietly) {
  // The reader takes ten bytes and goes while the program still has far more
  // to write than the pipe holds.
  const testing_support::ScratchDirectory scratch;
  const HANDLE input = answers_file(scratch, two_pile_caps(200));
  HANDLE output_read = nullptr, output_write = nullptr;
  ASSERT_TRUE(CreatePipe(&output_read, &output_write, nullptr, 0));
  const Ended ended = run_on({input, output_write}, [&] {
    CloseHandle(output_write);
    char first[10];
    DWORD n = 0;
    EXPECT_TRUE(ReadFile(output_read, first, sizeof first, &n, nullptr));
    CloseHandle(output_read);
  });
  CloseHandle(input);
  EXPECT_EQ(ended.exit_status, 3);
  EXPECT_EQ(ended.errors, "");
}

}  // namespace
