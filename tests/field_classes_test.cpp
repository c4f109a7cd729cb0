// The fields of a batch file, each class of character at each position a
// field tells apart (character_classes.h), in both dialects, with each line
// end, quoted and, where the field can stand so, unquoted: the name read as
// its prompt reads a text, the load as its prompt reads a number (in a file
// of semicolons with its decimal comma for the point), the pile type as its
// choice, and a column no module reads carried as it stands; every row
// named by the line it starts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "character_classes.h"
#include "numeric/number_format.h"
#include "test_support.h"

using classes::Character;
using classes::Position;
using classes::shown;

namespace {

struct FileDialect {
  const char* name;
  char separator;
  bool decimal_comma;
};

const std::vector<std::string> kColumns = {"item", "nome", "fck", "aco", "tipo", "P", "a", "b", "estaca", "obs"};
const std::vector<std::string> kSoundRow = {"1", "B1", "150", "50", "a", "50", "60", "60", "p", "pilar"};

// The columns whose field is varied, and the positions each tells apart.
// The loads read from them stay within those the cap designs.
struct Varied {
  std::string column;
  std::vector<Position> positions;
};
const Varied kVaried[] = {
    {"nome", classes::kTextPositions},
    {"obs", classes::kTextPositions},
    {"P",
     {{"first", "", "5"},
      {"after a zero", "0", "5"},
      {"after the decimal comma", "0,", "5"},
      {"after the decimal point", "0.", "5"},
      {"last", "5", ""}}},
    {"estaca", {{"first", "", "p"}, {"last", "p", ""}}},
};

std::size_t column_of(const std::vector<std::string>& header, const std::string& name) {
  return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

std::string in_quotes(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A field stands unquoted where it holds no separator and no line break and
// does not begin with a quote.
bool can_stand_unquoted(const std::string& text, char separator) {
  return text.find_first_of(std::string(1, separator) + "\r\n") == std::string::npos && !text.starts_with('"');
}

// The line breaks of a file's text: LF, CR LF or CR.
int line_breaks_in(const std::string& text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    breaks += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  return breaks;
}

// A name as the tables write it: as the screen shows it, where a tab is the
// code page's glyph for its code.
std::string as_shown(std::string name) {
  for (std::size_t at; (at = name.find('\t')) != std::string::npos;) name.replace(at, 1, "\xE2\x97\x8B");
  return name;
}

// What the tables show of a row: its summary and the load its cap's table
// holds.
struct Expected {
  std::vector<std::string> summary;  // linha, item, nome, estado, mensagem, then the carried obs
  std::string load;
};

// What the tables show of the sound row starting on `line` with `text` for
// its field of `column`.
Expected expected_of(const std::string& column, const std::string& text, const FileDialect& dialect, int line) {
  const auto field = [&](const std::string& name) { return name == column ? text : kSoundRow[column_of(kColumns, name)]; };
  Expected row{{std::to_string(line), "KEP2", as_shown(classes::text_item(classes::typed_field(field("nome"), false))),
                "ok", "", field("obs")},
               "50"};
  const auto refused = [&](const std::string& why) {
    row.summary[3] = "recusado";
    row.summary[4] = column + ": " + why;
    row.load = "";
  };
  if (column == "P") {
    const classes::Answer answer = classes::number_answer(classes::typed_field(text, dialect.decimal_comma), 1);
    // Text that is no number is shown as the field holds it, up to its line break.
    const std::string refusal = classes::refusal(answer, true, classes::typed_field(text, false));
    if (!refusal.empty()) {
      refused(refusal);
    } else {
      row.load = num::number_text(num::Ext(answer.numbers[0])).substr(1);
      if (dialect.decimal_comma) std::replace(row.load.begin(), row.load.end(), '.', ',');
    }
  }
  const std::string pile = classes::text_item(classes::typed_field(text, false));
  if (column == "estaca" && pile != "p" && pile != "s") refused("deve ser p ou s");
  return row;
}

TEST(FieldClasses, EveryClassInEveryFieldOfBothDialectsWithEachLineEnd) {
  const FileDialect dialects[] = {{"commas", ',', false}, {"semicolons", ';', true}};
  const std::pair<const char*, std::string> line_ends[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
  for (const FileDialect& dialect : dialects) {
    for (const auto& [line_end_name, line_end] : line_ends) {
      SCOPED_TRACE(std::string(dialect.name) + ", rows ended by " + line_end_name);
      const std::string separator(1, dialect.separator);
      std::string file;
      for (std::size_t i = 0; i < kColumns.size(); ++i) file += (i ? separator : "") + kColumns[i];
      file += line_end;
      std::vector<std::string> case_names;
      std::vector<Expected> expected;
      for (const Varied& varied : kVaried) {
        const std::size_t column = column_of(kColumns, varied.column);
        for (const Position& position : varied.positions) {
          for (const Character& c : classes::characters_of(classes::kFieldClasses)) {
            const std::string text = classes::placed(position, c);
            for (const bool quote : {true, false}) {
              if (!quote && !can_stand_unquoted(text, dialect.separator)) continue;
              case_names.push_back(varied.column + " " + c.class_name + " " + position.name +
                                   (quote ? ", quoted" : "") + ": " + shown(text));
              expected.push_back(expected_of(varied.column, text, dialect, 1 + line_breaks_in(file)));
              for (std::size_t i = 0; i < kColumns.size(); ++i) {
                file += (i ? separator : "") + (i != column ? kSoundRow[i] : quote ? in_quotes(text) : text);
              }
              file += line_end;
            }
          }
        }
      }

      testing_support::ScratchDirectory scratch;
      std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << file;
      const auto run = testing_support::run_program(
          "", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "tabelas").string()});
      ASSERT_EQ(run.exit_status, 0);
      const std::size_t mark = dialect.decimal_comma ? 3 : 0;  // the byte-order mark of a semicolon file's tables
      const auto summary = testing_support::csv_rows(
          testing_support::read_file(scratch.path / "tabelas" / "resumo.csv").substr(mark), dialect.separator);
      const auto caps = testing_support::csv_rows(
          testing_support::read_file(scratch.path / "tabelas" / "KEP2.csv").substr(mark), dialect.separator);
      ASSERT_EQ(summary.size(), 1 + expected.size());
      ASSERT_EQ(caps.size(), 1 + expected.size());
      const std::size_t load = column_of(caps[0], "carga [t]");
      ASSERT_LT(load, caps[0].size());
      for (std::size_t r = 0; r < expected.size(); ++r) {
        const std::vector<std::string>& row = summary[r + 1];
        ASSERT_EQ(row.size(), 10u) << case_names[r];
        EXPECT_EQ((std::vector<std::string>{row[0], row[1], row[2], row[3], row[4], row[9]}), expected[r].summary)
            << case_names[r];
        EXPECT_EQ(caps[r + 1][load], expected[r].load) << case_names[r];
      }
    }
  }
}

}  // namespace
