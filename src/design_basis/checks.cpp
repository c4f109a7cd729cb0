/*
 * Turns numbers into text first and decides pass or fail on that text read back, so the rounding
 * done by printing counts in the verdict. Each builder stores the texts and the outcome in a
 * Check. The summary functions work from the Check alone and do not compare the numbers again.
 */
#include "design_basis/checks.h"

#include "numeric/number_format.h"

namespace design_basis {
namespace {

std::string without_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The number a printed text shows: reading it back is exact for what the
// number format writes, so comparing the readings compares the prints.
Ext reading(std::string_view text) { return num::number_value(text); }

}  // namespace

std::string printed(Ext x) { return without_blanks(num::number_text(x)); }

Check at_most(std::string_view label, Ext value, Ext limit) {
  Check check{CheckRule::at_most, label, printed(value), printed(limit), false};
  check.failed = reading(check.value) > reading(check.reference);
  return check;
}

Check below(std::string_view label, Ext value, Ext limit) {
  Check check{CheckRule::below, label, printed(value), printed(limit), false};
  // Equal prints fail here, unlike in at_most: 15 against a limit of 15 is not below it.
  check.failed = !(reading(check.value) < reading(check.reference));
  return check;
}

Check at_least(std::string_view label, Ext value, std::string_view value_unit, Ext value_in_reference_unit,
               std::string_view reference_label, Ext reference, std::string_view reference_unit) {
  Check check{CheckRule::at_least, label, printed(value), printed(reference), false, value_unit, reference_label,
              reference_unit};
  // The converted length goes through printing as well, so both sides are compared in the
  // reference's unit, while check.value keeps its own unit for the message: .62 m is tested as 62
  // against 80.
  check.failed = reading(printed(value_in_reference_unit)) < reading(check.reference);
  return check;
}

Check not_negative(std::string_view label, Ext value) { return text_not_negative(label, num::number_text(value)); }

Check text_not_negative(std::string_view label, std::string_view printed_value) {
  Check check{CheckRule::not_negative, label, without_blanks(printed_value), "0", false};
  check.failed = reading(check.value) < 0;
  return check;
}

bool any_failed(const Checks& checks) {
  for (const Check& check : checks) {
    if (check.failed) return true;
  }
  return false;
}

// The rule alone picks the wording; the failed flag is not looked at, so a caller must filter
// first, as warnings does.
std::string warning(const Check& c) {
  std::string out = std::string(c.label) + ": " + c.value;
  switch (c.rule) {
    case CheckRule::at_most:
    case CheckRule::below:
      return out + " excede " + c.reference;
    case CheckRule::at_least:
      return out + " " + std::string(c.value_unit) + " menor que " + std::string(c.reference_label) + " " +
             c.reference + " " + std::string(c.reference_unit);
    case CheckRule::not_negative:
      break;
  }
  return out + " negativo";
}

std::string warnings(const Checks& checks) {
  std::string out;
  for (const Check& check : checks) {
    if (!check.failed) continue;
    if (!out.empty()) out += "; ";
    out += warning(check);
  }
  return out;
}

}  // namespace design_basis
