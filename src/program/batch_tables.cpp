/*
 * Writes what a batch leaves behind: a summary line per row, a line in the table of the row's
 * module, and a sketch file where the design has one. The calls run start, write for each row,
 * then finish, which commits the summary and the module tables; sketches are written at once.
 * fields_ and line_ are buffers reused from row to row, and the summary's fields are cut and
 * extended into the module's line, so the two layouts must change together. Failed file writes go
 * through check, which keeps the first failure's text.
 */
#include "program/batch_tables.h"

#include <cctype>
#include <string_view>
#include <system_error>

#include "console/checks.h"
#include "files/file_errors.h"

namespace program {
namespace {

// A name as safe in a file name: ASCII letters, digits, '-', '_' and '.'
// kept (a '.' not first), every other character '_', at most 100 of them.
std::string file_name_of(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 100)) {
    const auto code = static_cast<unsigned char>(c);
    // "P-1/a b" becomes "P-1_a_b" and ".x" becomes "_x". The test against 0x80 comes first so that
    // no locale can let a byte outside ASCII through as a letter.
    const bool kept = code < 0x80 && (std::isalnum(code) || c == '-' || c == '_' || (c == '.' && !out.empty()));
    out += kept ? c : '_';
  }
  return out.empty() ? "sem-nome" : out;
}

std::string lower_case(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The failing checks as a table of the dialect names them: their values
// written as the dialect writes values (in the console's characters, as a
// bar choice prints its diameter sign).
std::string warnings_in(Dialect dialect, console::Checks checks) {
  // The checks came by value, so the design keeps its own with decimal points for the calls that
  // still read them.
  for (console::Check& check : checks) {
    check.value = value_in(dialect, std::move(check.value));
    check.reference = value_in(dialect, std::move(check.reference));
  }
  return console::warnings(checks);
}

}  // namespace

// The header and the devices are kept by reference and must outlive this object.
BatchTables::BatchTables(std::filesystem::path directory, const Header& header, Dialect dialect,
                         const std::optional<std::string>& sketches, const BatchDevices& io)
    : directory_(std::move(directory)), header_(header), dialect_(dialect), sketches_(sketches), io_(io) {}

bool BatchTables::start() {
  // The order is a contract with write, which fills the same places by position, sets 7 and 8 by
  // index, and removes the first two for the module's table.
  fields_ = {"linha", "item", "nome", "estado", "mensagem", "verificacao", "avisos", "utilizacao",
             "verificacao_governante"};
  fields_.insert(fields_.end(), header_.carried_names.begin(), header_.carried_names.end());
  return open(summary_, kSummaryFile) && write_fields(summary_, fields_);
}

bool BatchTables::write(const Module& module, const CsvRow& row, const console::TypedText& name,
                        const RowDesign& design) {
  const bool designed = design.designed();
  fields_ = {std::to_string(row.line), module.code, io_.utf8_of(name.codes, name.typed), design.estado,
             io_.utf8_of(design.mensagem, {}),
             designed ? (console::any_failed(design.checks) ? "nao atendida" : "ok") : "",
             designed ? io_.utf8_of(warnings_in(dialect_, design.checks), {}) : "", "", ""};
  // The governing check: the largest utilisation, in whole per cent as the
  // memo shows it, and its label.
  if (const console::Check* governing = designed ? console::governing_check(design.checks) : nullptr) {
    // Places 7 and 8 are utilizacao and verificacao_governante; both stay empty when the row is
    // not designed or no check governs.
    fields_[7] = value_in(dialect_, console::utilisation_percent(*governing));
    fields_[8] = io_.utf8_of(governing->label, {});
  }
  // Carried columns are copied as the file had them. They are indexed without a bounds test, so
  // the row must reach here as wide as the header.
  for (std::size_t column : header_.carried) fields_.push_back(row.fields[column]);
  if (!write_fields(summary_, fields_)) return false;
  // A module without a design function has only its summary line.
  if (module.design == nullptr) return true;

  // The module's table leaves out the summary's line and item.
  fields_.erase(fields_.begin(), fields_.begin() + 2);
  // Makes a closed entry at the module's first row. The key is the module's address, which finish
  // compares with the entries of modules(), so module must be one of those objects and not a copy.
  Table& table = tables_[&module];
  if (!table.file.is_open()) {
    table.columns = {"nome", "estado", "mensagem", "verificacao", "avisos", "utilizacao", "verificacao_governante"};
    table.columns.insert(table.columns.end(), header_.carried_names.begin(), header_.carried_names.end());
    for (std::string& column : quantity_columns(module, io_)) table.columns.push_back(std::move(column));
    if (!open(table.file, std::string(module.code) + ".csv") || !write_fields(table.file, table.columns)) return false;
  }
  for (const std::string& value : design.values) fields_.push_back(value_in(dialect_, io_.utf8_of(value, {})));
  // Pads a row that has no values to the width of the header: with 9 leading columns and 5
  // quantities, a refused row gets 5 empty fields.
  fields_.resize(table.columns.size());
  if (!write_fields(table.file, fields_)) return false;
  return design.sketch_png.empty() || write_sketch(module, name, design.sketch_png);
}

