// What a batch writes: the summary of every row (resumo.csv), one table per
// module its rows use (<code>.csv), in the file's dialect, and each design's
// sketch (<code>-<nome>.png). The tables replace those of an earlier run
// once the batch has written them whole, and a module table of an earlier
// run that this run has no rows for is removed; a sketch file replaces its
// namesake at once.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "files/replacing_file.h"
#include "program/batch_devices.h"
#include "program/csv_file.h"
#include "program/modules.h"
#include "program/row_design.h"
#include "program/schedule.h"

namespace program {

// The summary table's file, beside the modules' tables.
inline constexpr char kSummaryFile[] = "resumo.csv";

// The first failure ends the run: each step says whether all is written, and
// failure() why not.
class BatchTables {
 public:
  // The sketches go into their directory where one is given.
  BatchTables(std::filesystem::path directory, const Header& header, Dialect dialect,
              const std::optional<std::string>& sketches, const BatchDevices& io);

  // Begins the summary with its header.
  bool start();
  // A row's line of the summary and, for a module that designs, of its
  // module's table (begun with its header at the module's first row), and
  // the row's sketch file where it has one.
  bool write(const Module& module, const CsvRow& row, const console::TypedText& name, const RowDesign& design);
  // Puts every table in its place, and removes those of the modules this
  // run has no rows for, left from an earlier run.
  bool finish();

  const std::string& failure() const { return failure_; }

 private:
  bool write_sketch(const Module& module, const console::TypedText& name, const std::string& png);
  bool open(files::ReplacingFile& file, const std::string& name);
  bool write_fields(files::ReplacingFile& file, const std::vector<std::string>& fields);
  bool check(const std::filesystem::path& path, std::error_code failure);

  std::filesystem::path directory_;
  const Header& header_;
  Dialect dialect_;
  std::optional<std::string> sketches_;
  const BatchDevices& io_;
  files::ReplacingFile summary_;
  struct Table {
    files::ReplacingFile file;
    std::vector<std::string> columns;
  };
  std::map<const Module*, Table> tables_;
  std::unordered_set<std::string> sketch_names_;  // in lower case, as a file system may compare them
  std::vector<std::string> fields_;
  std::string line_;
  std::string failure_;
};

}  // namespace program
