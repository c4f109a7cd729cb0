// Files as spreadsheets write them: the separator taken from the header, the
// check of UTF-8 that sends a file to Windows-1252, and values as a table of
// each dialect writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "character_classes.h"
#include "devices/cp437.h"
#include "program/csv_file.h"
#include "test_support.h"

namespace {

using classes::Character;
using classes::Position;
using program::CsvReader;

// A file holding the bytes, read from its start, in a folder of its own: the
// C library's temporary files are made in the drive's root on Windows,
// where two test programs running at once can be given one name.
class BytesFile {
 public:
  explicit BytesFile(const std::string& bytes) : file_(std::fopen((folder_.path / "bytes").string().c_str(), "w+b")) {
    if (file_ == nullptr) {
      ADD_FAILURE() << "cannot make " << (folder_.path / "bytes");
      return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  BytesFile(const BytesFile&) = delete;
  BytesFile& operator=(const BytesFile&) = delete;
  ~BytesFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* get() const { return file_; }

 private:
  testing_support::ScratchDirectory folder_;
  std::FILE* file_;
};

BytesFile file_of(const std::string& bytes) { return BytesFile(bytes); }

// The rows of a file in the dialect its header names, each field in
// brackets, and the faults.
std::vector<std::string> rows_of(const std::string& bytes) {
  const auto file = file_of(bytes);
  CsvReader reader(file.get());
  reader.dialect();
  std::vector<std::string> rows;
  std::vector<program::CsvFault> faults;
  program::CsvRow row;
  while (reader.next(row, faults)) {
    std::string shown = std::to_string(row.line) + ":";
    for (const std::string& field : row.fields) shown += "[" + field + "]";
    rows.push_back(shown);
  }
  for (const auto& fault : faults) rows.push_back(std::to_string(fault.line) + " " + fault.message);
  return rows;
}

TEST(CsvFile, TheHeaderLineNamesTheSeparator) {
  struct Case {
    const char* what;
    std::string bytes;
    char separator;
  };
  const Case cases[] = {
      {"commas", "item,nome,P\n", ','},
      {"semicolons", "item;nome;P\n", ';'},
      {"as many of each: commas", "item;nome,P\n", ','},
      {"separators in quotes do not count", "\"a;b;c\",nome,P\n", ','},
      {"a quoted line break is no line end", "\"item\n;;;\";nome\n", ';'},
      {"the first line with a name", " ; ;\n,,\nitem;nome;P\n", ';'},
      {"after a byte-order mark", "\xEF\xBB\xBFitem;nome\n", ';'},
      {"an empty file", "", ','},
      {"a separator line", "sep=;\nitem,nome,P\n", ';'},
      {"a separator line of commas, in CR LF", "sep=, \r\nitem;nome;P\r\n", ','},
      {"no separator line: another separator", "sep=|\nitem;nome;P\n", ';'},
      {"the header below a title", "Quadro, edificio A\nitem;nome;P\n", ';'},
      {"no line with the item column: the first with a name", "Quadro;A\nnome,P\n", ';'},
      {"the item column last, below a title", "Quadro, A\nnome;P;item\n", ';'},
      {"a zero byte is one of its line's", std::string("item\0;nome;P\n", 13), ';'},
  };
  for (const Case& c : cases) {
    const auto file = file_of(c.bytes);
    CsvReader reader(file.get());
    EXPECT_EQ(reader.dialect().separator, c.separator) << c.what;
  }
}

// The separator of a file stated apart, for files whose header is the first
// line holding a name, as in the cases below: its lines broken outside
// quotes (a quoted part stands for a name); the first line holding a name,
// anything but blanks and separators, gives semicolons when it holds more of
// them than commas.
char separator_of(const std::string& file) {
  std::vector<std::string> lines(1);
  bool quoted = false;
  for (const char c : file) {
    if (c == '"') {
      quoted = !quoted;
      if (quoted) lines.back() += 'x';
    } else if (!quoted && (c == '\n' || c == '\r')) {
      lines.emplace_back();
    } else if (!quoted) {
      lines.back() += c;
    }
  }
  for (const std::string& line : lines) {
    if (line.find_first_not_of(" \t,;") == std::string::npos) continue;
    return std::count(line.begin(), line.end(), ';') > std::count(line.begin(), line.end(), ',') ? ';' : ',';
  }
  return ',';
}

// Each class in a header that holds one separator of each, where a
// semicolon or a comma more decides.
TEST(CsvFile, EveryClassInTheHeaderLine) {
  const Position positions[] = {
      {"inside a name", "it", "em;nome,P\n"},
      {"inside a quoted name", "\"it", "em\";nome,P\n"},
      {"in a line before the header", "", "\nitem;nome,P\n"},
      {"at the end of the header", "item;nome,P", "\n1;2;3\n"},
  };
  for (const Position& position : positions) {
    for (const Character& c : classes::characters_of(classes::kFieldClasses)) {
      const std::string bytes = classes::placed(position, c);
      const auto file = file_of(bytes);
      CsvReader reader(file.get());
      EXPECT_EQ(reader.dialect().separator, separator_of(bytes))
          << c.class_name << " " << position.name << ": " << classes::shown(bytes);
    }
  }
}

TEST(CsvFile, RowsAreSplitAtTheirSeparator) {
  EXPECT_EQ(rows_of("sep=;\r\nitem;nome\r\n1;B,1\r\n"),
            (std::vector<std::string>{"2:[item][nome]", "3:[1][B,1]"}));
  EXPECT_EQ(rows_of("item;nome;obs\r\n1;\"B;1\";\"a \"\"b\"\"\r\nc\"\r\n\r\n ; \r\n2;B2\r"),
            (std::vector<std::string>{"1:[item][nome][obs]", "2:[1][B;1][a \"b\"\r\nc]", "6:[2][B2]"}));
  EXPECT_EQ(rows_of("item,nome\n1,\"B1\"x\n2,\"B2\n"),
            (std::vector<std::string>{"1:[item][nome]", "2:[1][B1]", "2 texto depois das aspas que fecham um campo",
                                      "3 aspas sem fechamento"}));
}

// A file is UTF-8 when every sequence is whole and in its shortest form, and
// names no surrogate and nothing past U+10FFFF; anything else reads as
// Windows-1252.
TEST(CsvFile, AFileThatIsNotUtf8IsToldApart) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"ASCII", "item,nome\n1,B1\n", true},
      {"two, three and four bytes", "\xC3\xA3,\xE2\x82\xAC,\xF0\x9F\x98\x80\n", true},
      {"a byte-order mark", "\xEF\xBB\xBFitem\n", true},
      {"Windows-1252 letters", "S\xE3o Jo\xE3o\n", false},
      {"a lone continuation byte", "a\x80\n", false},
      {"an overlong form", "\xC0\xAF\n", false},
      {"an overlong three-byte form", "\xE0\x80\xAF\n", false},
      {"a surrogate", "\xED\xA0\x80\n", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80\n", false},
      {"cut at the end", "a\xE2\x82", false},
  };
  for (const Case& c : cases) {
    const auto file = file_of(c.bytes);
    CsvReader reader(file.get());
    program::CsvRow row;
    std::vector<program::CsvFault> faults;
    while (reader.next(row, faults)) {
    }
    EXPECT_EQ(reader.valid_utf8(), c.utf8) << c.what;
  }
}

TEST(CsvFile, Windows1252AsUtf8) {
  EXPECT_EQ(devices::utf8_of_windows_1252("S\xE3o \x80 \x93x\x94 \x81 \xFF"),
            "S\xC3\xA3o \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC2\x81 \xC3\xBF");
}

// A semicolon table writes the decimal point of a number as a comma, and
// nothing else it holds.
TEST(CsvFile, ValuesInEachDialect) {
  struct Case {
    std::string value, semicolon;
  };
  const Case cases[] = {
      {".57", ",57"},
      {"-24.13", "-24,13"},
      {"1.000000047497451E-003", "1,000000047497451E-003"},
      {"5E-002", "5E-002"},
      {"150", "150"},
      {"1/2 c/  15", "1/2 c/  15"},
      {"5  fo.de 5/16", "5  fo.de 5/16"},
      {"a.b", "a.b"},
      {".", "."},
      {"1.5x", "1.5x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(program::value_in(program::kSemicolonDialect, c.value), c.semicolon) << c.value;
    EXPECT_EQ(program::value_in(program::kCommaDialect, c.value), c.value) << c.value;
  }
}

// Whether a value is a number as the number format writes it, stated apart:
// a minus, digits with at most one point among them (one digit at least),
// then "E", a sign and digits.
bool is_number_text(std::string text) {
  const auto all_digits = [](const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (text.starts_with('-')) text.erase(0, 1);
  const std::size_t e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : mantissa.substr(point + 1);
  if (!all_digits(whole) || !all_digits(decimals) || (whole + decimals).empty()) return false;
  if (e == std::string::npos) return true;
  std::string exponent = text.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.erase(0, 1);
  return !exponent.empty() && all_digits(exponent);
}

// Each class at each position of a printed value: a number's point is a
// comma in a semicolon table, and nothing else changes.
TEST(CsvFile, EveryClassInAValueOfEachDialect) {
  const Position positions[] = {
      {"first", "", "24.13"},
      {"after the minus", "-", "24.13"},
      {"in the digits", "-2", "4.13"},
      {"after the point", "-24.", "13"},
      {"after a point alone", ".", ""},
      {"last", "1.5E-003", ""},
      {"after the exponent letter", "1.5E", "003"},
      {"after the exponent's sign", "1.5E-", "003"},
  };
  for (const Position& position : positions) {
    for (const Character& c : classes::characters_of(classes::kFieldClasses)) {
      const std::string value = classes::placed(position, c);
      std::string semicolon = value;
      if (is_number_text(value)) std::replace(semicolon.begin(), semicolon.end(), '.', ',');
      EXPECT_EQ(program::value_in(program::kSemicolonDialect, value), semicolon)
          << c.class_name << " " << position.name << ": " << classes::shown(value);
      EXPECT_EQ(program::value_in(program::kCommaDialect, value), value) << classes::shown(value);
    }
  }
}

}  // namespace

namespace {

// A number field as it is typed at its prompt: in a file of decimal commas,
// points between groups of three figures before the comma go, and the comma
// is the point; anything else keeps its points for the prompt to refuse.
TEST(CsvFile, ThousandsPointsOfADecimalCommaFile) {
  struct Case {
    const char* field;
    const char* typed;
  };
  const Case cases[] = {
      {"1.000,5", "1000.5"},   {"12.500", "12500"},     {"-1.000.000,25", "-1000000.25"},
      {" 999.999", " 999999"}, {"0.500", "0.500"},      {".500", ".500"},
      {"1.5.3", "1.5.3"},      {"1.0000,5", "1.0000.5"}, {"1234.567", "1234.567"},
      {"1.000.5", "1.000.5"},  {"62,5", "62.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(program::number_as_typed(program::kSemicolonDialect, c.field), c.typed) << c.field;
    EXPECT_EQ(program::number_as_typed(program::kCommaDialect, c.field), c.field) << c.field;
  }
}

}  // namespace
