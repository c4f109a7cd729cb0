// The sketches in terminals that show images: the program runs in a
// pseudo-terminal whose other side plays a terminal, answers the program's
// queries as a Sixel terminal, a kitty terminal or neither, types the keys of
// a design and keeps everything the program writes.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/canvas_image.h"
#include "devices/kitty_image.h"
#include "test_support.h"

using std::chrono::milliseconds;
using testing_support::sixel_images_in;

namespace {

// 80×26 cells of 10×20 pixels.
constexpr winsize kWindow{26, 80, 800, 520};

// The two-pile cap B1 up to its sketch: the space that ends the report
// wait is typed ahead, the one that ends the sketch wait must wait for the
// image, which is sent only when the program waits.
const std::string kUpToTheSketch = "1\rB1\r150\r50\ra\r50\r20,40\rp\r ";

const devices::Bitmap& b1_sketch_at_window_size() {
  static const devices::Bitmap image = [] {
    const auto screens = testing_support::sketch_screens("1\nB1\n150\n50\na\n50\n20,40\np\n  ");
    EXPECT_EQ(screens.size(), 1u);
    return devices::canvas_image(screens.at(0), 800, 500);
  }();
  return image;
}

// How the terminal answers the program's queries.
struct Played {
  std::string device_attributes;  // the answer to them, or empty for none
  std::string kitty;              // the answer to a kitty query, or empty
  milliseconds delay{0};          // before the answers
  std::string keys_before;        // typed just before the answers
};
Played answering(std::string device_attributes, std::string kitty = "") {
  return {std::move(device_attributes), std::move(kitty), milliseconds(0), ""};
}

class PlayedTerminal {
 public:
  PlayedTerminal(const Played& played, const std::vector<std::string>& environment) : played_(played) {
    winsize window = kWindow;
    pid_ = forkpty(&master_, nullptr, nullptr, &window);
    if (pid_ == 0) {
      unsetenv("TMUX");
      unsetenv("FUNDACOES_GRAPHICS");
      setenv("TERM", "xterm-256color", 1);
      const std::string exit_status = std::to_string(testing_support::kSanitizerExitStatus);
      setenv("ASAN_OPTIONS", ("exitcode=" + exit_status).c_str(), 1);
      setenv("UBSAN_OPTIONS", ("exitcode=" + exit_status).c_str(), 1);
      for (const auto& setting : environment) putenv(const_cast<char*>(setting.c_str()));
      execl(FUNDACOES_BINARY, FUNDACOES_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    EXPECT_GT(pid_, 0);
  }
  ~PlayedTerminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  void type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
  void resize(winsize window) { ioctl(master_, TIOCSWINSZ, &window); }
  pid_t pid() const { return pid_; }

  // Reads what the program writes, answering its queries, until `done` says
  // so or a few seconds have passed; false then.
  bool read_until(const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done(output)) {
      const auto left =
          std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return done(output);  // the program has ended
      output.append(buffer, static_cast<std::size_t>(n));
      answer_queries();
    }
    return true;
  }
  bool read_until_shown(const std::string& text) {
    return read_until([&](const std::string& out) { return out.find(text) != std::string::npos; });
  }
  // Waits, a few seconds at most, until the program sleeps; false if it
  // does not. Once it has written all it shows, the one thing it sleeps in
  // is its read of the keyboard. (The state is the one /proc gives.)
  bool wait_until_the_program_sleeps() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::string stat = testing_support::read_file("/proc/" + std::to_string(pid_) + "/stat");
      // The state follows the command's name, which is in parentheses.
      const std::size_t name_end = stat.rfind(')');
      if (name_end != std::string::npos && stat.compare(name_end, 4, ") S ") == 0) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
  }
  // Reads to the end; the program's exit status.
  int end() {
    read_until([](const std::string&) { return false; });
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output;

 private:
  void answer_queries() {
    if (answered_ || output.find("\x1b[c") == std::string::npos) return;
    answered_ = true;
    std::this_thread::sleep_for(played_.delay);
    std::string answers = played_.keys_before;
    if (output.find("\x1b_Gi=31,") != std::string::npos) answers += played_.kitty;
    answers += played_.device_attributes;
    type(answers);
  }

  Played played_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool answered_ = false;
  bool ended_ = false;
};

bool has_braille(const std::string& text) {
  // U+2800 to U+28FF in UTF-8: E2 A0..A3, then a continuation byte.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (static_cast<unsigned char>(text[i]) == 0xE2 && second >= 0xA0 && second <= 0xA3) return true;
  }
  return false;
}

bool kitty_image_sent(const std::string& output) {
  const std::size_t image = output.find("\x1b_Ga=T,");
  return image != std::string::npos && testing_support::kitty_read(output.substr(image)).error.empty();
}
bool sixel_image_sent(const std::string& output) { return !sixel_images_in(output).empty(); }
// The whole write that sends a kitty image has been read: the image, then
// the cursor's move back to where it stood.
bool kitty_image_written(const std::string& output) {
  const std::size_t image_end = output.rfind("\x1b\\");
  return kitty_image_sent(output) && output.find('H', image_end) != std::string::npos;
}

const std::string kMenuLastLine = "..............entre com o item desejado...........? ";

// Keys are typed once the program has the terminal: when it asks its
// queries, or draws the menu.
void wait_for_the_start(PlayedTerminal& terminal, bool asks) {
  ASSERT_TRUE(terminal.read_until_shown(asks ? "\x1b[c" : "entre com o item desejado"));
}

// The design, the space at the sketch once `sketch_shown` says it shows,
// then the menu and the end.
int run_design(PlayedTerminal& terminal, const std::function<bool(const std::string&)>& sketch_shown,
               bool asks = true) {
  wait_for_the_start(terminal, asks);
  terminal.type(kUpToTheSketch);
  EXPECT_TRUE(terminal.read_until(sketch_shown)) << "no sketch";
  terminal.type(" ");
  terminal.type("10\r");
  return terminal.end();
}

TEST(GraphicsTerminal, ASixelTerminalGetsOneImagePerSketch) {
  // Keys typed while the terminal answers are not lost.
  Played sixel = answering("\x1b[?62;4;22c");
  sixel.keys_before = "1\r";
  PlayedTerminal terminal(sixel, {});
  wait_for_the_start(terminal, true);
  terminal.type("B1\r150\r50\ra\r50\r20,40\rp\r ");
  ASSERT_TRUE(terminal.read_until([](const std::string& out) { return !sixel_images_in(out).empty(); }))
      << testing::PrintToString(terminal.output);
  terminal.type(" 10\r");
  EXPECT_EQ(terminal.end(), 0);

  const auto images = sixel_images_in(terminal.output);
  ASSERT_EQ(images.size(), 1u);
  const auto read = testing_support::sixel_read(images[0]);
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.bitmap == b1_sketch_at_window_size());
  // Shown in display mode at the top left.
  EXPECT_NE(terminal.output.find("\x1b[1;1H\x1b[?80h" + images[0] + "\x1b[?80l"), std::string::npos);
  EXPECT_FALSE(has_braille(terminal.output));
}

