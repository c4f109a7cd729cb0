/*
 * Puts a module's questions to the user and returns only answers that pass their checks. Each
 * numeric or choice question loops: prompt, read the typed line, test it, then either log the
 * answer and return it or print one refusal line and ask again. The free functions decide and word
 * the refusals, while the member functions do the console work. Screen and log are both optional,
 * and without them the output or the logging is skipped.
 */
#include "module_services/dialogue.h"

#include <algorithm>
#include <cctype>

#include "module_services/module_frame.h"

namespace services {
namespace {

// F10 at any of a module's questions gives the design up for the menu.
constexpr console::OnF10 kOnF10 = console::OnF10::back_to_menu;

}  // namespace

// Zero is refused along with negative values unless the entry takes any number.
bool accepted(Entry entry, Real value) { return entry == Entry::any || value > 0; }

// Gives the first reason to ask again, or nothing when every number passes. The readings only
// explain a value already refused, so with Entry::any a missing number is not refused here. A
// non-empty names must hold one name for each number, since both are indexed together.
std::optional<Refusal> refusal_of(const console::NumberAnswer& answer, Entry entry, std::string_view typed,
                                  std::span<const std::string_view> names) {
  // Tested before the values, so surplus input is refused even where any number would do.
  if (answer.further_number) return Refusal{kDecimalComma};
  for (std::size_t i = 0; i < answer.numbers.size(); ++i) {
    if (accepted(entry, answer.numbers[i])) continue;
    switch (answer.readings[i]) {
      case console::NumberReading::missing:
        return Refusal{kMissing};
      case console::NumberReading::not_a_number:
        return Refusal{kNotANumber + std::string(typed)};
      case console::NumberReading::number:
        if (names.empty()) return Refusal{kNotPositive};
        return Refusal{std::string(names[i]) + kNamedNotPositive, true};
    }
  }
  return std::nullopt;
}

// Joins the answers for a refusal line: 1, 2 and 3 give "1, 2 ou 3", a single answer stands alone,
// and none gives an empty string.
std::string either_of(std::span<const std::string_view> offered) {
  std::string out;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (i > 0) out += i + 1 == offered.size() ? " ou " : ", ";
    out += offered[i];
  }
  return out;
}

// The lowercase hint appears as soon as one offered answer holds a letter; purely numeric choices
// go without it.
std::string choice_refusal(std::string_view chosen, std::span<const std::string_view> offered) {
  const bool letters = std::any_of(offered.begin(), offered.end(), [](std::string_view answer) {
    // The cast matters because isalpha is undefined for negative char values, which accented
    // letters can have.
    return std::any_of(answer.begin(), answer.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  });
  return std::string(chosen) + ": " + either_of(offered) + (letters ? " (minuscula)" : "");
}

void Dialogue::show(std::initializer_list<Printed> pieces) {
  if (screen_ != nullptr) console::print_line(*screen_, pieces);
}

void Dialogue::show_text(std::string_view text) {
  if (screen_ != nullptr) screen_->print_text(text);
}

void Dialogue::line_end() {
  if (screen_ != nullptr) screen_->line_end();
}

void Dialogue::web_contact_line() {
  if (screen_ != nullptr) print_web_contact_line(*screen_);
}

void Dialogue::email_contact_line() {
  if (screen_ != nullptr) print_email_contact_line(*screen_);
}

void Dialogue::contact_lines() {
  web_contact_line();
  email_contact_line();
}

void ConsoleDialogue::taken(std::string_view column, const console::TypedText& text) {
  if (log_ != nullptr) log_->answered(column, text);
}

// A number as its value prints, without the leading blank.
void ConsoleDialogue::taken(std::string_view column, Real number) {
  const std::string text = num::number_text(number);
  taken(column, text.starts_with(' ') ? text.substr(1) : text);
}

// Any text is taken, even an empty one: the log receives the whole typed text, the caller only its
// codes.
std::string ConsoleDialogue::text(const char* column, std::string_view prompt, Marker marker) {
  con_.print_text(prompt);
  const console::TypedText answer = console::text_item(con_.input_typed(marker, kOnF10));
  taken(column, answer);
  return answer.codes;
}

Real ConsoleDialogue::number(const char* column, std::string_view prompt, Marker marker, Entry entry) {
  for (;;) {
    con_.print_text(prompt);
    const std::string typed = con_.input_answer(marker, kOnF10);
    const console::NumberAnswer answer = console::read_numbers(typed, 1);
    const std::optional<Refusal> refusal = refusal_of(answer, entry, typed);
    if (!refusal) {
      taken(column, answer.numbers[0]);
      return answer.numbers[0];
    }
    console::print_line(con_, {refusal->line});
  }
}

// Both numbers stand or fall together: if the second is refused, neither is logged and both are
// asked again. The output references are overwritten on every round, so they hold accepted values
// only after a normal return.
void ConsoleDialogue::two_numbers(const char* first_column, const char* second_column,
                                  const std::vector<Printed>& prompt, Marker marker, Entry entry, Real& first,
                                  Real& second) {
  for (;;) {
    for (const Printed& piece : prompt) piece.print(con_);
    const std::string typed = con_.input_answer(marker, kOnF10);
    const console::NumberAnswer answer = console::read_numbers(typed, 2);
    first = answer.numbers[0];
    second = answer.numbers[1];
    // The column names double as the names a refusal line shows.
    const std::string_view names[] = {first_column, second_column};
    const std::optional<Refusal> refusal = refusal_of(answer, entry, typed, names);
    if (!refusal) {
      taken(first_column, first);
      taken(second_column, second);
      return;
    }
    console::print_line(con_, {refusal->line});
  }
}

// Returns the position of the answer in offered, so callers depend on the order of that list. The
// match is exact, including case.
std::size_t ConsoleDialogue::choice(const char* column, std::string_view prompt, std::string_view chosen,
                                    std::span<const std::string_view> offered, AfterChoice after) {
  for (;;) {
    con_.print_text(prompt);
    const std::string answer = console::input_text(con_, Marker::shown, kOnF10);
    // Clearing comes before the match, so a refusal line printed below stays visible above the
    // repeated prompt.
    if (after == AfterChoice::clear_screen) con_.clear_screen();
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (answer == offered[i]) {
        taken(column, answer);
        return i;
      }
    }
    console::print_line(con_, {choice_refusal(chosen, offered)});
  }
}

