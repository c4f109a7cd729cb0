// The batch's file of elements, a schedule as spreadsheets write it (see
// csv_file.h): the first row a header, comma- or semicolon-separated, UTF-8
// or Windows-1252. Each row names its module in the column `item` (the menu
// item or the module code) and gives the module's answers in columns named
// as the modules name them; columns of any other name are carried into the
// tables. The file is read twice: once for its dialect, its encoding and
// the faults that make it malformed, then for its rows, one at a time, so a
// file of any length takes the same memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/batch_devices.h"
#include "program/csv_file.h"
#include "program/modules.h"

namespace program {

// The header: its columns by name (blanks around a name aside), the column
// of the item, and the columns no module reads, which the tables carry.
struct Header {
  std::size_t fields = 0;
  std::map<std::string, std::size_t, std::less<>> columns;
  std::optional<std::size_t> item;
  std::vector<std::size_t> carried;
  std::vector<std::string> carried_names;

  // A row's field of the column; none where the header has no such column.
  std::optional<std::string> field(const CsvRow& row, std::string_view column) const;
};

// What the first reading of the file finds: its dialect, its encoding, the
// lines of the rows above the header that it leaves out (a title, say: the
// header is the first row holding the column `item`, among the first
// kHeaderSearch), none where the header is the first row, and the faults
// that make it malformed, by line.
struct Survey {
  Dialect dialect;
  bool windows_1252 = false;
  int first_row_above = 0, last_row_above = 0;
  long long rows = 0;  // below the header
  std::vector<std::string> unread_columns;  // the header's columns no module reads, in its order
  std::vector<CsvFault> faults;
  int read_error = 0;
};

// The file to read twice: the named one, or standard input ("-") kept in a
// temporary file as it is read; none, with the reason, when it cannot be
// read.
std::FILE* opened_input(const std::string& file, std::string& why);

// Reads the file from its start to its end.
Survey survey_of(std::FILE* in);

// The second reading of a file its survey found sound, from its start: the
// header, then each row with the module it names, the fields as UTF-8.
class ScheduleRows {
 public:
  ScheduleRows(std::FILE* in, const Survey& survey, const BatchDevices& io);

  const Header& header() const { return header_; }
  // The next row and its module; none at the end of the file. Fields past
  // the header's that are empty are left out, missing ones are empty.
  const Module* next(CsvRow& row);
  // The error number of a failed read, 0 when none failed.
  int read_error() const { return reader_.read_error(); }

 private:
  void as_utf8(CsvRow& row) const;

  CsvReader reader_;
  bool windows_1252_;
  const BatchDevices& io_;
  Header header_;
  std::vector<CsvFault> no_faults_;
};

}  // namespace program