TEST(GraphicsTerminal, AKittyTerminalGetsThePngScaledToTheCells) {
  PlayedTerminal terminal(answering("\x1b[?62;22c", "\x1b_Gi=31;OK\x1b\\"), {});
  const std::string removal = devices::kitty_removal(6413);
  EXPECT_EQ(run_design(terminal, kitty_image_sent), 0);

  const auto read = testing_support::kitty_read(terminal.output.substr(terminal.output.find("\x1b_Ga=T,")));
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.keys.starts_with("a=T,f=100,i=6413,c=80,r=25,C=1,q=2,m=")) << read.keys;
  ASSERT_EQ(read.png.error, "");
  EXPECT_TRUE(read.png.bitmap == b1_sketch_at_window_size());
  // Sent once, and removed when the program leaves the canvas.
  const std::size_t image = terminal.output.find("\x1b_Ga=T,");
  EXPECT_EQ(terminal.output.find("\x1b_Ga=T,", image + 1), std::string::npos);
  EXPECT_NE(terminal.output.find(removal, image), std::string::npos);
  EXPECT_FALSE(has_braille(terminal.output));
}

// The strip footing writes its results over its sketch: in an image, the
// value of its failing check is red, as the text view highlights it.
TEST(GraphicsTerminal, TheFailingValueWrittenOverTheSketchIsRedInTheImage) {
  const std::string answers = "7\n328.75\n32\na\nSC3\n52.78\n88\n46\n";
  const auto screens = testing_support::sketch_screens(answers + " ");
  ASSERT_EQ(screens.size(), 1u);
  ASSERT_FALSE(screens[0].failed_checks.empty()) << "the sketch shows a failing value";
  const devices::Bitmap expected = devices::canvas_image(screens[0], 800, 500, true);
  ASSERT_GT(std::count(expected.pixels.begin(), expected.pixels.end(), devices::kFailingInk), 0);
  devices::Bitmap expected_read = expected;
  std::replace(expected_read.pixels.begin(), expected_read.pixels.end(), devices::kFailingInk,
               testing_support::kOtherColour);
  for (const Played& played : {answering("\x1b[?62;4;22c"), answering("\x1b[?62;22c", "\x1b_Gi=31;OK\x1b\\")}) {
    const bool sixel = played.kitty.empty();
    SCOPED_TRACE(sixel ? "Sixel" : "kitty");
    PlayedTerminal terminal(played, {});
    wait_for_the_start(terminal, true);
    terminal.type(answers);
    ASSERT_TRUE(terminal.read_until(sixel ? sixel_image_sent : kitty_image_sent)) << "no sketch";
    terminal.type(" 10\r");
    EXPECT_EQ(terminal.end(), 0);
    if (sixel) {
      const auto read = testing_support::sixel_read(sixel_images_in(terminal.output).at(0));
      ASSERT_EQ(read.error, "");
      EXPECT_TRUE(read.bitmap == expected_read);
    } else {
      const auto read = testing_support::kitty_read(terminal.output.substr(terminal.output.find("\x1b_Ga=T,")));
      ASSERT_EQ(read.error, "");
      ASSERT_EQ(read.png.error, "");
      EXPECT_TRUE(read.png.bitmap == expected_read);
    }
  }
}