bool BatchTables::finish() {
  // Tables are committed one by one, the summary first, so a failure midway leaves those already
  // committed in place.
  if (!check(summary_.path(), summary_.commit())) return false;
  for (auto& [module, table] : tables_) {
    if (!check(table.file.path(), table.file.commit())) return false;
  }
  for (const Module& module : modules()) {
    // Modules that never have a table are passed over, so a file that happens to bear such a code
    // is not removed.
    if (module.design == nullptr || tables_.count(&module) != 0) continue;
    const std::filesystem::path path = directory_ / (std::string(module.code) + ".csv");
    std::error_code error;
    // A path that cannot be examined counts as absent, and a directory under the table's name is
    // left alone.
    if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) continue;
    if (!std::filesystem::remove(path, error)) {
      failure_ = "nao foi possivel remover " + path.string() + " (" + files::reason_of(error, path) + ")";
      return false;
    }
  }
  return true;
}

// Named by the module and the element, its letters without their accents,
// numbered from "-2" on where the name (letter case aside) was taken.
bool BatchTables::write_sketch(const Module& module, const console::TypedText& name, const std::string& png) {
  const std::string stem = std::string(module.code) + "-" + file_name_of(io_.unaccented_of(name.codes, name.typed));
  std::string file = stem + ".png";
  // After "P1", an element "p1" is written as "p1-2" behind the module's code. Numbered names are
  // looked up too, so they cannot overwrite an element really called "p1-2".
  for (int n = 2; sketch_names_.count(lower_case(file)) != 0; ++n) file = stem + "-" + std::to_string(n) + ".png";
  sketch_names_.insert(lower_case(file));
  // Needs the sketch directory to be given; write comes here only for a design that holds an
  // image.
  const std::filesystem::path path = std::filesystem::path(*sketches_) / file;
  return check(path, files::replace_file(path, png));
}

bool BatchTables::open(files::ReplacingFile& file, const std::string& name) {
  const std::filesystem::path path = directory_ / name;
  if (!check(path, file.open(path))) return false;
  // The mark goes in before the header row, and only for the decimal comma dialect.
  return !dialect_.decimal_comma || check(path, file.write(kByteOrderMark));
}

bool BatchTables::write_fields(files::ReplacingFile& file, const std::vector<std::string>& fields) {
  line_.clear();
  append_row(line_, fields, dialect_.separator);
  return check(file.path(), file.write(line_));
}

bool BatchTables::check(const std::filesystem::path& path, std::error_code failure) {
  // Later failures do not replace the first, which is the one that ended the run.
  if (failure && failure_.empty()) failure_ = "nao foi possivel gravar " + path.string() + " (" + files::reason_of(failure, path) + ")";
  return !failure;
}

}  // namespace program
