/*
 * Turns finished designs into the pages of the calculation memo, and gathers those pages during a
 * run from the menu. PageLog holds the module last started and the answers given since then. When
 * a design is shown, it builds the heading from them, prints the report on a screen of its own,
 * adds the sketch and the checks, numbers the page and hands it to its receiver. A module has to
 * be started before its designs are logged, since no page is made without one.
 */
#include "program/design_pages.h"

#include "console/console.h"
#include "numeric/blanks.h"
#include "numeric/number_format.h"

namespace program {

namespace {

constexpr char kAtMost[] = "\xF3", kAtLeast[] = "\xF2";
constexpr char kPhi[] = "\xED";

std::string with_unit(const std::string& text, const std::string& unit) {
  return unit.empty() ? text : text + " " + unit;
}

// A check as a row of the page's table: a length against a length in
// another unit shown in the other's unit (the reports' other lengths are in
// cm), a bar spacing against its least, the diameter and 2 cm clear.
console::PageCheck page_check(const console::Check& check) {
  using console::CheckRule;
  // The row begins as an at-most comparison with both texts in their own units; the switch below
  // changes only what another rule needs.
  console::PageCheck row{check.label, with_unit(check.value, check.value_unit), kAtMost,
                         with_unit(check.reference, check.reference_unit), "", "", check.failed};
  if (check.utilisation) row.utilisation = console::utilisation_percent(check) + "%";
  if (check.failed) row.warning = console::warning(check);
  switch (check.rule) {
    case CheckRule::at_most:
    case CheckRule::at_most_100_m:
      break;
    case CheckRule::below:
      row.comparison = "<";
      break;
    case CheckRule::at_least:
    case CheckRule::longer_than:
      row.comparison = check.rule == CheckRule::at_least ? kAtLeast : ">";
      // Both sides of the comparison have to read in one unit, so the value's converted text
      // replaces its own only where the units differ.
      if (check.value_unit != check.reference_unit) {
        row.value = with_unit(check.value_in_reference_unit, check.reference_unit);
      }
      break;
    case CheckRule::bars_apart:
    case CheckRule::clear_spacing: {
      row.comparison = kAtLeast;
      // The reference is a diameter here, and the row shows the sum worked out: a reference of 2
      // gives a least spacing of 4 cm.
      const num::Ext least = num::number_value(check.reference) + 2;
      row.reference = std::string(kPhi) + "+2 = " +
                      std::string(blanks::trimmed(num::number_text(least), blanks::kPrinted)) + " cm";
      break;
    }
    case CheckRule::not_negative:
      row.comparison = kAtLeast;
      break;
  }
  return row;
}

}  // namespace

std::vector<console::PageCheck> page_checks(const console::Checks& checks) {
  std::vector<console::PageCheck> out;
  bool any_negative = false, any_sign_checked = false;
  for (const console::Check& check : checks) {
    if (check.rule == console::CheckRule::not_negative) {
      any_sign_checked = true;
      // A sign check that holds gets no row of its own. One that fails is listed, and it also
      // keeps out the summary row after the loop.
      if (!check.failed) continue;
      any_negative = true;
    }
    out.push_back(page_check(check));
  }
  // The values found not below zero, which are most of them, read as one.
  if (any_sign_checked && !any_negative) out.push_back({"nenhum valor calculado negativo", "", "", "", "", "", false});
  return out;
}

void set_governing_check(console::DesignPage& page, const console::Checks& checks) {
  const console::Check* governing = console::governing_check(checks);
  if (governing == nullptr) return;
  page.governing_check = governing->label;
  page.governing_utilisation = console::utilisation_percent(*governing) + "%";
}

std::string title_of(const Module& module) {
  std::string_view line = module.menu_line;
  // Drops all up to the end of the code, then the dots: "(1).KEP2.....bloco s/2 estacas" becomes
  // "bloco s/2 estacas". A line that does not hold its code is given whole.
  const std::size_t code = line.find(module.code);
  if (code == std::string_view::npos) return std::string(line);
  line.remove_prefix(code + std::string_view(module.code).size());
  while (!line.empty() && line.front() == '.') line.remove_prefix(1);
  return std::string(line);
}

console::DesignPage page_of(const Module& module, console::TypedText element,
                            std::vector<std::pair<std::string, console::TypedText>> answers) {
  console::DesignPage page;
  page.code = module.code;
  page.title = title_of(module);
  page.element = std::move(element);
  page.answers = std::move(answers);
  return page;
}

console::Screen report_screen(const console::Report& report) {
  OffScreen display;
  console::Console con(display);
  console::print(con, report);
  return con.screen();
}

void PageLog::module_starts(const Module& module) {
  module_ = &module;
  answers_.clear();
}

void PageLog::answered(std::string_view column, const console::TypedText& text) {
  // A column asked again keeps its place and takes the new answer, so the page lists each column
  // once. Answers stay after a design: a further element that asks only some of the questions
  // keeps the others from the element before.
  for (auto& [name, answer] : answers_) {
    if (name == column) {
      answer = text;
      return;
    }
  }
  answers_.emplace_back(std::string(column), text);
}

void PageLog::designed(const console::Report& report, const console::Checks& checks,
                       const console::Screen& sketch) {
  if (module_ == nullptr) return;
  console::TypedText element;
  for (const auto& [column, answer] : answers_) {
    if (column == "nome") element = answer;
  }
  console::DesignPage page = page_of(*module_, std::move(element), answers_);
  page.report = report_screen(report);
  page.sketch = sketch;
  page.checks = page_checks(checks);
  set_governing_check(page, checks);
  // Counted before it is given, so the first page is 1. Starting another module does not reset the
  // count.
  page.number = ++designs_;
  pages_(page);
}

}  // namespace program
