// The pages of a run (console/design_page.h): each design from the menu, or
// each row of a batch, as the calculation memo prints it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/design_page.h"
#include "console/report.h"
#include "console/screen.h"
#include "console/checks.h"
#include "module_services/design_log.h"
#include "program/modules.h"

namespace program {

// A display that shows nothing, whose every key is the space bar: where a
// design's report or sketch is drawn off the screen, for its page or its row.
class OffScreen : public console::Display {
 public:
  std::optional<console::Key> next_key(const console::Screen&, bool) override { return console::Key{' ', 0}; }
};

// The checks as the page lists them.
std::vector<console::PageCheck> page_checks(const console::Checks& checks);

// Gives the page the check with the largest utilisation among those that
// have one, and that utilisation in whole per cent.
void set_governing_check(console::DesignPage& page, const console::Checks& checks);

// Where the pages of a run go.
using DesignPages = std::function<void(const console::DesignPage&)>;

// A module's title, as its menu line gives it after its code
// ("bloco s/2 estacas").
std::string title_of(const Module& module);

// A page's heading and answers: the module's code and title, the element's
// name and the answers it was given (column, answer).
console::DesignPage page_of(const Module& module, console::TypedText element,
                            std::vector<std::pair<std::string, console::TypedText>> answers);

// The report printed on a text screen of its own, from the top: the report
// screen of the caps and the eccentric footing, the results of the strip
// and square footings at their places without the sketch.
console::Screen report_screen(const console::Report& report);

// The log of a run from the menu that makes a page of every design shown
// whole, with the answers its dialogue took.
class PageLog : public services::DesignLog {
 public:
  explicit PageLog(DesignPages pages) : pages_(std::move(pages)) {}

  // A module starts from the menu: its answers so far are forgotten.
  void module_starts(const Module& module);

  void answered(std::string_view column, const console::TypedText& text) override;
  void designed(const console::Report& report, const console::Checks& checks,
                const console::Screen& sketch) override;

 private:
  DesignPages pages_;
  const Module* module_ = nullptr;
  std::vector<std::pair<std::string, console::TypedText>> answers_;
  int designs_ = 0;  // the pages made so far
};

}  // namespace program
