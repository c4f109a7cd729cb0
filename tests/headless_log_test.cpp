#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <chrono>
#include <thread>

#include "devices/headless_log.h"
#include "test_support.h"

using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

const std::string& kMenu = testing_support::kMenuScreen;

TEST(HeadlessLog, ReadsUtf8KeysAndEditingBytes) {
  // CR LF is one Enter; 127 and 8 erase; ã folds to a, ç is a code page glyph.
  const auto run = run_program("x\r\n1\x7f\x08\x1b" "1\xc3\xa3\xc3\xa7\r10\n");
  const auto screens = screens_of(run.output);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0], kMenu + "x\n");
  EXPECT_EQ(lines_of(screens[1]).back(), "..............entre com o item desejado...........? 1a\xc3\xa7");
}

TEST(HeadlessLog, IgnoresBytesThatAreNoUtf8Character) {
  struct Case {
    const char* input;
    const char* choice;
  };
  const Case cases[] = {
      {"1\x80" "2", "12"},                  // a stray continuation byte
      {"1\xc3" "2", "12"},                  // a sequence broken off
      {"1\xff\xfe" "2", "12"},             // bytes that start no sequence
      {"1\xed\xa0\x80" "2", "12"},        // a surrogate half
      {"1\xf4\x90\x80\x80" "2", "12"},   // beyond the last code point
      {"1\xc0\x8d" "2", "12"},             // Enter in two bytes
      {"1\xc0\x9b" "2", "12"},             // Esc in two bytes
      {"1\xe0\x80\x88" "2", "12"},        // Backspace in three bytes
      {"1\xf0\x80\x81\x81" "2", "12"},   // A in four bytes
  };
  for (const auto& c : cases) {
    const auto screens = screens_of(run_program(std::string(c.input) + "\n10\n").output);
    ASSERT_EQ(screens.size(), 2u) << c.choice;
    EXPECT_EQ(screens[0], kMenu + c.choice + "\n") << c.choice;
  }
}


// Standard input may come with O_NONBLOCK set by whoever started the program;
// a wait for a key must still wait for it instead of taking the empty pipe
// for the end of the input. (A Windows pipe has no such flag: there the
// wait is on an empty pipe, which tells how much it holds.)
TEST(HeadlessLog, WaitsForAKeyOnANonBlockingInput) {
  int fds[2];
#ifdef _WIN32
  ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
#else
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
#endif
  devices::HeadlessLog log(fds[0], -1);
  const console::Screen screen;
  EXPECT_FALSE(log.next_key(screen, false).has_value());

  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(fds[1], "a", 1), 1);
    close(fds[1]);
  });
  std::optional<console::Key> key;
  EXPECT_NO_THROW(key = log.next_key(screen, true));
  typist.join();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->character, 'a');
  EXPECT_THROW(log.next_key(screen, true), console::InputEnded);
  close(fds[0]);
}

}  // namespace
