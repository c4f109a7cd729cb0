/*
 * Holds a design back from the log until its sketch wait returns; without a log, only waits.
 */
#include "module_services/design_log.h"

#include "module_services/module_frame.h"

namespace services {

void wait_on_sketch(console::Console& con, DesignLog* log, const console::Report& report) {
  wait_for_space(con);
  if (log != nullptr) log->designed(report, console::checks_of(report), con.screen());
}

}  // namespace services
