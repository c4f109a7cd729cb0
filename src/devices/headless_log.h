// The headless screen log: keys from a byte stream of UTF-8 text (and F10 as
// a terminal sends it), screens written as UTF-8 text. Every row that scrolls
// off the top is written as it goes; before each clearing and at the program
// end the screen as it stands is written, followed by a line holding only a
// form feed.
#pragma once

#include <deque>
#include <string>

#include "console/screen.h"
#include "devices/device_io.h"

namespace devices {

class HeadlessLog : public console::Display {
 public:
  HeadlessLog(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

  std::optional<console::Key> next_key(const console::Screen& screen, bool wait) override;
  void row_scrolling_off(const console::Screen& screen) override;
  void screen_clearing(const console::Screen& screen) override;
  void program_ending(const console::Screen& screen) override;

  // Turns input bytes into keys (exposed for tests).
  void take_bytes(std::string_view bytes);

 private:
  bool read_input(bool wait);
  void write_screen(const console::Screen& screen);
  void flush_when_full();
  void flush();

  // The log is written in blocks, and whenever the program is about to wait
  // for a key or ends.
  static constexpr std::size_t kOutputBlock = 1 << 16;

  int input_fd_;
  int output_fd_;
  bool input_ended_ = false;
  KeyDecoder decoder_{KeyDecoder::F10::key};
  std::deque<console::Key> keys_;
  std::string pending_output_;
};

}  // namespace devices