TEST(GraphicsTerminal, ATerminalWithoutImagesShowsBraille) {
  for (const Played& played : {answering("\x1b[?62;22c"), answering("\x1b[?62;22c", "\x1b_Gi=31;ENOTSUP\x1b\\")}) {
    PlayedTerminal terminal(played, {});
    EXPECT_EQ(run_design(terminal, has_braille), 0);
    EXPECT_TRUE(sixel_images_in(terminal.output).empty());
    EXPECT_EQ(terminal.output.find("\x1b_Ga=T"), std::string::npos);
  }
}

TEST(GraphicsTerminal, TheSettingChoosesTheRendering) {
  {
    // Braille: nothing is asked, whatever the terminal would answer.
    PlayedTerminal terminal(answering("\x1b[?62;4c"), {"FUNDACOES_GRAPHICS=braille"});
    EXPECT_EQ(run_design(terminal, has_braille, false), 0);
    EXPECT_EQ(terminal.output.find("\x1b[c"), std::string::npos);
    EXPECT_TRUE(sixel_images_in(terminal.output).empty());
  }
  {
    // Kitty in a terminal that answers neither: no kitty query, a kitty image.
    PlayedTerminal terminal(answering("\x1b[?62c"), {"FUNDACOES_GRAPHICS=kitty"});
    EXPECT_EQ(run_design(terminal, kitty_image_sent), 0);
    EXPECT_EQ(terminal.output.find("\x1b_Gi=31"), std::string::npos);
  }
  {
    PlayedTerminal terminal(answering("\x1b[?62c"), {"FUNDACOES_GRAPHICS=sixel"});
    EXPECT_EQ(run_design(terminal, sixel_image_sent), 0);
    EXPECT_EQ(sixel_images_in(terminal.output).size(), 1u);
  }
}

