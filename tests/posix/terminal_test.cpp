// End-to-end runs of the program in a terminal: tmux plays the terminal, keys
// are sent to it and its pane is compared with the headless log of the same
// keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "check_cases.h"
#include "console/checks.h"
#include "devices/cp437.h"
#include "test_support.h"

using testing_support::run_program;
using testing_support::screens_of;

namespace {

bool tmux_present() {
  int status = -1;
  testing_support::output_of({"tmux", "-V"}, &status);
  return status == 0;
}

std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The screen the headless log shows last for these keys: the screen as it
// stands when the program wants the next key.
std::string headless_screen(const std::string& keys) { return screens_of(run_program(keys).output).back(); }

// The hints the terminal shows dim below the screen: at a module's wait for
// the space bar, and while a module's question is answered.
constexpr char kSpaceHint[] = "espaco: continuar  F10: menu";
constexpr char kF10Hint[] = "F10: menu";

// What a terminal sends for F10, as the headless log reads it.
constexpr char kF10[] = "\x1b[21~";

// Keys for both devices: what tmux sends to the terminal, and the bytes that
// give the headless log the same keys. Or a change of the window's height.
// `hint_row`: the row the terminal shows `hint` on after the step (0: none).
struct Step {
  std::string text;       // sent as typed text, or
  std::string key_names;  // sent as tmux key names ("BSpace", "Left")
  std::string headless;
  int window_rows = 0;
  int hint_row = 0;
  std::string hint = "";
};
Step typed(const std::string& text) { return {text, "", text}; }
Step key(const std::string& names, const std::string& headless) { return {"", names, headless}; }
Step window_of_rows(int rows) { return {"", "", "", rows}; }
// After the step the program waits for the space bar (with `hint`, where it
// is not the plain one).
Step with_hint_on_row(int row, Step step, const std::string& hint = kSpaceHint) {
  step.hint_row = row;
  step.hint = hint;
  return step;
}
// After the step a module's question is being answered.
Step with_f10_hint_on_row(int row, Step step) {
  step.hint_row = row;
  step.hint = kF10Hint;
  return step;
}

// A screen in the form of the pane, with a hint on a row.
std::string with_hint(const std::string& screen, int row, const std::string& hint = kSpaceHint) {
  std::string out = screen;
  for (auto rows = std::count(out.begin(), out.end(), '\n'); rows < row - 1; ++rows) out += "\n";
  return out + hint + "\n";
}

// How the program is started in its tmux window: settings for `env` before
// it (as "TERM=dumb" or "-u TERM"), and the window's size.
struct Start {
  std::string environment;
  int columns = 80;
  int rows = 25;
};
Start with_environment(const std::string& environment) { return {environment}; }
Start window_of(int rows) { return {"", 80, rows}; }

// The program in a tmux window of its own server, run by a shell that
// afterwards records the terminal's modes and reports the exit status as
// "fim <status>".
class TmuxTerminal {
 public:
  explicit TmuxTerminal(const Start& start = {})
      : socket_("fundacoes_terminal_" + std::to_string(getpid()) + "_" + std::to_string(++count_)) {
    dir_ = scratch_.path;
    // No core file is left behind by the signals that would write one.
    const std::string script = "trap : INT; ulimit -c 0; sh -c " +
                               shell_quoted("echo $$ > " + pid_path().string() + "; exec env " + start.environment +
                                            " ASAN_OPTIONS=exitcode=" +
                                            std::to_string(testing_support::kSanitizerExitStatus) +
                                            " UBSAN_OPTIONS=exitcode=" +
                                            std::to_string(testing_support::kSanitizerExitStatus) + " " +
                                            FUNDACOES_BINARY) +
                               "; status=$?; stty -a > " + stty_path().string() +
                               "; echo \"fim $status\"; exec sleep 600";
    tmux({"-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", std::to_string(start.columns), "-y",
          std::to_string(start.rows), "exec /bin/sh -c " + shell_quoted(script), ";", "set", "-s", "escape-time", "0",
          ";", "set", "-g", "status", "off"});
    std::string socket_path = tmux({"display", "-p", "#{socket_path}"});
    if (socket_path.ends_with('\n')) socket_path.pop_back();
    socket_path_ = socket_path;
  }
  ~TmuxTerminal() {
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove(socket_path_, ignored);  // the server leaves it behind
  }

