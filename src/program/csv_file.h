// Files of rows as spreadsheets write them: comma-separated, or
// semicolon-separated with decimal commas (the form of decimal-comma
// locales); UTF-8, or Windows-1252 where a file is not valid UTF-8. Rows are
// read one at a time from a stream, so a file of any length is read in the
// same memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace program {

// How a file separates its fields and writes its decimals. A first line
// "sep=;" or "sep=," (which spreadsheets write and read) names the
// separator; else it is taken from the header line: semicolons when it holds
// more semicolons than commas outside quotes, else commas. A semicolon file's
// numbers have a decimal comma, and the tables of a semicolon file are
// written the same way.
struct Dialect {
  char separator = ',';
  bool decimal_comma = false;
};

inline constexpr Dialect kCommaDialect{',', false};
inline constexpr Dialect kSemicolonDialect{';', true};

// A row of the file: the line it starts on and its fields as the file holds
// them (quotes undone, the bytes as they are).
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// A line that makes the file malformed, and why.
struct CsvFault {
  int line;
  std::string message;
};

// Reads the rows of a file from its start. Fields are separated by the
// dialect's separator, rows by LF, CR LF or CR; a field in double quotes may
// hold separators, line breaks and doubled quotes. A byte-order mark at the
// start is skipped, and so is a first line naming the separator. Rows
// holding nothing but blanks are left out.
class CsvReader {
 public:
  explicit CsvReader(std::FILE* in);

  // The dialect the separator line names, else that of the header line: the
  // first line among the first kHeaderSearch holding a field `item` in the
  // dialect it suggests, else the first holding anything but blanks, commas
  // and semicolons. Read ahead without taking any row.
  Dialect dialect();
  void use(Dialect dialect) { separator_ = dialect.separator; }

  // The next row; false at the end of the file. A quote left open ends the
  // file; it and text after a closing quote are faults of their lines.
  bool next(CsvRow& row, std::vector<CsvFault>& faults);

  // Whether the bytes read so far are valid UTF-8 (the byte-order mark
  // aside); after the last row, whether the whole file is.
  bool valid_utf8() const { return utf8_pending_ == 0 && !utf8_invalid_; }
  // The error number of a failed read, 0 when none failed.
  int read_error() const { return read_error_; }

 private:
  // The byte `ahead` bytes on, -1 past the end; reads more where needed.
  int peek(std::size_t ahead = 0);
  bool fill();
  void check_utf8(std::string_view bytes);
  bool at_row_end();
  void pass_row_end();
  // The separator a first line "sep=;" or "sep=," names, and the bytes up to
  // its line end; none where the first line is no such line.
  std::optional<char> separator_line(std::size_t& length);

  std::FILE* in_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool started_ = false;
  bool past_separator_line_ = false;
  bool ended_ = false;
  int read_error_ = 0;
  int line_ = 1;
  char separator_ = ',';
  // The UTF-8 check of the bytes read: continuation bytes still expected,
  // the bounds of the next one, and whether a byte broke the form.
  int utf8_pending_ = 0;
  unsigned char utf8_low_ = 0x80, utf8_high_ = 0xBF;
  bool utf8_invalid_ = false;
};

// The lines the dialect's search looks at for the header.
inline constexpr int kHeaderSearch = 100;

// A number's field in a file of the dialect as its prompt takes it typed: in
// a file of decimal commas, points that stand only between groups of three
// digits before the comma are dropped ("1.000,5" is 1000.5, "12.500" is
// 12500; a group's first digit is not 0), and the comma is typed as the
// point. Any other point stays, and is read as a point.
std::string number_as_typed(Dialect dialect, std::string field);

// Appends the fields as one row of a table in the dialect: separated by its
// separator, quoted where a field holds the separator, a quote or a line
// break, ended by a line feed.
void append_row(std::string& out, const std::vector<std::string>& fields, char separator);

// A value as a table of the dialect writes it: a number's decimal point as a
// comma where the dialect has decimal commas; anything else as it is.
std::string value_in(Dialect dialect, std::string value);

// The UTF-8 byte-order mark a semicolon file's tables begin with, so that a
// spreadsheet reads them as UTF-8.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace program
