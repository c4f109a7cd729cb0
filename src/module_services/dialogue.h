// A module's dialogue is written once, as a function that asks its questions
// in order against a `Dialogue`: the answer source. The console source prints
// the prompts and asks again where the entry rule refuses an answer; the
// batch reads each answer from its row's column; the tests and benchmarks
// list the questions and type their answers from the same description.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "design_basis/materials.h"
#include "module_services/design_log.h"
#include "numeric/numeric.h"

namespace services {

using console::Marker;
using console::Printed;
using num::Real;

// The entry rule of the design modules: a load, a dimension, a strength or a
// soil pressure must be greater than zero. An answer at or below zero (an
// empty or malformed one reads as 0) is refused with this line, and the
// prompt is shown again on the next line.
enum class Entry { any, positive };
inline constexpr char kNotPositive[] = "valor deve ser maior que zero";

// Whether a value passes the entry rule.
bool accepted(Entry entry, Real value);

// A number answer holding a further number (a decimal comma typed for the
// point, or one number too many) is refused with this line, whatever the
// prompt's entry rule, and the prompt is shown again on the next line.
inline constexpr char kDecimalComma[] = "use ponto decimal (12.5): a virgula separa valores";

// The line that refuses a number answer: the further number's, else the
// entry rule's for any of its numbers; none when the answer is taken.
const char* refusal_of(const console::NumberAnswer& answer, Entry entry);

// After a choice is answered the screen stays, or is cleared (whatever the
// answer).
enum class AfterChoice { keep_screen, clear_screen };

class Dialogue {
 public:
  // `screen` is where the dialogue's own texts go; none for a source that
  // shows nothing.
  explicit Dialogue(console::Console* screen) : screen_(screen) {}
  virtual ~Dialogue() = default;

  // The texts between the questions: a line of pieces, a text without its
  // line end, a line end, the contact lines (each with its line end).
  void show(std::initializer_list<Printed> pieces);
  void show_text(std::string_view text);
  void line_end();
  void web_contact_line();
  void email_contact_line();
  void contact_lines();

  // A text answer: the prompt, then one text item.
  virtual std::string text(const char* column, std::string_view prompt, Marker marker) = 0;
  // A number answer under the entry rule.
  virtual Real number(const char* column, std::string_view prompt, Marker marker, Entry entry) = 0;
  // Two numbers of one answer ("20,40"); one refused number refuses both.
  virtual void two_numbers(const char* first_column, const char* second_column, const std::vector<Printed>& prompt,
                           Marker marker, Entry entry, Real& first, Real& second) = 0;
  // One of the offered answers (exact, case-sensitive), asked until it is
  // one; its place among them.
  virtual std::size_t choice(const char* column, std::string_view prompt, std::span<const std::string_view> offered,
                             AfterChoice after) = 0;
  // The material dialogue: fck, the steel class and the type letter, taken
  // by the rules; refused answers ask the whole dialogue again.
  virtual design_basis::Materials materials(design_basis::MaterialRules rules) = 0;

 protected:
  console::Console* screen_;
};

// The console source: prompts on the screen, answers typed in the line
// editor, where F10 gives the design up for the menu (console::BackToMenu).
// The answers it takes are told to the log, where there is one.
class ConsoleDialogue : public Dialogue {
 public:
  explicit ConsoleDialogue(console::Console& con, DesignLog* log = nullptr) : Dialogue(&con), con_(con), log_(log) {}

  std::string text(const char* column, std::string_view prompt, Marker marker) override;
  Real number(const char* column, std::string_view prompt, Marker marker, Entry entry) override;
  void two_numbers(const char* first_column, const char* second_column, const std::vector<Printed>& prompt,
                   Marker marker, Entry entry, Real& first, Real& second) override;
  std::size_t choice(const char* column, std::string_view prompt, std::span<const std::string_view> offered,
                     AfterChoice after) override;
  design_basis::Materials materials(design_basis::MaterialRules rules) override;

 private:
  void taken(std::string_view column, const console::TypedText& text);
  void taken(std::string_view column, Real number);

  console::Console& con_;
  DesignLog* log_;
};

}  // namespace services
