// The text console: writing texts and numbers with the cursor and fit rules,
// the number format, the answer line with its editor and item splitting,
// reading numbers from text, and key polling.
//
// Each run of the program, and each batch design, has a console of its own,
// passed to whatever prints or asks.
#pragma once

#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/number_format.h"
#include "numeric/numeric.h"
#include "console/screen.h"

namespace console {

using num::Ext;
using num::Real;

// Character 237 of code page 437, φ: the diameter sign of the sketches.
inline constexpr char kDiameterSign[] = "\xED";

enum class Marker { none, shown };  // whether an answer shows the "? " marker
// The characters an answer line holds; keys typed past them are dropped.
inline constexpr std::size_t kAnswerLimit = 255;
enum class ItemKind { number, text };

// How a number item stands on its line: a number (which may be 0), nothing
// (only blanks left, or blanks up to a comma), or text from which no number
// can be read (it reads as 0).
enum class NumberReading { number, missing, not_a_number };

struct Item {
  Real number;
  std::string text;
  std::size_t text_at = 0;  // where a text item begins in its line
  NumberReading reading = NumberReading::number;
};

using num::number_text;
using num::number_value;
// Splits an answer line into items, left to right; missing items are 0 or empty.
// Where `end` is given, it is set to the place after the last item.
std::vector<Item> split_items(std::string_view line, const std::vector<ItemKind>& kinds,
                              std::size_t* end = nullptr);

// The numbers of an answer to a prompt that takes `count` of them, and
// whether the answer goes on with a further number (a decimal comma, "12,5",
// or one number too many, "12 5"): what is left after them, blanks skipped,
// begins with a digit, or with a point or a sign before a digit, or a sign
// and a point before a digit. Other text left over ("50t", "50,") is not a
// further number.
struct NumberAnswer {
  std::vector<Real> numbers;
  std::vector<NumberReading> readings;  // one for each number
  bool further_number = false;
};
NumberAnswer read_numbers(std::string_view line, std::size_t count);

// What the line editor does with F10: nothing (the menu's choice, a closing
// question), or give up the design for the menu start by throwing BackToMenu.
enum class OnF10 { nothing, back_to_menu };

// Thrown where F10 gives up a design (at a module's question or its wait for
// the space bar); the menu catches it and starts anew, as after the module's
// end.
struct BackToMenu {};

// The text poll_key gives for a key without a character: character 0, then
// its scan code.
std::string scan_code_key(std::uint8_t scan_code);

class Console {
 public:
  explicit Console(Display& display) : display_(&display) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Display& display() { return *display_; }

  void clear_screen();
  void locate(int row, int column);
  void print_text(std::string_view text);
  // The same, the characters from `from` up to `to` marked as the printed
  // value of a failing check.
  void print_text(std::string_view text, std::size_t from, std::size_t to);
  void print_number(Ext x);
  void line_end();
  void next_zone();
  std::vector<Item> input_line(Marker marker, const std::vector<ItemKind>& kinds, OnF10 on_f10 = OnF10::nothing);
  // The answer line as typed: the marker when shown, the line editor, then
  // a line end.
  std::string input_answer(Marker marker, OnF10 on_f10 = OnF10::nothing);
  // The same, with the characters typed that the line shows others for.
  TypedText input_typed(Marker marker, OnF10 on_f10 = OnF10::nothing);
  // The next key as a text: one character, character 0 plus the scan code, or
  // empty when no key is waiting. Never waits.
  std::string poll_key();
  // Blocks (using no CPU) until a key is waiting.
  void wait_for_key();

  // Writes one character at the cursor with the writing rules (no fit rule).
  void put_character(std::uint8_t code);
  // Blanks the whole model without telling the device (mode switches).
  void reset_screen(Mode mode);

 private:
  void write_character(std::uint8_t code, bool failing);
  void advance_after_write();
  void complete_pending_wrap();
  void scroll_text_area();
  void erase_last_character();
  TypedText read_answer_line(OnF10 on_f10);
  void fetch_keys(bool wait);

  Display* display_;
  Screen screen_;
  std::deque<Key> keys_;
};

// What a part of a printed line is to a reader of the results (the batch
// tables): the label of a quantity, its value or a piece of it, its unit, the
// unit of every quantity of the line that has none of its own, or a text that
// is only printed.
enum class Role { text, label, value, unit, common_unit };

struct Part {
  Role role;
  std::string text;
  // A label's name where the line prints none (a quantity written without a
  // label of its own); otherwise the name comes from the text.
  std::string name = {};
};

// How a report checks the value a piece prints; checks_of (console/checks.h)
// reads a report's checks from its pieces. Every value that prints as one
// number in a length, area or stress unit is checked not below zero unless
// its piece says otherwise, and one in a length unit not above 100 m; a
// limit rule checks it against its reference first. A value the report only
// repeats (an answer), a printed limit and a value that may take either sign
// (a level) are not checked. A rule may stand on one piece of a value printed
// in several (the spacing of "1/2 c/ 15"): it checks that piece's text.
struct ValueCheck {
  enum class Kind : unsigned char {
    dimension,
    at_most,
    below,
    at_least,
    longer_than,
    bar_spacing,
    answer,
    limit,
    any_sign,
  };
  Kind kind = Kind::dimension;
  // at_most, below, at_least, longer_than: the reference, printed as a
  // number prints; bar_spacing: the bar's diameter in cm
  Ext reference = 0;
  Ext in_reference_unit = 0;  // at_least, longer_than: the printed value in the reference's unit, exactly
  // at_least, longer_than: the other length's name and unit; bar_spacing:
  // the bar's label
  const char* reference_label = "";
  const char* reference_unit = "";
};

// One piece of a printed line: a number written with print_number (leading
// blank or minus sign, digits, one trailing blank), which is a value; or a
// text as it stands, made of one or more parts and printed with one
// print_text, so that the fit rule sees it whole.
class Printed {
 public:
  Printed(const char* text) : Printed(Role::text, text) {}
  Printed(std::string_view text) : Printed(Role::text, std::string(text)) {}
  Printed(const std::string& text) : Printed(Role::text, text) {}
  Printed(Ext number) : number_(number), is_number_(true) {}
  Printed(Real number) : Printed(Ext(number)) {}
  Printed(int number) : Printed(Ext(number)) {}
  Printed(Role role, std::string text) : part_{role, std::move(text)}, is_text_(true) {}
  explicit Printed(std::vector<Part> parts) : joined_(std::move(parts)) {}

