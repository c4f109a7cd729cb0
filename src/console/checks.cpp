#include "console/checks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "numeric/blanks.h"

namespace console {
namespace {

// The units of the dimensions, steel areas and stresses the reports print.
constexpr std::array<std::string_view, 6> kDimensionUnits = {"cm", "m", "cm2", "cm2/m", "kg/cm2", "t/m2"};

bool is_dimension_unit(std::string_view unit) {
  return std::find(kDimensionUnits.begin(), kDimensionUnits.end(), unit) != kDimensionUnits.end();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A text as the number format writes a number: a sign, digits with a point,
// an exponent ("-24.13", ".62", "5E-002").
bool is_number_text(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digits = false;
  while (i < text.size() && is_digit(text[i])) ++i, digits = true;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && is_digit(text[i])) ++i, digits = true;
  if (!digits) return false;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) return false;
    while (i < text.size() && is_digit(text[i])) ++i;
  }
  return i == text.size();
}

// A number as the report prints it, without its leading blank.
std::string printed(Ext x) { return std::string(blanks::trimmed(num::number_text(x), blanks::kPrinted)); }

// The number a printed text shows: reading it back is exact for what the
// number format writes, so comparing the readings compares the prints.
Ext reading(std::string_view text) { return num::number_value(text); }

std::optional<Ext> ratio(Ext dividend, Ext divisor) {
  if (divisor == 0) return std::nullopt;
  return dividend / divisor;
}

// The least clear space between bars, cm.
constexpr int kLeastClearSpacing = 2;

// The longest dimension an element may have, in a length unit's numbers;
// none for a unit that is no length's.
std::optional<Ext> longest_in(std::string_view unit) {
  if (unit == "m") return Ext(100);
  if (unit == "cm") return Ext(10000);
  return std::nullopt;
}

// The check of a quantity's own rule, where it has one.
std::optional<Check> rule_check(const std::string& name, const std::string& printed_value, std::string_view unit,
                                const ValueCheck& rule) {
  using Kind = ValueCheck::Kind;
  Check check{CheckRule::at_most,   name, printed_value, printed(rule.reference), false, std::string(unit),
              std::string(unit), "", std::nullopt, ""};
  const Ext value = reading(check.value), reference = reading(check.reference);
  switch (rule.kind) {
    case Kind::at_most:
      check.failed = value > reference;
      check.utilisation = ratio(value, reference);
      return check;
    case Kind::below:
      check.rule = CheckRule::below;
      check.failed = !(value < reference);
      check.utilisation = ratio(value, reference);
      return check;
    case Kind::at_least:
    case Kind::longer_than: {
      const bool strictly = rule.kind == Kind::longer_than;
      check.rule = strictly ? CheckRule::longer_than : CheckRule::at_least;
      check.reference_unit = rule.reference_unit;
      check.reference_label = rule.reference_label;
      check.value_in_reference_unit = printed(rule.in_reference_unit);
      const Ext in_reference_unit = reading(check.value_in_reference_unit);
      check.failed = strictly ? !(in_reference_unit > reference) : in_reference_unit < reference;
      check.utilisation = ratio(reference, in_reference_unit);
      return check;
    }
    case Kind::bar_spacing:
      // The spacing and the diameter are in cm, whatever the line prints.
      check.rule = value > reference ? CheckRule::clear_spacing : CheckRule::bars_apart;
      check.value_unit = check.reference_unit = "cm";
      check.reference_label = rule.reference_label;
      check.failed = !(value - reference >= kLeastClearSpacing);
      check.utilisation = ratio(reference + kLeastClearSpacing, value);
      return check;
    case Kind::dimension:
    case Kind::answer:
    case Kind::limit:
    case Kind::any_sign:
      break;
  }
  return std::nullopt;
}

bool exempt(const ValueCheck& rule) {
  using Kind = ValueCheck::Kind;
  return rule.kind == Kind::answer || rule.kind == Kind::limit || rule.kind == Kind::any_sign;
}

}  // namespace

Checks checks_of(const Report& report) { return checks_of(report, names_of(report)); }

Checks checks_of(const Report& report, const std::vector<std::string>& names) {
  const std::vector<ValueView> views = value_views(report);
  std::vector<std::string> values;  // read where a rule stands on a piece of a value
  Checks checks;
  checks.reserve(views.size() + 8);
  for (std::size_t i = 0; i < views.size() && i < names.size(); ++i) {
    const ValueView& q = views[i];
    if (q.ruled != nullptr && !exempt(q.ruled->check())) {
      if (auto check = rule_check(names[i], q.ruled_value(), q.unit, q.ruled->check())) {
        // A rule on a piece of the value is read as that piece prints, and
        // shown with the value whole.
        if (q.piece == nullptr) {
          if (values.empty()) values = values_of(report);
          check->value = values.at(i);
        }
        checks.push_back(std::move(*check));
      }
    }
    if (q.piece == nullptr || exempt(q.piece->check()) || !is_dimension_unit(q.unit)) continue;
    const std::string value = q.value();
    if (!q.piece->is_number() && !is_number_text(value)) continue;
    // A length lies between zero and 100 m: one check, against the bound it
    // passes last, so that a dimension that can be built reads as before.
    const std::optional<Ext> longest = longest_in(q.unit);
    if (longest && reading(value) > *longest) {
      checks.push_back({CheckRule::at_most_100_m, names[i], value, printed(*longest), true, std::string(q.unit),
                        std::string(q.unit), "", std::nullopt, ""});
      continue;
    }
    checks.push_back({CheckRule::not_negative, names[i], value, "0", reading(value) < 0, std::string(q.unit),
                      std::string(q.unit), "", std::nullopt, ""});
  }
  return checks;
}

bool any_failed(const Checks& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const Check& check) { return check.failed; });
}

std::string utilisation_percent(const Check& check) {
  return check.utilisation ? printed(num::rounded(*check.utilisation * 100)) : "";
}

const Check* governing_check(const Checks& checks) {
  const Check* governing = nullptr;
  for (const Check& check : checks) {
    if (check.utilisation && (governing == nullptr || *check.utilisation > *governing->utilisation)) governing = &check;
  }
  return governing;
}

std::string warning(const Check& c) {
  std::string out = c.label + ": " + c.value;
  switch (c.rule) {
    case CheckRule::at_most:
    case CheckRule::below:
      return out + " excede " + c.reference;
    case CheckRule::at_least:
      return out + " " + c.value_unit + " menor que " + c.reference_label + " " + c.reference + " " +
             c.reference_unit;
    case CheckRule::longer_than: {
      // The other length over this one, in its unit, is 1 where they are equal.
      const bool equal = c.utilisation && *c.utilisation == 1;
      return out + " " + c.value_unit + (equal ? " igual a " : " menor que ") + c.reference_label + " " +
             c.reference + " " + c.reference_unit;
    }
    case CheckRule::bars_apart:
      return out + " com barras de " + c.reference + " cm encostadas ou sobrepostas";
    case CheckRule::clear_spacing:
      return out + " com menos de 2 cm livres entre barras de " + c.reference + " cm";
    case CheckRule::at_most_100_m:
      return out + " " + c.value_unit + " excede 100 m";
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

void print_checked(Console& c, const Report& report) {
  std::vector<std::string> failing;
  for (const Check& check : checks_of(report)) {
    if (check.failed) failing.push_back(check.label);
  }
  print(c, report, failing);
}

}  // namespace console
