// The checks of a design, read from its report: each compares one value, as
// the report prints it, with a reference, also as printed (a limit, a length
// it must reach, zero), so that what is flagged and what is read agree digit
// for digit: a stress printed 15 against the limit 15 passes. The report's
// pieces say how their values are checked (ValueCheck); a check is plain data
// that a table, a screen or a memo can show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/report.h"

namespace console {

enum class CheckRule {
  at_most,       // the value is not above the reference (a stress and its limit)
  below,         // the value is below the reference (a report printing "value < reference")
  at_least,      // a length is not shorter than another, printed in other units
  longer_than,   // a length is longer than another, printed in other units
  // The spacing of bars, checked against the bound it passes last: more
  // than their diameter apart (bars_apart), then 2 cm clear between them
  // (clear_spacing). Its value is the bar choice as printed ("1 1/4c/ 4"),
  // its reference the diameter in cm.
  bars_apart,
  clear_spacing,
  not_negative,  // a dimension, a steel area or a stress is not below zero
  // a length is not above 100 m: the check of a length above it, in place
  // of its not_negative
  at_most_100_m,
};

struct Check {
  CheckRule rule;
  std::string label;      // the quantity's name, as quantities_of gives it
  std::string value;      // the quantity's value as printed, without the blanks at either end
  // As printed: the limit, the other length, the bar's diameter, "0", or
  // 100 m in the value's unit.
  std::string reference;
  bool failed;
  std::string value_unit;      // the quantity's unit (a bar spacing's: cm)
  std::string reference_unit;  // the value's own, but for a length against another
  std::string reference_label;  // a length against another: the other's name; a bar spacing: the bar's label
  // A limit check's value over its limit as printed (at_least, longer_than:
  // the reference over the value in its unit; a bar spacing: the least
  // spacing, the diameter and 2 cm, over the spacing); none for not_negative and
  // at_most_100_m, or where the divisor prints as 0.
  std::optional<Ext> utilisation;
  // at_least, longer_than: the value in the reference's unit, as printed
  // ("167" for l = 1.67 m against a column in cm): what the check compares.
  std::string value_in_reference_unit;
};

using Checks = std::vector<Check>;

// The checks of a report, quantity by quantity in the report's order; for
// each, its own rule first, then "not below zero" where its value is one
// number in a length, area or stress unit and its piece does not exempt it
// ("not above 100 m" instead for a length above it).
Checks checks_of(const Report& report);
// The same for a reader that knows the names of the report's quantities
// (names_of), which a module's every report shares.
Checks checks_of(const Report& report, const std::vector<std::string>& names);

bool any_failed(const Checks& checks);

// A check's utilisation in whole per cent, halves up, as a number prints
// ("113"); empty where it has none.
std::string utilisation_percent(const Check& check);

// The check that governs a design: of those with a utilisation, the one of
// the largest (the first of equals); none where no check has one.
const Check* governing_check(const Checks& checks);

// How a table names a failing check: "tensao tracao no bloco: 17 excede 15",
// "l: .62 m menor que o pilar 80 cm", "esp.broca(E): .3 m igual a broca(dia)
// 30 cm", "arm // b: 1 1/4c/ 0 com barras de 3.175 cm encostadas ou
// sobrepostas", "arm // b: 1 1/4c/ 4 com menos de 2 cm livres entre barras
// de 3.175 cm", "arm.broca: -24.13 negativo", "larg.sap(LS): 75000 cm
// excede 100 m".
std::string warning(const Check& check);
// The failing checks' warnings in their order, joined by "; ".
std::string warnings(const Checks& checks);

// Prints a report, or the results over a sketch, with the values of the
// checks it fails marked on the screen.
void print_checked(Console& c, const Report& report);

}  // namespace console
