// What both devices do alike: turn a typed character into a key of the
// console's queue, and write bytes out in full.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace devices {

// A line feed or carriage return is Enter, 8 and 127 are Backspace; other
// characters are their code page 437 code (an accented letter without a glyph
// is its unaccented letter, the key holding the letter typed). NUL and
// characters without a code are no key.
std::optional<console::Key> key_of_character(char32_t c);

// UTF-8 text read as keys: each character as key_of_character takes it, the
// pair CR LF as one Enter; a broken sequence, a stray byte and a longer form
// of a smaller character are no key. A character may be split between two
// calls.
//
// Where F10 is read as a key (the headless log), the bytes a terminal sends
// for it, Esc [ 2 1 ~, are the key F10 (scan code 68); bytes that begin that
// sequence and break off are the keys they are one by one, those at the end
// of the input once `finish` is called. The sequence may be split between
// calls too.
class KeyDecoder {
 public:
  enum class F10 { key, characters };
  explicit KeyDecoder(F10 f10) : reads_f10_(f10 == F10::key) {}

  void take_bytes(std::string_view bytes, std::deque<console::Key>& keys);
  // The input has ended: the bytes held as the start of F10 are typed.
  void finish(std::deque<console::Key>& keys);

 private:
  void take_byte(unsigned char byte, std::deque<console::Key>& keys);

  bool reads_f10_;
  bool after_carriage_return_ = false;
  std::string pending_utf8_;
  std::string pending_f10_;  // the start of F10's sequence, read so far
};

// The keys a text types, as the headless log reads them, one character each
// (Enter as 13, Backspace as 8), with the letters typed that they show
// without their accents; F10's sequence is the characters it is made of, as
// every other text.
console::TypedText keys_typed_by(std::string_view utf8);

// Writes all the bytes, going on after interruptions. Returns 0, or the error
// number of a write the output refused.
int write_all(int fd, const char* data, std::size_t length);

// The screen log cannot be written, or the answers cannot be read: the
// program stops at once, saying why on standard error (nothing when the
// reader of the log has simply gone), with exit status 3.
struct StreamFailure {
  std::string message;  // empty for a reader that has gone
};

// The terminal (or console) cannot be driven: a terminal description lacks
// cursor addressing or none can be found at all, or the console does not
// answer. The program says why on standard error and ends with exit status
// 2, before anything is drawn.
struct TerminalUnusable {
  std::string message;
};

}  // namespace devices
