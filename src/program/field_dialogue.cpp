#include "program/field_dialogue.h"

#include <algorithm>

namespace program {
namespace {

using services::Entry;

std::string choices_text(std::span<const std::string_view> choices) {
  std::string out = "deve ser ";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " ou " : ", ";
    out += choices[i];
  }
  return out;
}

}  // namespace

std::string as_typed(std::string field, bool number, bool decimal_comma) {
  if (decimal_comma && number) std::replace(field.begin(), field.end(), ',', '.');
  return field;
}

console::TypedText FieldTyping::read(std::string_view field, const BatchDevices& io) {
  // Printable ASCII characters, no more than an answer holds, are each
  // their own key and edit nothing: the answer is the field as it stands.
  if (field.size() <= console::kAnswerLimit &&
      std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(field);
  }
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
  return console::Key{console::kEnter, 0};
}

std::string FieldDialogue::text(const char* column, std::string_view, console::Marker) { return read_text(column); }

num::Real FieldDialogue::number(const char* column, std::string_view, console::Marker, Entry entry) {
  const console::NumberAnswer answer = read_number(column);
  if (const char* refusal = services::refusal_of(answer, entry)) throw Refused{column, refusal};
  return answer.numbers[0];
}

void FieldDialogue::two_numbers(const char* first_column, const char* second_column,
                                const std::vector<console::Printed>&, console::Marker, Entry entry, num::Real& first,
                                num::Real& second) {
  const console::NumberAnswer first_answer = read_number(first_column);
  const console::NumberAnswer second_answer = read_number(second_column);
  first = first_answer.numbers[0];
  second = second_answer.numbers[0];
  if (const char* refusal = services::refusal_of(first_answer, entry)) throw Refused{first_column, refusal};
  if (const char* refusal = services::refusal_of(second_answer, entry)) throw Refused{second_column, refusal};
}

std::size_t FieldDialogue::choice(const char* column, std::string_view, std::span<const std::string_view> offered,
                                  services::AfterChoice) {
  const std::string answer = read_text(column);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (answer == offered[i]) return i;
  }
  throw Refused{column, choices_text(offered)};
}

design_basis::Materials FieldDialogue::materials(design_basis::MaterialRules rules) {
  design_basis::Materials m;
  const console::NumberAnswer fck = read_number("fck");
  const console::NumberAnswer steel_class = read_number("aco");
  m.fck = fck.numbers[0];
  m.steel_class = steel_class.numbers[0];
  m.steel_type = read_text("tipo");
  if (const char* refusal = services::refusal_of(fck, Entry::positive)) throw Refused{"fck", refusal};
  if (const char* refusal = services::refusal_of(steel_class, Entry::positive)) throw Refused{"aco", refusal};
  switch (design_basis::take_materials(m, rules)) {
    case design_basis::MaterialEntry::taken:
      break;
    case design_basis::MaterialEntry::type_refused:
      constexpr std::string_view kTypes[] = {"a", "b"};
      throw Refused{"tipo", choices_text(kTypes)};
  }
  return m;
}

console::TypedText FieldDialogue::text_of(const char* column) {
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

console::NumberAnswer FieldDialogue::read_number(const char* column) {
  return console::read_numbers(typed(column, true).codes, 1);
}

}  // namespace program
