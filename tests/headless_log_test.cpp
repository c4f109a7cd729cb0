#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/headless_log.h"

namespace {

// Standard input may come with O_NONBLOCK set by whoever started the program;
// a wait for a key must still wait for it instead of taking the empty pipe
// for the end of the input.
TEST(HeadlessLog, WaitsForAKeyOnANonBlockingInput) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  platform::HeadlessLog log(fds[0], -1);
  const shell::Screen screen;
  EXPECT_FALSE(log.next_key(screen, false).has_value());

  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(fds[1], "a", 1), 1);
    close(fds[1]);
  });
  std::optional<shell::Key> key;
  EXPECT_NO_THROW(key = log.next_key(screen, true));
  typist.join();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->character, 'a');
  EXPECT_THROW(log.next_key(screen, true), shell::InputEnded);
  close(fds[0]);
}

}  // namespace
