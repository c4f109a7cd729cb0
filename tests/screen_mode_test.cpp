// What the headless log cannot show: whether the program shows the text
// screen or the sketch canvas as it takes each key, and how many sketch
// files a run with --sketches writes. The canvas shows only at a sketch's
// wait for the space bar; every answer (the menu's choice among them), a
// report's wait and a message's are on the text screen, after whatever
// ended the module before: its design, its message, its closing question,
// the excessive load's end, or F10 at any of its waits.
//
// The runs are made from the table of modules and their dialogues (each
// design, a further element at each closing question, each advice, then F10
// at each of their waits), with a few answers that end a module in its other
// ways. A run of the menu in this process notes the
// mode at each key; the built program, given the same keys, writes a sketch
// file for each sketch it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "program/menu.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

namespace {

// What the screen is as the program takes a key, one letter a key: an
// answer being typed or a wait for the space bar, in lower case on the
// text screen and in upper case on the canvas. The last letter tells the
// screen the program ends on.
constexpr char kAnswer = 'a';
constexpr char kWait = 'w';
constexpr char kSketchWait = 'W';  // the one place for the canvas
constexpr char kEnd = 'e';

char letter_of(const console::Screen& screen, char on_text_screen) {
  return screen.mode == console::Mode::graphics ? static_cast<char>(std::toupper(on_text_screen)) : on_text_screen;
}

// A display of scripted keys that notes the screen's letter at each key it
// gives and at the end.
class ModeWatcher : public testing_support::ScriptedDisplay {
 public:
  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override {
    auto key = ScriptedDisplay::next_key(screen, wait);
    if (key) seen += letter_of(screen, screen.typing ? kAnswer : kWait);
    return key;
  }
  void program_ending(const console::Screen& screen) override { seen += letter_of(screen, kEnd); }

  std::string seen;
};

// What a terminal sends for F10, as the headless log reads it.
const std::string kF10 = "\x1b[21~";

// The keys of a run, for this process and as the program reads them, and
// the letters the screen must show as they are taken.
struct Play {
  Play(std::string what, const program::Module* module) : what(std::move(what)), module(module) {}

  std::string what;
  const program::Module* module;  // a design of it follows the end
  std::vector<console::Key> keys;
  std::vector<std::string> input;  // each key as the program reads it
  std::string shown;               // each key's letter
  std::vector<std::size_t> waits;  // the keys that end a wait
  bool ends_the_program = false;   // at its last wait

  Play& answers(std::string_view typed) {
    for (char c : typed) take({static_cast<std::uint8_t>(c == '\n' ? console::kEnter : c), 0}, {c}, kAnswer);
    return *this;
  }
  Play& wait(char letter = kWait) {
    waits.push_back(keys.size());
    take({' ', 0}, " ", letter);
    return *this;
  }
  Play& sketch_wait() { return wait(kSketchWait); }
  Play& then(const Play& next) {
    for (std::size_t w : next.waits) waits.push_back(keys.size() + w);
    keys.insert(keys.end(), next.keys.begin(), next.keys.end());
    input.insert(input.end(), next.input.begin(), next.input.end());
    shown += next.shown;
    return *this;
  }
  void take(console::Key key, std::string typed, char letter) {
    keys.push_back(key);
    input.push_back(std::move(typed));
    shown += letter;
  }

  // The same up to its n-th wait, and F10 there, on the screen the wait shows.
  Play given_up_at(std::size_t n) const {
    Play play(what + ", F10 at its wait " + std::to_string(n + 1), module);
    const std::size_t at = waits[n];
    play.keys.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(at));
    play.input.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(at));
    play.waits.assign(waits.begin(), waits.begin() + static_cast<std::ptrdiff_t>(n));
    play.shown = shown.substr(0, at);
    play.take({0, console::kScanF10}, kF10, shown[at]);
    return play;
  }

  std::string program_input() const {
    std::string joined;
    for (const std::string& key : input) joined += key;
    return joined;
  }
  std::size_t sketches() const { return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), kSketchWait)); }
};

const program::Module& module_of(const char* code) { return *program::module_named(code); }

