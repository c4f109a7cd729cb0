#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/screen_text.h"

namespace testing_support {

void ScriptedDisplay::type(std::string_view text) {
  for (char c : text) press({static_cast<std::uint8_t>(c == '\n' ? shell::kEnter : c), 0});
}

std::optional<shell::Key> ScriptedDisplay::next_key(const shell::Screen&, bool wait) {
  if (keys.empty()) {
    if (wait) throw shell::InputEnded{};
    return std::nullopt;
  }
  const shell::Key key = keys.front();
  keys.pop_front();
  return key;
}

void ScriptedDisplay::row_scrolling_off(const shell::Screen& screen) {
  scrolled_rows.push_back(platform::row_text(screen, 1));
}

void ScriptedDisplay::screen_clearing(const shell::Screen& screen) {
  cleared_screens.push_back(platform::screen_text(screen));
}

std::string ConsoleFixture::row(int r) const { return platform::row_text(console.screen(), r); }
std::string ConsoleFixture::text() const { return platform::screen_text(console.screen()); }

RunResult run_program(const std::string& input) {
  char input_path[] = "/tmp/fundacoes_input_XXXXXX";
  const int fd = mkstemp(input_path);
  if (fd < 0) return {"", -1};
  if (write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {"", -1};
  close(fd);
  const std::string command = std::string("timeout 20 ") + FUNDACOES_BINARY + " < " + input_path;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  unlink(input_path);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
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