// An image goes when the window changes size and comes again at the new cell
// size; it also goes when the program is stopped.
TEST(GraphicsTerminal, TheImageIsRemovedAndSentAgainAtAResize) {
  PlayedTerminal terminal(answering("\x1b[?62;22c", "\x1b_Gi=31;OK\x1b\\"), {});
  const std::string removal = devices::kitty_removal(6413);
  wait_for_the_start(terminal, true);
  terminal.type(kUpToTheSketch);
  // The window is resized once the program waits on the sketch. A resize
  // that comes while it still draws (from the image up to its read of the
  // keyboard) is taken in only at the next key, and a test that resizes as
  // soon as it has the image comes then when the machine is loaded.
  ASSERT_TRUE(terminal.read_until(kitty_image_written));
  ASSERT_TRUE(terminal.wait_until_the_program_sleeps());
  const std::size_t first = terminal.output.size();
  terminal.resize({26, 80, 640, 416});  // cells of 8×16
  ASSERT_TRUE(terminal.read_until([&](const std::string& out) { return kitty_image_sent(out.substr(first)); }));
  const std::size_t again = terminal.output.find("\x1b_Ga=T,", first);
  EXPECT_NE(terminal.output.substr(first, again - first).find(removal), std::string::npos);
  const auto read = testing_support::kitty_read(terminal.output.substr(again));
  EXPECT_EQ(read.png.bitmap.width, 640);
  EXPECT_EQ(read.png.bitmap.height, 400);

  const std::size_t before_stop = terminal.output.size();
  kill(terminal.pid(), SIGTERM);
  terminal.end();
  EXPECT_NE(terminal.output.find(removal, before_stop), std::string::npos);
}

// Keys typed while the terminal answers reach the program as typed: a letter
// of the code page, the Left arrow of the terminal description, an Esc.
TEST(GraphicsTerminal, KeysTypedWhileTheTerminalAnswersAreKept) {
  struct Case {
    std::string keys;
    std::string answer;
  };
  const Case cases[] = {
      {"4\xc3\xa7\x1bOD5", "45"},  // ç, erased by the Left arrow (kcub1)
      {"12\x1b" "3", "3"},           // Esc erases the answer
  };
  for (const Case& c : cases) {
    Played answers = answering("\x1b[?62c");
    answers.keys_before = c.keys;
    PlayedTerminal terminal(answers, {});
    wait_for_the_start(terminal, true);
    // The last key drawn after the menu's prompt.
    ASSERT_TRUE(terminal.read_until([&](const std::string& out) {
      const std::size_t prompt = out.find("entre com o item desejado");
      return prompt != std::string::npos && out.find(c.answer.back(), prompt) != std::string::npos;
    })) << c.answer;
    std::this_thread::sleep_for(milliseconds(50));
    terminal.type("\x03");  // Ctrl-C: the last screen, and the end
    terminal.end();
    EXPECT_TRUE(terminal.output.ends_with(kMenuLastLine + c.answer + "\r\n"))
        << testing::PrintToString(terminal.output.substr(terminal.output.size() - 100));
  }
}

// Answers that come after the time the terminal had are no keys.
TEST(GraphicsTerminal, LateAnswersAreNotTakenForKeys) {
  Played late = answering("\x1b[?62;4c", "\x1b_Gi=31;OK\x1b\\");
  late.delay = milliseconds(1400);
  late.keys_before = "1";
  PlayedTerminal terminal(late, {});
  ASSERT_TRUE(terminal.read_until_shown("\x1b[c"));
  std::this_thread::sleep_for(milliseconds(100));
  terminal.type("0\r");
  EXPECT_EQ(terminal.end(), 0);
  // The last screen, printed after the terminal was given back.
  EXPECT_TRUE(terminal.output.ends_with(kMenuLastLine + "10\r\n")) << testing::PrintToString(terminal.output.substr(terminal.output.size() - 600));
}

}  // namespace