  void print(Console& c) const;
  // The same, the characters of text() from `from` up to `to` marked as the
  // printed value of a failing check.
  void print(Console& c, std::size_t from, std::size_t to) const;
  // The characters print() writes.
  std::string text() const;
  bool is_number() const { return is_number_; }
  Ext number() const { return number_; }
  // A text's parts (none for a number).
  std::span<const Part> parts() const {
    if (is_text_) return {&part_, 1};
    return joined_;
  }
  // How the value it prints is checked.
  const ValueCheck& check() const { return check_; }
  Printed&& checked(const ValueCheck& check) && {
    check_ = check;
    return std::move(*this);
  }

 private:
  Ext number_;
  ValueCheck check_;
  bool is_number_ = false;
  // A text of one part, the most of them, is held as it is; a text of
  // several parts in a list.
  Part part_{Role::text, {}};
  bool is_text_ = false;
  std::vector<Part> joined_;
};

inline Printed label(std::string text) { return {Role::label, std::move(text)}; }
inline Printed value(std::string text) { return {Role::value, std::move(text)}; }
inline Printed unit(std::string text) { return {Role::unit, std::move(text)}; }
inline Printed common_unit(std::string text) { return {Role::common_unit, std::move(text)}; }
// One text of several parts.
inline Printed joined(std::initializer_list<Part> parts) { return Printed(std::vector<Part>(parts)); }
// A value the line prints without a label, under the given name.
inline Printed named_value(std::string name, std::string text) {
  return joined({{Role::label, "", std::move(name)}, {Role::value, std::move(text)}});
}

// A value and how it is checked: within a limit (not above it), below a
// limit, a length that must reach another (`reference`, printed in
// `reference_unit` and named `reference_label`, which the value is
// `in_reference_unit`), an answer the report repeats, a printed limit, a
// value of either sign.
inline Printed at_most(Printed piece, Ext limit) {
  return std::move(piece).checked({ValueCheck::Kind::at_most, limit});
}
inline Printed below(Printed piece, Ext limit) { return std::move(piece).checked({ValueCheck::Kind::below, limit}); }
inline Printed at_least(Printed piece, Ext in_reference_unit, const char* reference_label, Ext reference,
                        const char* reference_unit) {
  return std::move(piece).checked(
      {ValueCheck::Kind::at_least, reference, in_reference_unit, reference_label, reference_unit});
}
// A length that must be longer than another (piles apart by more than their
// diameter), with the same arguments as at_least.
inline Printed longer_than(Printed piece, Ext in_reference_unit, const char* reference_label, Ext reference,
                           const char* reference_unit) {
  return std::move(piece).checked(
      {ValueCheck::Kind::longer_than, reference, in_reference_unit, reference_label, reference_unit});
}
// The spacing in cm of bars of the given label and diameter (cm): more than
// the diameter apart, with at least 2 cm between them.
inline Printed bar_spacing(Printed piece, const char* bar_label, Ext diameter) {
  return std::move(piece).checked({ValueCheck::Kind::bar_spacing, diameter, 0, bar_label, "cm"});
}
inline Printed answer(Printed piece) { return std::move(piece).checked({ValueCheck::Kind::answer}); }
inline Printed limit(Printed piece) { return std::move(piece).checked({ValueCheck::Kind::limit}); }
inline Printed any_sign(Printed piece) { return std::move(piece).checked({ValueCheck::Kind::any_sign}); }

// The characters the pieces print, one after the other.
std::string text_of(const std::vector<Printed>& pieces);

// Prints the pieces one after the other, the fit rule applying to each, then
// a line end.
void print_line(Console& c, std::initializer_list<Printed> pieces);
// The same at a row and column.
void print_line_at(Console& c, int row, int column, std::initializer_list<Printed> pieces);

// A text answer: the first text item of the answer line.
std::string input_text(Console& c, Marker marker, OnF10 on_f10 = OnF10::nothing);
// The first text item of an answer line, with the characters typed for it.
TypedText text_item(const TypedText& line);

}  // namespace console
