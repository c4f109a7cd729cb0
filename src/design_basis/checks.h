// The checks of a design: each compares one value of the report, as the
// report prints it, with a reference, also as printed (a limit, a length it
// must reach, zero), so that what is flagged and what is read agree digit for
// digit: a stress printed 15 against the limit 15 passes. A check is plain
// data that a table, a screen or a memo can show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numeric/numeric.h"

namespace design_basis {

using num::Ext;

enum class CheckRule {
  at_most,       // the value is not above the reference (a stress and its limit)
  below,         // the value is below the reference (a report printing "value < reference")
  at_least,      // a length is not shorter than another, printed in other units
  not_negative,  // a dimension, a steel area or a stress is not below zero
};

// The labels and units are texts of the program's own (literals), which
// outlive every check; the value and the reference are the check's own.
struct Check {
  CheckRule rule;
  std::string_view label;  // the report's label of the value
  std::string value;       // as printed, without the blanks at either end
  std::string reference;   // as printed: the limit, the other length, or "0"
  bool failed;
  // A length against another (at_least): the unit each is printed in and the
  // label of the other.
  std::string_view value_unit = {};
  std::string_view reference_label = {};
  std::string_view reference_unit = {};
};

using Checks = std::vector<Check>;

// The value printed as the report prints a number (number_text), without its
// leading blank.
std::string printed(Ext x);

// A value within its limit: fails when the printed value is above the
// printed limit.
Check at_most(std::string_view label, Ext value, Ext limit);
// A value the report prints as below a limit: fails when it is not.
Check below(std::string_view label, Ext value, Ext limit);
// A length printed as `value` (in `value_unit`) that must reach another
// length printed as `reference` (in `reference_unit`); `value_in_reference_unit`
// is the printed value in the other's unit, exactly (a printed .62 m is 62 cm).
Check at_least(std::string_view label, Ext value, std::string_view value_unit, Ext value_in_reference_unit,
               std::string_view reference_label, Ext reference, std::string_view reference_unit);
// A dimension, steel area or stress, as printed: fails below zero. The
// second takes the value's text where the design keeps it (number_text).
Check not_negative(std::string_view label, Ext value);
Check text_not_negative(std::string_view label, std::string_view printed_value);

bool any_failed(const Checks& checks);

// How a table names a failing check: "tensao tracao no bloco: 17 excede 15",
// "l: .62 m menor que o pilar 80 cm", "arm.broca: -24.13 negativo".
std::string warning(const Check& check);
// The failing checks' warnings in their order, joined by "; ".
std::string warnings(const Checks& checks);

}  // namespace design_basis