  void send(const Step& step) {
    if (!step.text.empty()) tmux({"send-keys", "-t", "main", "-l", step.text});
    if (!step.key_names.empty()) {
      std::vector<std::string> arguments = {"send-keys", "-t", "main"};
      std::istringstream names(step.key_names);
      for (std::string name; names >> name;) arguments.push_back(name);
      tmux(arguments);
    }
    if (step.window_rows != 0) resize(80, step.window_rows);
  }
  void resize(int columns, int rows) {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  // The pane's rows without trailing blanks, without the empty rows at the
  // bottom, each ended by a line feed: the form of a headless log screen.
  // With `joined`, rows the terminal wrapped are joined again.
  std::string screen(bool joined = false) const {
    std::string text = tmux(joined ? std::vector<std::string>{"capture-pane", "-p", "-J", "-t", "main"}
                                   : std::vector<std::string>{"capture-pane", "-p", "-t", "main"});
    if (joined) {
      std::string trimmed;
      for (const auto& line : testing_support::lines_of(text)) {
        trimmed += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
      }
      text = trimmed;
    }
    while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();
    return text == "\n" ? "" : text;
  }
  // The pane's rows with the terminal's attributes as escape sequences.
  std::string screen_with_attributes() const { return tmux({"capture-pane", "-e", "-p", "-t", "main"}); }
  // "<visible> <column> <row>" of the terminal cursor, counted from 0.
  std::string cursor() const { return tmux({"display", "-p", "-t", "main", "#{cursor_flag} #{cursor_x} #{cursor_y}"}); }

  // Polls until `probe` gives `expected` or a few seconds have passed;
  // returns what it gave last.
  static std::string wait_for(const std::function<std::string()>& probe, const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string seen = probe();
    while (seen != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      seen = probe();
    }
    return seen;
  }
  std::string wait_for_screen(const std::string& expected, bool joined = false) const {
    return wait_for([this, joined] { return screen(joined); }, expected);
  }

  // The program's process, once it has started.
  pid_t program_pid() const {
    wait_for([this] { return std::filesystem::exists(pid_path()) ? "started" : ""; }, "started");
    return static_cast<pid_t>(std::stol(read_file(pid_path())));
  }
  // Bytes typed into the pane that no one has read yet.
  int unread_input() const {
    std::string tty = tmux({"display", "-p", "-t", "main", "#{pane_tty}"});
    if (tty.ends_with('\n')) tty.pop_back();
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    int unread = -1;
    if (fd >= 0) {
      if (ioctl(fd, FIONREAD, &unread) != 0) unread = -1;
      ::close(fd);
    }
    return unread;
  }
  // Waits until the program has read every byte typed so far.
  bool all_input_read() const {
    return wait_for([this] { return std::to_string(unread_input()); }, "0") == "0";
  }

  // The modes of the terminal after the program has ended.
  std::string modes_after_end() const { return read_file(stty_path()); }

 private:
  std::string tmux(const std::vector<std::string>& arguments) const {
    testing_support::Command command;
    command.arguments = {"tmux", "-L", socket_};
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    command.environment = {"TMUX"};
    command.errors_with_output = true;
    return testing_support::run_command(command).output;
  }
  std::filesystem::path pid_path() const { return dir_ / "pid"; }
  std::filesystem::path stty_path() const { return dir_ / "stty"; }

  static inline int count_ = 0;
  std::string socket_;
  std::filesystem::path socket_path_;
  testing_support::ScratchDirectory scratch_;
  std::filesystem::path dir_;
};

// The terminal is back in its normal line mode: line editing, echo, signals
// from the keyboard, carriage return read as line feed, and flow control.
void expect_normal_mode(const std::string& stty_output) {
  std::istringstream in(stty_output);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), mode), words.end()) << mode << " in\n" << stty_output;
  }
}

// How a session ends: the exit status the shell reports, and the rows of the
// last screen that scrolled off the top as it ended (the headless log writes
// them before the screen; the terminal no longer shows them).
struct Ending {
  int exit_status = 0;
  std::size_t rows_scrolled_off = 0;
};