// A whole design from the menu: its answers, its waits (the report's, where
// it has one, then the sketch's) and any closing question; with `another`,
// a further element at the closing question before it is answered no.
Play design(const program::Module& module, bool another = false) {
  const program::DesignModule& parts = *module.design;
  const std::string keys = program::design_keys(module);
  // The spaces of its waits, then the answer to any closing question.
  const std::string_view after = parts.after_design;
  const auto waits = [&](Play& play) {
    if (parts.report_before_sketch) play.wait();
    play.sketch_wait();
  };
  Play play(std::string(module.code) + " designed" + (another ? ", and another at its closing question" : ""),
            &module);
  play.answers(keys.substr(0, keys.size() - after.size()));
  waits(play);
  if (another) {
    play.answers("s\n");
    for (const program::Question& question : program::further_questions_of(module)) {
      play.answers(program::answer_keys(question, [&](std::string_view column) -> std::optional<std::string> {
        return program::example_answer(module, column);
      }));
    }
    waits(play);
  }
  play.answers(after.substr(parts.report_before_sketch ? 2 : 1));
  return play;
}

// Each module ended in each of its ways, and given up by F10 at each of its
// waits; then, unless the program ends there, a design of the module from
// the menu and the menu's end.
std::vector<Play> plays() {
  const program::Module& first = program::modules().front();
  std::vector<Play> ends;
  for (const program::Module& module : program::modules()) {
    if (module.design != nullptr) ends.push_back(design(module));
    if (module.design != nullptr && module.design->another != nullptr) ends.push_back(design(module, true));
    // An advice designs nothing: the first module follows it.
    if (module.message != nullptr) {
      ends.push_back(Play(std::string(module.code) + "'s advice", &first).answers(module.choice).answers("\n").wait());
    }
  }
  ends.push_back(
      Play("the strip footing's message", &module_of("TIVMAR")).answers("7\n150\n50\na\nM1\n20\n1\n200\n").wait());
  ends.push_back(Play("the eccentric footing's message", &module_of("TIVOS"))
                     .answers("9\n150\n50\na\nT1\n2\n300\n25\n100\n1\n")
                     .wait());
  ends.push_back(Play("the square footing's message, then its closing question", &module_of("TIVNEL"))
                     .answers("8\n150\n50\na\nS1\n30\n5\n300,300\n")
                     .wait()
                     .answers("n\n"));
  Play overload("the excessive load's end", &module_of("KEP2"));
  overload.answers("1\nB1\n150\n50\na\n500\n20,40\np\n").wait().ends_the_program = true;
  ends.push_back(overload);

  std::vector<Play> all;
  for (const Play& end : ends) {
    all.push_back(end);
    for (std::size_t n = 0; n < end.waits.size(); ++n) all.push_back(end.given_up_at(n));
  }
  Play menu_end("", nullptr);
  menu_end.answers(program::end_keys());
  for (Play& play : all) {
    if (play.ends_the_program) continue;
    play.then(design(*play.module)).then(menu_end);
    play.what += ", then " + std::string(play.module->code) + " designed";
  }
  return all;
}

TEST(ScreenMode, TheCanvasShowsOnlyAtTheSketchsWait) {
  for (const Play& play : plays()) {
    ModeWatcher watcher;
    watcher.keys.assign(play.keys.begin(), play.keys.end());
    console::Console con(watcher);
    EXPECT_EQ(program::run_menu(con), 0) << play.what;
    EXPECT_EQ(watcher.seen, play.shown + kEnd) << play.what << " (a: an answer's key, w: a wait's, e: the end; "
                                                   "in capitals on the canvas)";
  }
}

TEST(ScreenMode, ARunWritesOneSketchFileForEachSketchItShows) {
  for (const Play& play : plays()) {
    testing_support::ScratchDirectory scratch;
    const auto result = testing_support::run_program(play.program_input(), {"--sketches", scratch.path.string()});
    EXPECT_EQ(result.exit_status, 0) << play.what;
    EXPECT_EQ(testing_support::names_in(scratch.path).size(), play.sketches()) << play.what;
  }
}

}  // namespace
