#include "devices/posix/graphics_probe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace devices {
namespace {

constexpr char kEscape = '\x1b';
// The id of the kitty graphics query; the answer names it.
constexpr char kKittyQueryId[] = "31";
// Longer than any answer looked for: beyond this it is not one.
constexpr std::size_t kLongestAnswer = 256;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers of a parameter string "n;n;...": false for anything else.
bool numbers_of(std::string_view text, std::vector<int>& numbers) {
  numbers.clear();
  int n = 0;
  bool digits = false;
  for (char c : text) {
    if (is_digit(c)) {
      n = n * 10 + (c - '0');
      digits = true;
      if (n > 100000) return false;
    } else if (c == ';') {
      numbers.push_back(n);
      n = 0;
      digits = false;
    } else {
      return false;
    }
  }
  if (digits || !numbers.empty()) numbers.push_back(n);
  return true;
}

// ESC [ parameters final: the device attributes "?...c" or the cell size
// "6;h;wt".
Match match_control_sequence(std::string_view bytes, Answer& answer) {
  std::size_t at = 2;
  while (at < bytes.size() && (is_digit(bytes[at]) || bytes[at] == ';' || bytes[at] == '?')) ++at;
  if (at == bytes.size()) return bytes.size() < kLongestAnswer ? Match::incomplete : Match::none;
  const std::string_view parameters = bytes.substr(2, at - 2);
  std::vector<int> numbers;
  if (bytes[at] == 'c' && parameters.starts_with('?') && numbers_of(parameters.substr(1), numbers) &&
      !numbers.empty()) {
    answer = {Answer::Kind::device_attributes, at + 1};
    // The first number is the terminal's class; the attributes follow it.
    for (std::size_t i = 1; i < numbers.size(); ++i) answer.sixel = answer.sixel || numbers[i] == 4;
    return Match::answer;
  }
  if (bytes[at] == 't' && numbers_of(parameters, numbers) && numbers.size() == 3 && numbers[0] == 6) {
    answer = {Answer::Kind::cell_size, at + 1};
    answer.cell_height = numbers[1];
    answer.cell_width = numbers[2];
    return Match::answer;
  }
  return Match::none;
}

// ESC _ G keys ; message ESC \ : the answer to the kitty graphics query.
Match match_kitty(std::string_view bytes, Answer& answer) {
  const std::size_t escape = bytes.find(kEscape, 3);
  if (escape == std::string_view::npos || escape + 1 == bytes.size()) {
    return bytes.size() < kLongestAnswer ? Match::incomplete : Match::none;
  }
  if (bytes[escape + 1] != '\\') return Match::none;
  const std::string_view body = bytes.substr(3, escape - 3);
  const std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos) return Match::none;
  answer = {Answer::Kind::kitty_graphics, escape + 2};
  const std::string id = std::string("i=") + kKittyQueryId;
  const std::string_view keys = body.substr(0, semicolon);
  answer.accepted = body.substr(semicolon + 1) == "OK" && (keys == id || keys.starts_with(id + ","));
  return Match::answer;
}

}  // namespace

Match match_answer(std::string_view bytes, Answer& answer) {
  if (bytes.empty() || bytes[0] != kEscape) return Match::none;
  if (bytes.size() < 3) {
    if (bytes.size() == 1 || bytes[1] == '[' || bytes[1] == '_') return Match::incomplete;
    return Match::none;
  }
  if (bytes[1] == '[') return match_control_sequence(bytes, answer);
  if (bytes[1] == '_' && bytes[2] == 'G') return match_kitty(bytes, answer);
  return Match::none;
}

std::string probe_queries(bool ask_kitty) {
  std::string queries;
  // A one-pixel image only queried, never kept (a=q).
  if (ask_kitty) queries += std::string("\x1b_Gi=") + kKittyQueryId + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  queries += "\x1b[16t";  // the cell size in pixels
  queries += "\x1b[c";    // the primary device attributes
  return queries;
}

namespace {

// Sorts the bytes read so far into answers and keys; what may still become
// an answer stays unread unless `final`.
void sort_bytes(std::string& unread, ProbeAnswers& answers, bool final) {
  std::size_t at = 0;
  while (at < unread.size() && !answers.answered) {
    Answer answer{};
    const Match match = match_answer(std::string_view(unread).substr(at), answer);
    if (match == Match::incomplete && !final) break;
    if (match == Match::answer) {
      switch (answer.kind) {
        case Answer::Kind::device_attributes:
          answers.answered = true;
          answers.sixel = answer.sixel;
          break;
        case Answer::Kind::kitty_graphics:
          answers.kitty = answers.kitty || answer.accepted;
          break;
        case Answer::Kind::cell_size:
          answers.cell_width = answer.cell_width;
          answers.cell_height = answer.cell_height;
          break;
      }
      at += answer.length;
      continue;
    }
    // The start of an answer cut off by the time limit is dropped, not typed;
    // anything else is a key.
    if (match == Match::incomplete) {
      const std::string_view rest = std::string_view(unread).substr(at);
      if (rest.starts_with("\x1b[?") || rest.starts_with("\x1b_G") || rest.starts_with("\x1b[6;")) {
        at = unread.size();
        break;
      }
    }
    answers.keys += unread[at++];
  }
  if (answers.answered) {
    // After the last answer only keys follow.
    answers.keys.append(unread, at);
    at = unread.size();
  }
  unread.erase(0, at);
}

bool write_queries(int fd, const std::string& queries) {
  for (std::size_t at = 0; at < queries.size();) {
    const ssize_t n = ::write(fd, queries.data() + at, queries.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ProbeAnswers probe_terminal(int input_fd, int output_fd, bool ask_kitty, std::chrono::milliseconds time) {
  ProbeAnswers answers;
  termios before{};
  const bool has_mode = tcgetattr(input_fd, &before) == 0;
  if (has_mode) {
    termios quiet = before;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(input_fd, TCSANOW, &quiet);
  }
  const auto deadline = std::chrono::steady_clock::now() + time;
  std::string unread;
  if (write_queries(output_fd, probe_queries(ask_kitty))) {
    while (!answers.answered) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{input_fd, POLLIN, 0};
      const int ready = poll(&p, 1, static_cast<int>(left.count()) + 1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0 || !(p.revents & POLLIN)) break;
      char buffer[512];
      const ssize_t n = ::read(input_fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;
      unread.append(buffer, static_cast<std::size_t>(n));
      sort_bytes(unread, answers, false);
    }
  }
  sort_bytes(unread, answers, true);
  if (has_mode) tcsetattr(input_fd, TCSANOW, &before);
  return answers;
}

}  // namespace devices
