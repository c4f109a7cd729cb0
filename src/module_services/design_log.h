// Where a run from the menu tells of its designs as the user sees them: each
// answer as the dialogue took it, and each design once it has been shown
// whole (its report, its checks and its sketch). The calculation memo keeps
// them; a run without one tells nobody.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/report.h"
#include "console/checks.h"

namespace services {

class DesignLog {
 public:
  virtual ~DesignLog() = default;
  // An answer taken, by its column; one asked again replaces the first.
  virtual void answered(std::string_view column, const console::TypedText& text) = 0;
  // A design shown whole: its report (or the results written over its
  // sketch), its checks, and the sketch screen as it stood at its wait.
  virtual void designed(const console::Report& report, const console::Checks& checks,
                        const console::Screen& sketch) = 0;
};

// The wait for the space bar on a design's sketch; once the sketch is left,
// the design is told to the log, whole, with the checks its report holds.
void wait_on_sketch(console::Console& con, DesignLog* log, const console::Report& report);

}  // namespace services
