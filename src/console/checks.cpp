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

// The check of a quantity's own rule, where it has one.
std::optional<Check> rule_check(const std::string& name, const std::string& printed_value, std::string_view unit,
                                const ValueCheck& rule) {
  using Kind = ValueCheck::Kind;
  if (rule.kind != Kind::at_most && rule.kind != Kind::below && rule.kind != Kind::at_least) return std::nullopt;
  Check check{CheckRule::at_most,   name, printed_value, printed(rule.reference), false, std::string(unit),
              std::string(unit), "", std::nullopt};
  const Ext value = reading(check.value), reference = reading(check.reference);
  switch (rule.kind) {
    case Kind::at_most:
      check.failed = value > reference;
      check.utilisation = ratio(value, reference);
      break;
    case Kind::below:
      check.rule = CheckRule::below;
      check.failed = !(value < reference);
      check.utilisation = ratio(value, reference);
      break;
    default: {
      check.rule = CheckRule::at_least;
      check.reference_unit = rule.reference_unit;
      check.reference_label = rule.reference_label;
      const Ext in_reference_unit = reading(printed(rule.in_reference_unit));
      check.failed = in_reference_unit < reference;
      check.utilisation = ratio(reference, in_reference_unit);
      break;
    }
  }
  return check;
}

bool exempt(const ValueCheck& rule) {
  using Kind = ValueCheck::Kind;
  return rule.kind == Kind::answer || rule.kind == Kind::limit || rule.kind == Kind::any_sign;
}

}  // namespace

Checks checks_of(const Report& report) { return checks_of(report, names_of(report)); }

Checks checks_of(const Report& report, const std::vector<std::string>& names) {
  const std::vector<ValueView> views = value_views(report);
  Checks checks;
  checks.reserve(views.size() + 4);
  for (std::size_t i = 0; i < views.size() && i < names.size(); ++i) {
    const ValueView& q = views[i];
    if (q.piece == nullptr) continue;
    const ValueCheck& rule = q.piece->check();
    if (exempt(rule)) continue;
    const bool own_rule = rule.kind != ValueCheck::Kind::dimension;
    const bool dimension = is_dimension_unit(q.unit);
    if (!own_rule && !dimension) continue;
    const std::string value = q.value();
    if (auto check = rule_check(names[i], value, q.unit, rule)) checks.push_back(std::move(*check));
    if (!dimension || (!q.piece->is_number() && !is_number_text(value))) continue;
    checks.push_back({CheckRule::not_negative, names[i], value, "0", reading(value) < 0, std::string(q.unit),
                      std::string(q.unit), "", std::nullopt});
  }
  return checks;
}

bool any_failed(const Checks& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const Check& check) { return check.failed; });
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
