// A module's dialogue is written once, as a function that asks its questions
// in order against a `Dialogue`: the answer source. The console source prints
// the prompts and asks again where the entry rule refuses an answer; the
// batch reads each answer from its row's column; the tests and benchmarks
// list the questions and type their answers from the same description.
#pragma once

#include <initializer_list>
#include <optional>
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
// soil pressure must be greater than zero. An answer at or below zero is
// refused, and the prompt is shown again on the next line.
enum class Entry { any, positive };

// Whether a value passes the entry rule.
bool accepted(Entry entry, Real value);

// The lines that refuse a number answer, each standing where the refused
// answer's line ends. A value the rule refuses is refused for what stands
// there: nothing ("valor ausente"), text no number can be read from ("nao e
// um numero: " and the answer as typed), or a number at or below zero: "valor
// deve ser maior que zero" where the prompt asks for one value, which the
// prompt itself names, and the value's name (the column's, as the prompt
// shows it) before " deve ser maior que zero" where it asks for several at
// once (the column's two sides; fck and the steel class, refused after the
// type letter).
inline constexpr char kMissing[] = "valor ausente";
inline constexpr char kNotANumber[] = "nao e um numero: ";
inline constexpr char kNotPositive[] = "valor deve ser maior que zero";
inline constexpr char kNamedNotPositive[] = " deve ser maior que zero";

// A number answer holding a further number (a decimal comma typed for the
// point, or one number too many) is refused with this line, whatever the
// prompt's entry rule, and the prompt is shown again on the next line.
inline constexpr char kDecimalComma[] = "use ponto decimal (12.5): a virgula separa valores";

// Why a number answer is refused: its line, and whether the line names the
// value it refuses.
struct Refusal {
  std::string line;
  bool names_value = false;
};

// The refusal of a number answer typed as `typed`: the further number's,
// else that of the first of its values the entry rule refuses; none when the
// answer is taken. `names` are the values' names where the line names them
// (one for each number), else empty.
std::optional<Refusal> refusal_of(const console::NumberAnswer& answer, Entry entry, std::string_view typed,
                                  std::span<const std::string_view> names = {});

// The offered answers as a line lists them: "a ou b", "p, s ou f".
std::string either_of(std::span<const std::string_view> offered);

// The line shown where an answer is none of the offered ones, before they
// are asked for again: what is chosen, then the offered answers, and where
// they are letters, that they are taken in lower case only ("tipo de aco: a
// ou b (minuscula)").
std::string choice_refusal(std::string_view chosen, std::span<const std::string_view> offered);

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
  // one; its place among them. `chosen` names what is chosen in the line
  // that refuses another answer.
  virtual std::size_t choice(const char* column, std::string_view prompt, std::string_view chosen,
                             std::span<const std::string_view> offered, AfterChoice after) = 0;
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
  std::size_t choice(const char* column, std::string_view prompt, std::string_view chosen,
                     std::span<const std::string_view> offered, AfterChoice after) override;
  design_basis::Materials materials(design_basis::MaterialRules rules) override;

 private:
  void taken(std::string_view column, const console::TypedText& text);
  void taken(std::string_view column, Real number);

  console::Console& con_;
  DesignLog* log_;
};

}  // namespace services