// After each step the pane shows what the headless log shows after the same
// keys. The last step ends the program: the pane then holds its last screen,
// printed after the terminal was given back, and the shell's report.
void expect_session(const std::vector<Step>& steps, Ending ending = {}, const Start& start = {}) {
  TmuxTerminal terminal(start);
  std::string headless_keys;
  EXPECT_EQ(terminal.wait_for_screen(headless_screen("")), headless_screen("")) << "at the start";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    terminal.send(steps[i]);
    headless_keys += steps[i].headless;
    std::string expected = headless_screen(headless_keys);
    if (steps[i].hint_row != 0) expected = with_hint(expected, steps[i].hint_row, steps[i].hint);
    if (i + 1 == steps.size()) {
      for (std::size_t r = 0; r < ending.rows_scrolled_off; ++r) expected.erase(0, expected.find('\n') + 1);
      expected += "fim " + std::to_string(ending.exit_status) + "\n";
    }
    EXPECT_EQ(terminal.wait_for_screen(expected), expected) << "after step " << i;
  }
  expect_normal_mode(terminal.modes_after_end());
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_present()) {
      std::printf("tmux is not installed: this terminal test is skipped\n");
      GTEST_SKIP() << "tmux is not installed";
    }
  }
};

TEST_F(Terminal, MenuSessionShowsWhatTheHeadlessLogShows) {
  expect_session({
      typed("123"),
      key("BSpace", "\x7f"),
      key("Left", "\b"),  // the Left arrow erases like Backspace
      key("Escape", "\x1b"),
      typed("x\xc3\xa3\xc3\xa7"),  // UTF-8: ã folds to a, ç is a code page glyph
      key("Escape", "\x1b"),
      typed("4"),
      // The five-pile advice waits for the space bar, with the hint on the
      // text screen's blank row 25.
      with_hint_on_row(25, key("Enter", "\r")),
      with_hint_on_row(25, typed("ab")),
      with_hint_on_row(25, key("Left F1 Home", "")),  // keys without a character are discarded
      key("Space", " "),
      typed("12"),
      key("Enter", "\r"),  // outside 1..10: the menu again
      typed("10"),
      key("Enter", "\r"),
  });
}

// The worked two-pile cap: dialogue with corrections, report, sketch (also
// after the window lost its 25th row and got it back), menu, end. tmux
// answers the program's question about images without Sixel, so the sketch
// shows as braille, as in the headless log.
TEST_F(Terminal, TwoPileCapSessionShowsWhatTheHeadlessLogShows) {
  const Step enter = key("Enter", "\r");
  // A question of the module: F10's hint on the text screen's blank row 25.
  const auto asking = [](const Step& step) { return with_f10_hint_on_row(25, step); };
  expect_session({
      typed("1"),
      asking(enter),
      asking(typed("XX")),
      asking(key("Escape", "\x1b")),
      asking(typed("B1")),
      asking(enter),
      asking(typed("160")),
      asking(key("BSpace BSpace", "\x7f\x7f")),
      asking(typed("50")),
      asking(enter),
      asking(typed("50")),
      asking(enter),
      asking(typed("a")),
      asking(enter),
      asking(typed("50")),
      asking(enter),
      asking(typed("20,41")),
      asking(key("Left", "\b")),
      asking(typed("0")),
      asking(enter),
      asking(typed("p")),
      with_hint_on_row(25, enter),  // the report
      key("Space", " "),  // the sketch: its row 25 is the canvas's, so no hint
      window_of_rows(24),
      window_of_rows(25),
      key("Space", " "),  // the menu
      typed("10"),
      enter,
  });
}

TEST_F(Terminal, GivesTheTerminalBackAfterTheArithmeticFaultStop) {
  std::vector<Step> steps;
  // A load too large to store.
  for (const char* answer : {"1", "B1", "150", "50", "a", "1e39"}) {
    steps.push_back(typed(answer));
    steps.push_back(key("Enter", "\r"));
  }
  // The steps between the menu's choice and the end answer the module.
  for (std::size_t i = 1; i + 1 < steps.size(); ++i) steps[i] = with_f10_hint_on_row(25, steps[i]);
  expect_session(steps, {.exit_status = 1, .rows_scrolled_off = 0});
}

// F10 at a module's question and at its wait for the space bar: the menu
// again, as the headless log shows it.
TEST_F(Terminal, F10GivesTheDesignUpForTheMenu) {
  const Step enter = key("Enter", "\r");
  expect_session({
      typed("1"),
      with_f10_hint_on_row(26, enter),
      with_f10_hint_on_row(26, typed("B1")),
      key("F10", kF10),  // at the question: the menu, whose question F10 leaves alone
      key("F10", kF10),
      typed("4"),
      with_hint_on_row(26, enter),
      key("F10", kF10),  // at the five-pile advice's wait
      typed("10"),
      enter,
  }, {}, window_of(26));
}

