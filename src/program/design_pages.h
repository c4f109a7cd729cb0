// A design as the calculation memo keeps it: its module's code and title, the
// element's name, the answers it was given, its report as its screen prints
// it, its sketch and its checks, or, where it was not designed, how it ended.
// The texts are console characters; the memo device shows them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/report.h"
#include "console/screen.h"
#include "console/checks.h"
#include "module_services/design_log.h"
#include "program/modules.h"

namespace program {

// A check as a page lists it: its texts as the report prints them, and the
// warning a table writes for it where it fails.
struct PageCheck {
  std::string label, value, reference, warning;
  bool failed = false;
};

struct DesignPage {
  std::string code, title;
  std::string element;
  std::vector<std::pair<std::string, std::string>> answers;  // column, answer
  std::optional<console::Screen> report;  // a text screen, as the report prints on a cleared one
  std::optional<console::Screen> sketch;
  std::vector<PageCheck> checks;
  std::string estado, mensagem;  // where it was not designed
};

std::vector<PageCheck> page_checks(const console::Checks& checks);

using DesignPages = std::function<void(const DesignPage&)>;

// A module's title, as its menu line gives it after its code
// ("bloco s/2 estacas").
std::string title_of(const Module& module);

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

  void answered(std::string_view column, std::string_view text) override;
  void designed(const console::Report& report, const console::Checks& checks,
                const console::Screen& sketch) override;

 private:
  DesignPages pages_;
  const Module* module_ = nullptr;
  std::vector<std::pair<std::string, std::string>> answers_;
};

}  // namespace program
