// A batch row as the answer source of its module's dialogue: each answer is
// its column's field, typed at its prompt as the keys of the field, and
// refused as the dialogue refuses it. Nothing is shown.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "design_basis/materials.h"
#include "module_services/dialogue.h"
#include "program/batch_devices.h"
#include "program/csv_file.h"

namespace program {

// An entry the dialogue would not take, or one the file does not have: it
// ends the row.
struct Refused {
  std::string column;
  std::string reason;
  bool reason_names_column = false;

  // The row's message: the column, then why, unless why names it already.
  std::string message() const { return reason_names_column ? reason : column + ": " + reason; }
};

// A field typed at a prompt and ended with Enter, read by the console's own
// line editor: the answer line the dialogue would read. One serves every
// field of a run.
class FieldTyping : public console::Display {
 public:
  // The answer line as the line editor leaves it.
  console::TypedText read(std::string_view field, const BatchDevices& io);

  std::optional<console::Key> next_key(const console::Screen&, bool) override;

 private:
  const console::TypedText* keys_ = nullptr;
  std::size_t at_ = 0;
  console::Console console_{*this};
};

// A field as its prompt is typed it: in a file of decimal commas a number's
// comma is its decimal point and its thousands points go.
std::string as_typed(std::string field, bool number, bool decimal_comma);

// The field of a column, none where the element has no such column.
using Fields = std::function<std::optional<std::string>(std::string_view column)>;

// In a file of decimal commas a number's comma is its decimal point, and is
// typed as one. Throws Refused.
class FieldDialogue : public services::Dialogue {
 public:
  FieldDialogue(Fields fields, const BatchDevices& io, FieldTyping& typing, bool decimal_comma)
      : Dialogue(nullptr), fields_(std::move(fields)), io_(io), typing_(typing), decimal_comma_(decimal_comma) {}

  std::string text(const char* column, std::string_view, console::Marker) override;
  num::Real number(const char* column, std::string_view, console::Marker, services::Entry entry) override;
  // Both are read, then checked in turn.
  void two_numbers(const char* first_column, const char* second_column, const std::vector<console::Printed>&,
                   console::Marker, services::Entry entry, num::Real& first, num::Real& second) override;
  std::size_t choice(const char* column, std::string_view, std::string_view, std::span<const std::string_view> offered,
                     services::AfterChoice) override;
  design_basis::Materials materials(design_basis::MaterialRules rules) override;

  // A text answer (the name) read as the dialogue reads it, wherever the
  // dialogue asks for it, with the characters typed for it; empty where the
  // element has no such column.
  console::TypedText text_of(const char* column);

 private:
  console::TypedText typed(const char* column, bool number);
  std::string read_text(const char* column);
  // The field's number and the refusal of its entry, where it is refused.
  num::Real checked_number(const char* column, services::Entry entry, std::span<const std::string_view> names,
                           std::optional<Refused>& refused);

  Fields fields_;
  const BatchDevices& io_;
  FieldTyping& typing_;
  bool decimal_comma_;
};

}  // namespace program
