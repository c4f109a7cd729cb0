#include "program/design_pages.h"

#include <cmath>

#include "console/console.h"

namespace program {

std::vector<console::PageCheck> page_checks(const console::Checks& checks) {
  std::vector<console::PageCheck> out;
  for (const console::Check& check : checks) {
    out.push_back({check.label, check.value, check.reference, check.failed ? console::warning(check) : "",
                   check.failed});
  }
  return out;
}

void set_governing_check(console::DesignPage& page, const console::Checks& checks) {
  const console::Check* governing = nullptr;
  for (const console::Check& check : checks) {
    if (check.utilisation && (governing == nullptr || *check.utilisation > *governing->utilisation)) governing = &check;
  }
  if (governing == nullptr) return;
  page.governing_check = governing->label;
  page.governing_utilisation = std::to_string(std::llround(static_cast<double>(governing->utilisation->value()) * 100)) + "%";
}

std::string title_of(const Module& module) {
  std::string_view line = module.menu_line;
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
  page.number = ++designs_;
  pages_(page);
}

}  // namespace program