// Asks for fck, steel class and steel type in one round, and any refusal starts again from fck.
// Nothing is logged until all three are taken, so a refused round leaves no trace in the log.
design_basis::Materials ConsoleDialogue::materials(design_basis::MaterialRules rules) {
  using design_basis::MaterialEntry;
  design_basis::Materials m;
  for (;;) {
    con_.print_text("forneca a resistencia caracteristica do concreto fck em (kg/cm2)");
    con_.line_end();
    con_.print_text("(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou qquer xxx)");
    const std::string fck_typed = con_.input_answer(Marker::shown, kOnF10);
    const console::NumberAnswer fck = console::read_numbers(fck_typed, 1);
    m.fck = fck.numbers[0];
    con_.line_end();
    con_.print_text("forneca a resistencia do aco de construcao");
    con_.line_end();
    con_.print_text("(24 , 32 , 40 , 50 , 60)");
    const std::string class_typed = con_.input_answer(Marker::shown, kOnF10);
    const console::NumberAnswer steel_class = console::read_numbers(class_typed, 1);
    m.steel_class = steel_class.numbers[0];
    con_.line_end();
    con_.print_text("forneca o tipo de aco");
    con_.line_end();
    con_.print_text("aco mole (A) ou aco duro (B)");
    m.steel_type = console::input_text(con_, Marker::shown, kOnF10);
    // Refused after the last answer, where the line names the value; the
    // whole dialogue is asked again.
    constexpr std::string_view kFck[] = {"fck"};
    constexpr std::string_view kSteelClass[] = {"aco"};
    std::optional<Refusal> refusal = refusal_of(fck, Entry::positive, fck_typed, kFck);
    // The steel class is examined only if fck passed, so a round prints a single refusal line.
    if (!refusal) refusal = refusal_of(steel_class, Entry::positive, class_typed, kSteelClass);
    if (refusal) {
      console::print_line(con_, {refusal->line});
      continue;
    }
    // Reached only with both numbers positive; what remains to be refused here is the steel type.
    switch (design_basis::take_materials(m, rules)) {
      case MaterialEntry::taken:
        taken("fck", m.fck);
        taken("aco", m.steel_class);
        taken("tipo", m.steel_type);
        return m;
      case MaterialEntry::type_refused:
        console::print_line(con_, {choice_refusal("tipo de aco", design_basis::kSteelTypes)});
        // Leaves only the switch; the enclosing loop then asks all three again.
        break;
    }
  }
}

}  // namespace services
