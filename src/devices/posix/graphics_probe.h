// Asking the terminal, at the start, whether it shows images: Sixel
// (attribute 4 in its primary device attributes) or the kitty graphics
// protocol (a query it answers before the device attributes), and the size
// of its character cells in pixels.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace devices {

// What the terminal answered.
struct ProbeAnswers {
  bool answered = false;  // the device attributes came: every answer is in
  bool sixel = false;
  bool kitty = false;
  int cell_width = 0;  // from the cell-size report; 0 when none came
  int cell_height = 0;
  // The bytes that were no answer, in order: keys typed meanwhile.
  std::string keys;
};

// One answer of the terminal, recognised at the start of a byte string.
struct Answer {
  enum class Kind { device_attributes, kitty_graphics, cell_size } kind;
  std::size_t length = 0;  // bytes it takes
  bool sixel = false;      // device attributes: attribute 4
  bool accepted = false;   // kitty graphics: the query was answered OK
  int cell_width = 0;      // cell size
  int cell_height = 0;
};
enum class Match { answer, incomplete, none };
// Whether the bytes start with an answer, the start of one, or neither.
Match match_answer(std::string_view bytes, Answer& answer);

// The queries, the kitty graphics query (only with `ask_kitty`) first, the
// cell-size report next, and the device attributes last, which every
// terminal answers and answers in order.
std::string probe_queries(bool ask_kitty);

// Sends the queries on `output_fd` and reads the answers from `input_fd`
// until the device attributes come or the time is up, using no CPU while it
// waits. The terminal is put in non-canonical mode without echo for the
// time (and then put back as it was), so nothing it answers is shown.
ProbeAnswers probe_terminal(int input_fd, int output_fd, bool ask_kitty, std::chrono::milliseconds time);

}  // namespace devices
