/*
 * Answers a module's dialogue from the fields of one batch row. A column's field is fetched, put
 * in the form its prompt takes, passed through the line editor by FieldTyping, and then read as
 * text or as a number. An entry that cannot be taken leaves as a thrown Refused, which names the
 * column and the reason. Where several answers belong to one question, all are read before a
 * refused value is thrown.
 */
#include "program/field_dialogue.h"

#include <algorithm>

#include "program/csv_file.h"

namespace program {
namespace {

using services::Entry;

std::string choices_text(std::span<const std::string_view> choices) { return "deve ser " + services::either_of(choices); }

}  // namespace

// Only numbers are converted, so a comma in a name stays: with decimal commas the number "1.000,5"
// becomes "1000.5".
std::string as_typed(std::string field, bool number, bool decimal_comma) {
  if (!number) return field;
  return number_as_typed(decimal_comma ? kSemicolonDialect : kCommaDialect, std::move(field));
}

console::TypedText FieldTyping::read(std::string_view field, const BatchDevices& io) {
  // Printable ASCII characters, no more than an answer holds, are each
  // their own key and edit nothing: the answer is the field as it stands.
  if (field.size() <= console::kAnswerLimit &&
      std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(field);
  }
  // Any other field is replayed key by key. This object is the display of its own console, so
  // input_typed gets its keys from next_key below, which reads them through keys_. The pointer
  // refers to a local, and is therefore cleared before returning.
  const console::TypedText keys = io.keys_typed_by(field);
  keys_ = &keys;
  at_ = 0;
  console_.locate(1, 1);
  console::TypedText line = console_.input_typed(console::Marker::none);
  keys_ = nullptr;
  return line;
}

std::optional<console::Key> FieldTyping::next_key(const console::Screen&, bool) {
  if (keys_ != nullptr && at_ < keys_->codes.size()) {
    const std::size_t at = at_++;
    return console::Key{static_cast<std::uint8_t>(keys_->codes[at]), 0, keys_->typed_at(at)};
  }
  // Once the field's keys are used up, Enter ends the line; without it the line editor would go on
  // waiting for input.
  return console::Key{console::kEnter, 0};
}

std::string FieldDialogue::text(const char* column, std::string_view, console::Marker) { return read_text(column); }

num::Real FieldDialogue::number(const char* column, std::string_view, console::Marker, Entry entry) {
  std::optional<Refused> refused;
  const num::Real value = checked_number(column, entry, {}, refused);
  if (refused) throw *refused;
  return value;
}

// The sides are named as their prompt names them, which asks for both.
void FieldDialogue::two_numbers(const char* first_column, const char* second_column,
                                const std::vector<console::Printed>&, console::Marker, Entry entry, num::Real& first,
                                num::Real& second) {
  const std::string_view first_name[] = {first_column};
  const std::string_view second_name[] = {second_column};
  // Refusals are kept until both fields are read. A missing second column throws at once from its
  // own read, and so is reported ahead of a bad first value; with both values bad, the first is
  // reported.
  std::optional<Refused> first_refused, second_refused;
  first = checked_number(first_column, entry, first_name, first_refused);
  second = checked_number(second_column, entry, second_name, second_refused);
  if (first_refused) throw *first_refused;
  if (second_refused) throw *second_refused;
}

std::size_t FieldDialogue::choice(const char* column, std::string_view, std::string_view,
                                  std::span<const std::string_view> offered, services::AfterChoice) {
  const std::string answer = read_text(column);
  // The answer has to equal an offered text exactly, capitals included; the index returned is its
  // place in the offered list.
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (answer == offered[i]) return i;
  }
  throw Refused{column, choices_text(offered)};
}

design_basis::Materials FieldDialogue::materials(design_basis::MaterialRules rules) {
  // fck and the steel class are named as the dialogue names them, which
  // refuses them after the type letter.
  constexpr std::string_view kFck[] = {"fck"};
  constexpr std::string_view kSteelClass[] = {"aco"};
  design_basis::Materials m;
  // The three columns are read before any refused value is thrown, so a missing "tipo" is reported
  // ahead of a bad "fck". After that the order is fck, aco, and last the type, which is checked
  // together with the rules.
  std::optional<Refused> fck_refused, class_refused;
  m.fck = checked_number("fck", Entry::positive, kFck, fck_refused);
  m.steel_class = checked_number("aco", Entry::positive, kSteelClass, class_refused);
  m.steel_type = read_text("tipo");
  if (fck_refused) throw *fck_refused;
  if (class_refused) throw *class_refused;
  switch (design_basis::take_materials(m, rules)) {
    case design_basis::MaterialEntry::taken:
      break;
    case design_basis::MaterialEntry::type_refused:
      throw Refused{"tipo", choices_text(design_basis::kSteelTypes)};
  }
  return m;
}

console::TypedText FieldDialogue::text_of(const char* column) {
  // Looked up first because typed() throws for a missing column, while here a missing name is only
  // empty.
  if (!fields_(column)) return {};
  return console::text_item(typed(column, false));
}

console::TypedText FieldDialogue::typed(const char* column, bool number) {
  auto value = fields_(column);
  if (!value) throw Refused{column, "coluna ausente"};
  return typing_.read(as_typed(std::move(*value), number, decimal_comma_), io_);
}

std::string FieldDialogue::read_text(const char* column) {
  return console::split_items(typed(column, false).codes, {console::ItemKind::text})[0].text;
}

// A field no number can be read from is shown as the file holds it, up to
// the line break that ends the answer.
num::Real FieldDialogue::checked_number(const char* column, Entry entry, std::span<const std::string_view> names,
                                        std::optional<Refused>& refused) {
  const console::NumberAnswer answer = console::read_numbers(typed(column, true).codes, 1);
  // A good first number is not enough: a further number in the field also sends it on to the
  // refusal.
  if (!answer.further_number && services::accepted(entry, answer.numbers[0])) return answer.numbers[0];
  // The field is fetched again because the message shows it as written in the file, "1,5" and not
  // the typed "1.5".
  const std::string field = fields_(column).value_or("");
  if (const auto refusal = services::refusal_of(answer, entry, field.substr(0, field.find_first_of("\r\n")), names)) {
    // Stored rather than thrown, so that the caller can read its other columns first and choose
    // which refusal to report.
    refused = Refused{column, refusal->line, refusal->names_value};
  }
  return answer.numbers[0];
}

}  // namespace program
