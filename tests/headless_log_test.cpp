#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "devices/device_io.h"
#include "devices/headless_log.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::lines_of;
using testing_support::run_program;
using testing_support::screens_of;

namespace {

const std::string& kMenu = testing_support::kMenuScreen;

TEST(HeadlessLog, ReadsUtf8KeysAndEditingBytes) {
  // CR LF is one Enter; 127 and 8 erase; ã folds to a, ç is a code page glyph.
  const auto run = run_program("x\r\n1\x7f\x08\x1b" "1\xc3\xa3\xc3\xa7\r" + program::end_keys());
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
    const auto screens = screens_of(run_program(std::string(c.input) + "\n" + program::end_keys()).output);
    ASSERT_EQ(screens.size(), 2u) << c.choice;
    EXPECT_EQ(screens[0], kMenu + c.choice + "\n") << c.choice;
  }
}

// F10 as a terminal sends it is one key, also when split between reads; bytes
// that begin its sequence and break off are the keys they always were, those
// at the end of the input too. A text typed (a batch field) keeps the
// sequence as its characters.
TEST(KeyDecoder, ReadsF10AsATerminalSendsIt) {
  struct Case {
    std::vector<std::string> reads;
    std::string keys;  // the characters, F10 as "<F10>"
  };
  const Case cases[] = {
      {{"\x1b[21~"}, "<F10>"},
      {{"\x1b[2", "1~"}, "<F10>"},
      {{"\x1b", "[", "2", "1", "~"}, "<F10>"},
      {{"a\x1b[21~b"}, "a<F10>b"},
      {{"\x1b\x1b[21~"}, "\x1b<F10>"},
      {{"\x1b[\x1b[21~"}, "\x1b[<F10>"},
      {{"\x1b[21;2~"}, "\x1b[21;2~"},  // Shift-F10
      {{"\x1b[D"}, "\x1b[D"},          // the sequences of other keys
      {{"\x1b[21x"}, "\x1b[21x"},
      {{"\x1b[2"}, "\x1b[2"},  // broken off by the end of the input
      {{"\x1b"}, "\x1b"},
      {{"\r", "\x1b[21~\n"}, "\r<F10>\r"},  // CR and LF apart are two Enters
      {{"\r\x1b[2\n"}, "\r\x1b[2\r"},
      {{"\x1b\xc3\xa3"}, "\x1b" "a"},      // ã folds to a
      {{"\x1b[2\xc3\xa7"}, "\x1b[2\x87"},  // ç is a code page glyph
      {{"\xc3\x1b[21~"}, "<F10>"},           // after a broken character
  };
  for (const Case& c : cases) {
    devices::KeyDecoder decoder(devices::KeyDecoder::F10::key);
    std::deque<console::Key> keys;
    for (const std::string& bytes : c.reads) decoder.take_bytes(bytes, keys);
    decoder.finish(keys);
    std::string typed;
    for (const console::Key& key : keys) {
      typed += key.character != 0                      ? std::string(1, static_cast<char>(key.character))
               : key.scan_code == console::kScanF10 ? "<F10>"
                                                      : "<?>";
    }
    EXPECT_EQ(typed, c.keys) << testing::PrintToString(c.reads);
  }
  EXPECT_EQ(devices::keys_typed_by("a\x1b[21~"), "a\x1b[21~");
}

// Standard input may come with O_NONBLOCK set by whoever started the program;
// a wait for a key must still wait for it instead of taking the empty pipe
// for the end of the input.
TEST(HeadlessLog, WaitsForAKeyOnANonBlockingInput) {
  int fds[2];
  ASSERT_NO_FATAL_FAILURE(testing_support::open_pipe(fds));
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