// The wait after the excessive-load message, which ends the program: its
// hint says the space bar ends it (F10 still leads to the menu).
TEST_F(Terminal, TheExcessiveLoadWaitSaysTheSpaceBarEndsTheProgram) {
  TmuxTerminal terminal(window_of(26));
  for (const char* answer : {"1", "B6", "150", "50", "a", "500", "20,40", "p"}) {
    terminal.send(typed(answer));
    terminal.send(key("Enter", "\r"));
  }
  // The message's wait: the message on the screen, the hint below it.
  const auto waiting = [&terminal] {
    const std::string screen = terminal.screen();
    const auto rows = testing_support::lines_of(screen);
    if (rows.size() != 26 || screen.find("\n...carga excessiva para 2 estacas...\n") == std::string::npos) return std::string();
    return rows[25];
  };
  EXPECT_EQ(TmuxTerminal::wait_for(waiting, "espaco: terminar  F10: menu"), "espaco: terminar  F10: menu");
  terminal.send(key("Space", " "));
  const auto ended = [&terminal] { return terminal.screen().ends_with("fim 0\n") ? "fim" : ""; };
  EXPECT_EQ(TmuxTerminal::wait_for(ended, "fim"), "fim");
}

TEST_F(Terminal, ShowsTheCursorOnlyWhileAnAnswerIsTyped) {
  TmuxTerminal terminal;
  const std::string menu = headless_screen("");
  ASSERT_EQ(terminal.wait_for_screen(menu), menu);
  const auto cursor_at = [](std::size_t column) { return "1 " + std::to_string(column) + " 19\n"; };
  const std::size_t answer_column = std::string("..............entre com o item desejado...........? ").size();
  EXPECT_EQ(terminal.wait_for([&] { return terminal.cursor(); }, cursor_at(answer_column)), cursor_at(answer_column));
  terminal.send(typed("4"));
  EXPECT_EQ(terminal.wait_for([&] { return terminal.cursor(); }, cursor_at(answer_column + 1)),
            cursor_at(answer_column + 1));

  terminal.send(key("Enter", "\r"));
  const std::string advice = with_hint(headless_screen("4\r"), 25);
  ASSERT_EQ(terminal.wait_for_screen(advice), advice);
  EXPECT_EQ(terminal.wait_for([&] { return terminal.cursor().substr(0, 1); }, "0"), "0");
}

std::string size_notice(int columns, int rows) {
  return "o terminal precisa de 80 colunas e 24 linhas (agora " + std::to_string(columns) + " x " +
         std::to_string(rows) + ")\nas teclas sao ignoradas ate o terminal ser aumentado\n";
}

TEST_F(Terminal, SmallTerminalShowsTheSizeItNeedsUntilResized) {
  TmuxTerminal terminal;
  const std::string menu = headless_screen("");
  ASSERT_EQ(terminal.wait_for_screen(menu), menu);
  for (auto [columns, rows] : {std::pair{70, 20}, {79, 25}, {80, 23}}) {
    terminal.resize(columns, rows);
    EXPECT_EQ(terminal.wait_for_screen(size_notice(columns, rows)), size_notice(columns, rows));
    // 24 rows show the whole text screen: row 25 is never written.
    terminal.resize(80, 24);
    EXPECT_EQ(terminal.wait_for_screen(menu), menu) << columns << " x " << rows;
  }
}

// Keys typed while the notice shows are dropped, not kept for later: at the
// menu, in an answer half typed and in the wait for the space bar.
TEST_F(Terminal, KeysTypedWhileTheSizeNoticeShowsHaveNoEffect) {
  for (const std::string before : {"", "1", "4\r"}) {
    TmuxTerminal terminal;
    terminal.send(typed(before));
    const std::string shown = headless_screen(before);
    const std::string expected = before == "4\r" ? with_hint(shown, 25) : shown;
    ASSERT_EQ(terminal.wait_for_screen(expected), expected) << before;
    terminal.resize(70, 20);
    ASSERT_EQ(terminal.wait_for_screen(size_notice(70, 20)), size_notice(70, 20)) << before;
    for (const char* keys : {"1", "B2", " ", "10"}) {
      terminal.send(typed(keys));
      terminal.send(key("Enter", ""));
    }
    ASSERT_TRUE(terminal.all_input_read()) << before;
    terminal.resize(80, 25);
    EXPECT_EQ(terminal.wait_for_screen(expected), expected) << before;
  }
}

