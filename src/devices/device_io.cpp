#include "devices/device_io.h"

#include <unistd.h>

#include <cerrno>

#include "devices/cp437.h"
#include "devices/platform.h"

namespace devices {

std::optional<console::Key> key_of_character(char32_t c) {
  if (c == '\n' || c == '\r') return console::Key{console::kEnter, 0};
  if (c == 127 || c == 8) return console::Key{console::kBackspace, 0};
  if (c == 0) return std::nullopt;
  const auto code = cp437_of(c);
  if (!code) return std::nullopt;
  // A letter the code page lacks is shown without its accent, and kept whole.
  return console::Key{*code, 0, (c < 0x80 || unicode_of(*code) == c) ? U'\0' : c};
}

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a stray byte.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The smallest code point a sequence of that length may carry; a longer form
// of a smaller one (an Enter or Esc in two bytes, say) is no character.
constexpr char32_t kShortestFormFloor[] = {0, 0, 0x80, 0x800, 0x10000};

// What a terminal sends for F10.
constexpr std::string_view kF10Sequence = "\x1b[21~";

}  // namespace

void KeyDecoder::take_bytes(std::string_view bytes, std::deque<console::Key>& keys) {
  for (char byte : bytes) take_byte(static_cast<unsigned char>(byte), keys);
}

void KeyDecoder::take_byte(unsigned char b, std::deque<console::Key>& keys) {
  const auto take_character = [&keys](char32_t c) {
    if (auto key = key_of_character(c)) keys.push_back(*key);
  };
  if (!pending_utf8_.empty() && (b & 0xC0) != 0x80) pending_utf8_.clear();  // broken sequence
  if (reads_f10_ && pending_utf8_.empty() && (b == console::kEscape || !pending_f10_.empty())) {
    after_carriage_return_ = false;
    pending_f10_ += static_cast<char>(b);
    if (pending_f10_ == kF10Sequence) {
      keys.push_back(console::Key{0, console::kScanF10});
      pending_f10_.clear();
    } else if (!kF10Sequence.starts_with(pending_f10_)) {
      // Not F10 after all: an Esc, and the bytes after it read anew (one of
      // them may start another sequence).
      const std::string after_escape = pending_f10_.substr(1);
      pending_f10_.clear();
      take_character(console::kEscape);
      for (char c : after_escape) take_byte(static_cast<unsigned char>(c), keys);
    }
    return;
  }
  if (pending_utf8_.empty()) {
    const bool was_carriage_return = after_carriage_return_;
    after_carriage_return_ = false;
    if (b == '\r') after_carriage_return_ = true;
    if (b == '\n' && was_carriage_return) return;  // CR LF is one Enter
    if (b < 0x80) {
      take_character(b);
    } else if (sequence_length(b) > 1) {
      pending_utf8_ += static_cast<char>(b);
    }
    return;
  }
  pending_utf8_ += static_cast<char>(b);
  const int length = sequence_length(static_cast<unsigned char>(pending_utf8_[0]));
  if (static_cast<int>(pending_utf8_.size()) < length) return;
  char32_t c = static_cast<unsigned char>(pending_utf8_[0]) & (0x7F >> length);
  for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(pending_utf8_[i]) & 0x3F);
  pending_utf8_.clear();
  if (c < kShortestFormFloor[length]) return;
  take_character(c);
}

void KeyDecoder::finish(std::deque<console::Key>& keys) {
  // What is held is an Esc and ASCII characters of the sequence, none of
  // which starts it anew.
  for (char c : pending_f10_) keys.push_back(*key_of_character(static_cast<unsigned char>(c)));
  pending_f10_.clear();
}

console::TypedText keys_typed_by(std::string_view utf8) {
  std::deque<console::Key> keys;
  KeyDecoder(KeyDecoder::F10::characters).take_bytes(utf8, keys);
  console::TypedText out;
  for (const console::Key& key : keys) out.push_back(static_cast<char>(key.character), key.typed);
  return out;
}

int write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return write_failure();
    if (n == 0) return EIO;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace devices
