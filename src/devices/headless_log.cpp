/*
 * Reads keys from a byte stream and writes screens as text, buffering both. Input bytes pass
 * through the decoder into keys_, from which next_key takes one at a time. Text gathers in
 * pending_output_ until a block is full, the program is about to wait for input, or it ends. A
 * failing stream is reported by throwing StreamFailure.
 */
#include "devices/headless_log.h"

#include <unistd.h>

#include <cerrno>

#include "devices/device_io.h"
#include "devices/platform.h"
#include "devices/screen_text.h"
#include "files/file_errors.h"

namespace devices {

void HeadlessLog::take_bytes(std::string_view bytes) { decoder_.take_bytes(bytes, keys_); }

bool HeadlessLog::read_input(bool wait) {
  if (input_ended_) return false;
  bool ready = input_waiting(input_fd_, false);
  if (!ready && wait) {
    // Whoever types the answers sees every screen before the program waits.
    flush();
    ready = input_waiting(input_fd_, true);
  }
  if (!ready) return false;
  char buffer[4096];
  ssize_t n;
  do {
    n = ::read(input_fd_, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  // Nothing to read yet on a non-blocking descriptor is no failure; a waiting next_key simply
  // tries again.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
  if (n < 0) {
    throw StreamFailure{"fundacoes: nao foi possivel ler as respostas da entrada padrao (" + files::reason_of(errno) +
                        ")"};
  }
  if (n == 0) {
    input_ended_ = true;
    // This may queue the keys of an unfinished F10 sequence, so false does not mean keys_ is
    // empty.
    decoder_.finish(keys_);
    return false;
  }
  take_bytes(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

std::optional<console::Key> HeadlessLog::next_key(const console::Screen&, bool wait) {
  // Bytes read may complete no key, such as half a UTF-8 character, so reading goes on until one
  // is queued.
  while (keys_.empty()) {
    const bool got = read_input(wait);
    if (!keys_.empty()) break;
    if (input_ended_ && wait) throw console::InputEnded{};
    if (!got && !wait) return std::nullopt;
  }
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void HeadlessLog::flush() {
  const int error = write_all(output_fd_, pending_output_.data(), pending_output_.size());
  // Cleared before the error is looked at, so a later flush cannot write the same text twice.
  pending_output_.clear();
  if (error == 0) return;
  if (error == EPIPE) throw StreamFailure{};  // nobody reads the log any more
  throw StreamFailure{"fundacoes: nao foi possivel escrever as telas na saida padrao (" + files::reason_of(error) + ")"};
}

void HeadlessLog::flush_when_full() {
  if (pending_output_.size() >= kOutputBlock) flush();
}

void HeadlessLog::write_screen(const console::Screen& screen) {
  const std::size_t before = pending_output_.size();
  append_screen_text(pending_output_, screen);
  // A screen that added no text gets no form feed either.
  if (pending_output_.size() != before) pending_output_ += "\f\n";
}

void HeadlessLog::row_scrolling_off(const console::Screen& screen) {
  append_row_text(pending_output_, screen, 1);
  pending_output_ += '\n';
  flush_when_full();
}

void HeadlessLog::screen_clearing(const console::Screen& screen) {
  write_screen(screen);
  flush_when_full();
}

void HeadlessLog::program_ending(const console::Screen& screen) {
  write_screen(screen);
  flush();
}

}  // namespace devices