// Keys typed before the program has taken the terminal are echoed by it onto
// the shell's screen, where the program's last screen is left at the end:
// a test that reads that screen types only once the menu is up.
void await_the_menu(TmuxTerminal& terminal) {
  const std::string menu = headless_screen("");
  ASSERT_EQ(terminal.wait_for_screen(menu), menu) << "at the start";
}

TEST_F(Terminal, UnknownTerminalTypeIsDrivenAsAStandardOneAndNotedAtTheEnd) {
  struct Case {
    const char* environment;
    const char* note;
  };
  for (const Case c : {Case{"TERM=nosuchterm", "o terminal TERM=nosuchterm e desconhecido"},
                       Case{"TERM=", "TERM nao esta definido"}, Case{"-u TERM", "TERM nao esta definido"}}) {
    TmuxTerminal terminal(with_environment(c.environment));
    const std::string half_typed = headless_screen("4");
    await_the_menu(terminal);
    terminal.send(typed("4"));
    ASSERT_EQ(terminal.wait_for_screen(half_typed), half_typed) << c.environment;
    terminal.send(key("BSpace", ""));
    terminal.send(typed("10"));
    terminal.send(key("Enter", ""));
    const std::string ending = headless_screen("4\x7f" "10\r") + "fundacoes: " + c.note +
                               "; foi usada a descricao padrao xterm-256color\nfim 0\n";
    EXPECT_EQ(terminal.wait_for_screen(ending, true), ending) << c.environment;
    expect_normal_mode(terminal.modes_after_end());
  }
}

TEST_F(Terminal, TerminalThatCannotPositionTheCursorIsRefusedWithStatusTwo) {
  TmuxTerminal terminal(with_environment("TERM=dumb"));
  // One line on standard error, nothing drawn, the terminal as it was.
  const std::string expected =
      "fundacoes: este terminal (TERM=dumb) nao posiciona o cursor, e o programa precisa de um terminal que o "
      "faca; sem terminal, envie as respostas por um pipe e leia o registro de telas (fundacoes < "
      "respostas.txt)\nfim 2\n";
  EXPECT_EQ(terminal.wait_for_screen(expected, true), expected);
  expect_normal_mode(terminal.modes_after_end());
}

// The hint for the space bar is shown at both waits of a design: below the
// screen on row 26 of a window that has it, however many rows follow, else
// on the text screen's blank row 25, else not at all; and it is gone once
// the wait is over. On row 26 it names the check the report shows failing
// (the cap's tension).
TEST_F(Terminal, HintForTheSpaceBarShowsWhereItCoversNoCellOfTheScreen) {
  const Step enter = key("Enter", "\r");
  const auto design = [&](int report_hint, int sketch_hint) {
    const std::string report_hint_text =
        std::string(kSpaceHint) + (report_hint == 26 ? "   nao atendida: tensao tracao no bloco" : "");
    std::vector<Step> steps;
    for (const char* answer : {"1", "B1", "150", "50", "a", "50", "20,40"}) {
      steps.push_back(typed(answer));
      steps.push_back(enter);
    }
    steps.push_back(typed("p"));
    // The module's questions have F10's hint where the report has its hint.
    for (std::size_t i = 1; i < steps.size() && report_hint != 0; ++i) {
      steps[i] = with_f10_hint_on_row(report_hint, steps[i]);
    }
    steps.push_back(with_hint_on_row(report_hint, enter, report_hint_text));  // the report
    steps.push_back(with_hint_on_row(sketch_hint, key("Space", " ")));  // the sketch
    steps.push_back(key("Space", " "));  // the menu
    steps.push_back(typed("10"));
    steps.push_back(enter);
    return steps;
  };
  struct Window {
    int rows;
    int report_hint, sketch_hint;  // their rows, 0 for none
  };
  for (const Window w : {Window{60, 26, 26}, {27, 26, 26}, {26, 26, 26}, {25, 25, 0}, {24, 0, 0}}) {
    SCOPED_TRACE(std::to_string(w.rows) + " rows");
    expect_session(design(w.report_hint, w.sketch_hint), {}, window_of(w.rows));
  }
}

// Ctrl-S and Ctrl-Q are keys like any other: the screen goes on being drawn.
TEST_F(Terminal, FlowControlKeysReachTheProgram) {
  expect_session({
      typed("1"),
      key("C-s", "\x13"),
      typed("2"),
      key("C-q", "\x11"),
      typed("3"),
      key("Escape", "\x1b"),
      typed("10"),
      key("Enter", "\r"),
  });
}

