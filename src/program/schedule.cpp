/*
 * Takes the schedule from an open file to rows matched with modules, in two passes that share the
 * same rules. survey_of goes through the file, finds the header and gathers the faults;
 * ScheduleRows then uses that survey's dialect, encoding and last_row_above to reach the same
 * header, and hands out one row per call. Both send the header through header_of and the rows
 * below it through take_row, so a row is judged alike in both passes.
 */
#include "program/schedule.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "files/file_errors.h"
#include "numeric/blanks.h"
#include "program/questions.h"

namespace program {
namespace {

// The columns the dialogues of the modules read.
const std::set<std::string, std::less<>>& columns_read() {
  static const std::set<std::string, std::less<>> read = [] {
    std::set<std::string, std::less<>> columns;
    for (const Module& module : modules()) {
      if (module.design == nullptr) continue;
      for (const Question& question : questions_of(module)) {
        columns.insert(question.columns.begin(), question.columns.end());
      }
    }
    return columns;
  }();
  return read;
}

Header header_of(const CsvRow& row, std::vector<CsvFault>& faults) {
  Header header;
  header.fields = row.fields.size();
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    const std::string name(blanks::trimmed(row.fields[i], blanks::kField));
    if (name.empty()) continue;
    // The first of two equal names keeps its place: in item, fck, fck the name fck stays at 1 and
    // the third column is a fault, neither read nor carried.
    if (!header.columns.emplace(name, i).second) {
      faults.push_back({row.line, "coluna repetida: " + name});
      continue;
    }
    if (name == "item") {
      header.item = i;
    } else if (columns_read().count(name) == 0) {
      header.carried.push_back(i);
      header.carried_names.push_back(name);
    }
  }
  if (!header.item) faults.push_back({row.line, "o cabecalho nao tem a coluna item"});
  return header;
}

// A row as the batch takes it, and the module it names. Fields past the
// header's that are empty are left out, missing ones are empty; a row with
// more that hold something, or an item that names no module that designs or
// advises, is a fault of its line (no module).
const Module* take_row(const Header& header, CsvRow& row, std::vector<CsvFault>& faults) {
  while (row.fields.size() > header.fields && blanks::trimmed(row.fields.back(), blanks::kField).empty()) row.fields.pop_back();
  // Under a header of three fields, a row a;b;c;; is cut to three, while a;b;c;;x keeps its five,
  // as the cut stops at the first field from the end that holds something.
  if (row.fields.size() > header.fields) {
    faults.push_back({row.line, "a linha tem " + std::to_string(row.fields.size()) + " campos e o cabecalho " +
                                    std::to_string(header.fields)});
    return nullptr;
  }
  // Gives a short row its empty fields, so Header::field can index it by a header's position
  // without a check.
  row.fields.resize(header.fields);
  // header_of has already recorded the missing column once, so the rows add no fault for it.
  if (!header.item) return nullptr;
  const std::string& item = row.fields[*header.item];
  const Module* module = module_named(item);
  if (module != nullptr && module->design == nullptr && module->message == nullptr) module = nullptr;
  if (module == nullptr) faults.push_back({row.line, "item desconhecido: \"" + std::string(blanks::trimmed(item, blanks::kField)) + "\""});
  return module;
}

bool holds_item_column(const CsvRow& row) {
  return std::any_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& field) { return blanks::trimmed(field, blanks::kField) == "item"; });
}

}  // namespace

std::optional<std::string> Header::field(const CsvRow& row, std::string_view column) const {
  const auto found = columns.find(column);
  if (found == columns.end()) return std::nullopt;
  return row.fields[found->second];
}

std::FILE* opened_input(const std::string& file, std::string& why) {
  if (file != "-") {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) why = files::reason_of(errno, file);
    return in;
  }
  // Standard input may be a pipe, which cannot be rewound for the second pass.
  std::FILE* kept = std::tmpfile();
  if (kept == nullptr) {
    why = files::reason_of(errno);
    return nullptr;
  }
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    if (std::fwrite(buffer, 1, n, kept) != n) break;
  }
  if (std::ferror(stdin) || std::ferror(kept)) {
    // Taken before fclose, which may change errno.
    why = files::reason_of(errno);
    std::fclose(kept);
    return nullptr;
  }
  std::rewind(kept);
  return kept;
}

Survey survey_of(std::FILE* in) {
  CsvReader reader(in);
  Survey survey;
  survey.dialect = reader.dialect();
  // The first rows, up to the one that holds `item`; where none of them
  // does, the first is the header all the same, and the file malformed.
  std::vector<CsvRow> first_rows;
  CsvRow row;
  while (static_cast<int>(first_rows.size()) < kHeaderSearch && reader.next(row, survey.faults)) {
    first_rows.push_back(row);
    if (holds_item_column(row)) break;
  }
  if (!first_rows.empty()) {
    std::size_t header_at = 0;
    // Holds only when the search stopped at a row with item below the first: a title and then the
    // header give header_at 1, and both line marks are the title's.
    if (holds_item_column(first_rows.back()) && first_rows.size() > 1) {
      header_at = first_rows.size() - 1;
      survey.first_row_above = first_rows.front().line;
      survey.last_row_above = first_rows[header_at - 1].line;
    }
    const Header header = header_of(first_rows[header_at], survey.faults);
    survey.unread_columns = header.carried_names;
    // Rows remain here only if no row held item: the first is then the header, and the others,
    // already taken from the reader, must still be checked and counted.
    for (std::size_t i = header_at + 1; i < first_rows.size(); ++i) {
      take_row(header, first_rows[i], survey.faults);
      ++survey.rows;
    }
    while (reader.next(row, survey.faults)) {
      take_row(header, row, survey.faults);
      ++survey.rows;
    }
  } else if (survey.faults.empty()) {
    survey.faults.push_back({1, "arquivo sem cabecalho"});
  }
  survey.windows_1252 = !reader.valid_utf8();
  survey.read_error = reader.read_error();
  // Reading ahead can record a later row's fault before the header's; the stable sort keeps the
  // order of faults on one line.
  std::stable_sort(survey.faults.begin(), survey.faults.end(),
                   [](const CsvFault& x, const CsvFault& y) { return x.line < y.line; });
  return survey;
}

ScheduleRows::ScheduleRows(std::FILE* in, const Survey& survey, const BatchDevices& io)
    : reader_(in), windows_1252_(survey.windows_1252), io_(io) {
  reader_.use(survey.dialect);
  CsvRow row;
  // The survey found the header below the rows it left out.
  bool more = reader_.next(row, no_faults_);
  while (more && row.line <= survey.last_row_above) more = reader_.next(row, no_faults_);
  as_utf8(row);
  header_ = header_of(row, no_faults_);
}

// Null also comes from take_row for a faulty row, so it means the end only in a file whose survey
// found no faults.
const Module* ScheduleRows::next(CsvRow& row) {
  if (!reader_.next(row, no_faults_)) return nullptr;
  const Module* module = take_row(header_, row, no_faults_);
  as_utf8(row);
  return module;
}

void ScheduleRows::as_utf8(CsvRow& row) const {
  if (!windows_1252_) return;
  for (std::string& field : row.fields) field = io_.utf8_of_windows_1252(field);
}

}  // namespace program
