// Batch design: a file of elements in (schedule.h), a table of designs per
// module and a summary of every row out (batch_tables.h). Every row runs
// its module's own pieces (row_design.h): the answers, read as they would
// be typed and checked by the entry rule as the dialogue checks them
// (field_dialogue.h), the design, its checks, and the quantities of its
// report as the screen shows them. Nothing is drawn and nothing is asked.
// Rows are designed and written as they are read, so a file of any length
// takes the same memory.
#pragma once

#include <optional>
#include <string>

#include "program/batch_devices.h"
#include "program/design_pages.h"

namespace program {

// `fundacoes --batch FILE --out DIR [--sketches DIR2]`: reads FILE ("-" for
// standard input) and writes DIR/<code>.csv for each module its rows use,
// DIR/resumo.csv, and DIR2/<code>-<nome>.png for each design (each directory
// made if it does not exist); a module table of an earlier run that this
// run has no rows for is removed. Returns the exit status: 0 when all is
// written; 2 when FILE cannot be read, is malformed (each faulty line
// reported on standard error, nothing written) or a directory cannot be
// made; 3 when a file cannot be written or removed.
// With pages, each row of the file makes a page of the calculation memo, in
// the file's order: a designed row its report, sketch and checks, any other
// its answers and how it ended.
int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& devices, const DesignPages* pages = nullptr);

}  // namespace program