TEST_F(Terminal, GivesTheTerminalBackWhenStoppedBySignal) {
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed
    int status;
  };
  for (const Case c : {Case{"Ctrl-C", 0, 130}, Case{"SIGTERM", SIGTERM, 143}, Case{"SIGHUP", SIGHUP, 129},
                       Case{"SIGQUIT", SIGQUIT, 131}, Case{"SIGABRT", SIGABRT, 134}}) {
    TmuxTerminal terminal;
    const std::string half_typed = headless_screen("12");
    await_the_menu(terminal);
    terminal.send(typed("12"));
    ASSERT_EQ(terminal.wait_for_screen(half_typed), half_typed) << c.name;
    if (c.signal == 0) {
      terminal.send(key("C-c", ""));
    } else {
      kill(terminal.program_pid(), c.signal);
    }
    // The last screen, then the shell's own report of the signal, if any.
    const std::string report = "fim " + std::to_string(c.status) + "\n";
    const std::string seen = terminal.wait_for([&] { return terminal.screen().ends_with(report) ? report : ""; }, report);
    EXPECT_TRUE(seen == report && terminal.screen().starts_with(half_typed)) << c.name << ":\n" << terminal.screen();
    expect_normal_mode(terminal.modes_after_end());
  }
}

// The texts of the runs of cells the pane shows in the highlight of a
// failing value, row by row: bold red, or reverse where there are no colours.
std::vector<std::string> highlighted_runs(const std::string& captured, bool colours) {
  std::vector<std::string> runs;
  bool bold = false, red = false, reverse = false;
  std::string run;
  const auto end_run = [&] {
    if (!run.empty()) runs.push_back(run);
    run.clear();
  };
  for (std::size_t i = 0; i < captured.size(); ++i) {
    if (captured.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = captured.find_first_of("m", i);
      std::stringstream params(captured.substr(i + 2, end - i - 2));
      for (std::string p; std::getline(params, p, ';');) {
        const int code = p.empty() ? 0 : std::stoi(p);
        if (code == 0) bold = red = reverse = false;
        if (code == 1) bold = true;
        if (code == 22) bold = false;
        if (code == 7) reverse = true;
        if (code == 27) reverse = false;
        if (code >= 30 && code <= 39) red = code == 31;
      }
      i = end;
      continue;
    }
    const bool highlighted = colours ? bold && red : reverse;
    if (captured[i] == '\n' || !highlighted) {
      end_run();
      continue;
    }
    run += captured[i];
  }
  end_run();
  return runs;
}

// Each element on either side of a check's limit, typed in a terminal of 26
// rows: the values of the checks it fails show bold red, nothing else does,
// and the hint below the screen names them; the characters are the headless
// log's. Without colours the highlight is standout (reverse).
TEST_F(Terminal, ValuesOfFailingChecksShowInAHighlightAndTheHintNamesThem) {
  auto cases = testing_support::check_cases();
  cases.push_back(cases[1]);  // tension 16, in a terminal without colours
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const testing_support::CheckCase& c = cases[i];
    const bool colours = i + 1 < cases.size();
    const program::Module& module = *program::module_named(c.item);
    const program::Element element = testing_support::element_of(module, c.answers);
    std::vector<std::string> values, labels;
    for (const console::Check& check : element.checks) {
      if (check.failed) values.push_back(devices::utf8_of(check.value)), labels.emplace_back(check.label);
    }
    std::string hint = kSpaceHint;
    for (std::size_t l = 0; l < labels.size(); ++l) hint += (l == 0 ? "   nao atendida: " : "; ") + labels[l];
    hint = hint.substr(0, console::kColumns);  // as much as the row holds

    TmuxTerminal terminal({colours ? "" : "TERM=vt100", 80, 26});
    std::string keys = std::string(module.choice) + "\n" + testing_support::dialogue_keys(module, c.answers);
    const std::string expected = with_hint(headless_screen(keys), 26, hint);
    std::replace(keys.begin(), keys.end(), '\n', '\r');
    terminal.send(typed(keys));
    ASSERT_EQ(terminal.wait_for_screen(expected), expected) << c.label << " " << c.value;
    // The hint's own text is highlighted too: the labels after it.
    std::vector<std::string> shown = highlighted_runs(terminal.screen_with_attributes(), colours);
    if (!labels.empty()) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), hint.substr(std::string(kSpaceHint).size())) << c.label << " " << c.value;
      shown.pop_back();
    }
    EXPECT_EQ(shown, values) << c.label << " " << c.value << (colours ? "" : " without colours");
  }
}

}  // namespace
