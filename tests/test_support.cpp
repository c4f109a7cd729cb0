#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <fstream>
#include <sstream>

#include "devices/screen_text.h"

namespace testing_support {

const std::string kMenuScreen =
    "KEP.........demonstracao de programas para fundacoes\n"
    "\n"
    "\n" FUNDACOES_WEB_ADDRESS "\n"
    "e-mail:" FUNDACOES_EMAIL_ADDRESS "\n"
    "\n"
    "\n"
    "(1).KEP2.....bloco s/2 estacas\n"
    "(2).KEP3.....bloco s/3 estacas\n"
    "(3).KEP4.....bloco s/4 estacas\n"
    "(4).KEP5.....bloco s/5 estacas\n"
    "(5).KEP3L....bloco s/3 estacas em linha\n"
    "(6).KEP4L....bloco s/4 estacas em linha\n"
    "(7).TIVMAR...sapata corrida p/ fundacoes diretas\n"
    "(8).TIVNEL...sapata quadrada p/ fundacao direta\n"
    "(9).TIVOS....sapata excentrica limitrofe\n"
    "(10)......fim de programa.........\n"
    "\n"
    "\n"
    "..............entre com o item desejado...........? ";

void ScriptedDisplay::type(std::string_view text) {
  for (char c : text) press({static_cast<std::uint8_t>(c == '\n' ? console::kEnter : c), 0});
}

std::optional<console::Key> ScriptedDisplay::next_key(const console::Screen&, bool wait) {
  if (keys.empty()) {
    if (wait) throw console::InputEnded{};
    return std::nullopt;
  }
  const console::Key key = keys.front();
  keys.pop_front();
  return key;
}

void ScriptedDisplay::row_scrolling_off(const console::Screen& screen) {
  scrolled_rows.push_back(devices::row_text(screen, 1));
}

void ScriptedDisplay::screen_clearing(const console::Screen& screen) {
  cleared_screens.push_back(devices::screen_text(screen));
}

std::string ConsoleFixture::row(int r) const { return devices::row_text(console.screen(), r); }
std::string ConsoleFixture::text() const { return devices::screen_text(console.screen()); }

RunResult run_program(const std::string& input) {
  char input_path[] = "/tmp/fundacoes_input_XXXXXX";
  const int fd = mkstemp(input_path);
  if (fd < 0) return {"", -1};
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {"", -1};
  close(fd);
  const std::string exit_status = std::to_string(kSanitizerExitStatus);
  const std::string command = "ASAN_OPTIONS=exitcode=" + exit_status + " UBSAN_OPTIONS=exitcode=" + exit_status +
                              " timeout 20 " + FUNDACOES_BINARY + " < " + input_path;
  int status = 0;
  std::string output = output_of(command, &status);
  unlink(input_path);
  return {std::move(output), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string output_of(const std::string& command, int* status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int end = pclose(pipe);
  if (status != nullptr) *status = end;
  return output;
}

std::vector<std::string> screens_of(const std::string& log) {
  std::vector<std::string> screens;
  std::string current;
  for (const auto& line : lines_of(log)) {
    if (line == "\f") {
      screens.push_back(current);
      current.clear();
    } else {
      current += line + "\n";
    }
  }
  if (!current.empty()) screens.push_back(current);
  return screens;
}

std::string material_dialogue_transcript(const std::string& fck, const std::string& steel_class,
                                         const std::string& type) {
  return "forneca a resistencia caracteristica do concreto fck em (kg/cm2)\n"
         "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou qquer xxx)? " +
         fck +
         "\n"
         "\n"
         "forneca a resistencia do aco de construcao\n"
         "(24 , 32 , 40 , 50 , 60)? " +
         steel_class +
         "\n"
         "\n"
         "forneca o tipo de aco\n"
         "aco mole (A) ou aco duro (B)? " +
         type + "\n";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support

namespace testing_support {

std::string cells(const std::string& screen, int row, int column, std::size_t length) {
  const auto rows = lines_of(screen);
  // One cell a character: a lead byte and its continuation bytes.
  std::vector<std::string> cell;
  if (row >= 1 && row <= static_cast<int>(rows.size())) {
    for (char ch : rows[row - 1]) {
      if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !cell.empty()) {
        cell.back() += ch;
      } else {
        cell.emplace_back(1, ch);
      }
    }
  }
  std::string out;
  for (std::size_t c = column - 1; c < column - 1 + length; ++c) out += c < cell.size() ? cell[c] : " ";
  return out;
}

void expect_labels(const std::string& screen, const std::vector<Label>& labels) {
  for (const auto& label : labels) {
    std::size_t length = 0;
    for (char ch : label.text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(cells(screen, label.row, label.column, length), label.text)
        << "label at row " << label.row << ", column " << label.column;
  }
}

}  // namespace testing_support
