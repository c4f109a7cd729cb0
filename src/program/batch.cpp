#include "program/batch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "console/console.h"
#include "console/report.h"
#include "design_basis/checks.h"
#include "design_basis/materials.h"
#include "files/replacing_file.h"
#include "module_services/dialogue.h"
#include "program/csv_file.h"
#include "program/menu.h"
#include "program/design_pages.h"
#include "program/modules.h"
#include "program/questions.h"
#include "program/questions.h"

namespace program {
namespace {

using console::Marker;
using num::Real;
using services::Entry;

constexpr int kCannotStartStatus = 2;
constexpr int kWriteFailureStatus = 3;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// ---------------------------------------------------------------- answers

// The columns of the header, by name.
using Columns = std::map<std::string, std::size_t, std::less<>>;

// An entry the dialogue would not take, or one the file does not have.
struct Refused {
  std::string column;
  std::string reason;
};

// A field typed at a prompt and ended with Enter, read by the console's own
// line editor and item splitting: the answer the dialogue would take.
class Typing : public console::Display {
 public:
  // The answer line as the line editor leaves it.
  std::string read(std::string_view field, const BatchDevices& io) {
    // Printable ASCII characters, no more than an answer holds, are each
    // their own key and edit nothing: the answer is the field as it stands.
    if (field.size() <= console::kAnswerLimit &&
        std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      return std::string(field);
    }
    const std::string keys = io.keys_typed_by(field);
    keys_ = keys;
    at_ = 0;
    console_.locate(1, 1);
    return console_.input_answer(console::Marker::none);
  }

  std::optional<console::Key> next_key(const console::Screen&, bool) override {
    if (at_ < keys_.size()) return console::Key{static_cast<std::uint8_t>(keys_[at_++]), 0};
    return console::Key{console::kEnter, 0};
  }

 private:
  std::string_view keys_;
  std::size_t at_ = 0;
  console::Console console_{*this};
};

std::string choices_text(std::span<const std::string_view> choices) {
  std::string out = "deve ser ";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " ou " : ", ";
    out += choices[i];
  }
  return out;
}

// The field of a column, none where the element has no such column.
using Fields = std::function<std::optional<std::string>(std::string_view column)>;

// The answer source of one element: each answer is its column's field,
// typed at its prompt, and refused as the dialogue refuses it. Nothing is
// shown. In a file of decimal commas a number's comma is its decimal point,
// and is typed as one.
class FieldDialogue : public services::Dialogue {
 public:
  FieldDialogue(Fields fields, const BatchDevices& io, Typing& typing, bool decimal_comma)
      : Dialogue(nullptr), fields_(std::move(fields)), io_(io), typing_(typing), decimal_comma_(decimal_comma) {}

  std::string text(const char* column, std::string_view, Marker) override { return read_text(column); }

  Real number(const char* column, std::string_view, Marker, Entry entry) override {
    const console::NumberAnswer answer = read_number(column);
    if (const char* refusal = services::refusal_of(answer, entry)) throw Refused{column, refusal};
    return answer.numbers[0];
  }

  // Both are read, then checked in turn.
  void two_numbers(const char* first_column, const char* second_column, const std::vector<console::Printed>&,
                   Marker, Entry entry, Real& first, Real& second) override {
    const console::NumberAnswer first_answer = read_number(first_column);
    const console::NumberAnswer second_answer = read_number(second_column);
    first = first_answer.numbers[0];
    second = second_answer.numbers[0];
    if (const char* refusal = services::refusal_of(first_answer, entry)) throw Refused{first_column, refusal};
    if (const char* refusal = services::refusal_of(second_answer, entry)) throw Refused{second_column, refusal};
  }

  std::size_t choice(const char* column, std::string_view, std::span<const std::string_view> offered,
                     services::AfterChoice) override {
    const std::string answer = read_text(column);
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (answer == offered[i]) return i;
    }
    throw Refused{column, choices_text(offered)};
  }

  design_basis::Materials materials(design_basis::MaterialRules rules) override {
    design_basis::Materials m;
    const console::NumberAnswer fck = read_number("fck");
    const console::NumberAnswer steel_class = read_number("aco");
    m.fck = fck.numbers[0];
    m.steel_class = steel_class.numbers[0];
    m.steel_type = read_text("tipo");
    if (const char* refusal = services::refusal_of(fck, Entry::positive)) throw Refused{"fck", refusal};
    if (const char* refusal = services::refusal_of(steel_class, Entry::positive)) throw Refused{"aco", refusal};
    switch (design_basis::take_materials(m, rules)) {
      case design_basis::MaterialEntry::taken:
        break;
      case design_basis::MaterialEntry::fck_refused:
        throw Refused{"fck", services::kNotPositive};
      case design_basis::MaterialEntry::steel_class_refused:
        throw Refused{"aco", services::kNotPositive};
      case design_basis::MaterialEntry::type_refused:
        constexpr std::string_view kTypes[] = {"a", "b"};
        throw Refused{"tipo", choices_text(kTypes)};
    }
    return m;
  }

  // A text answer (the name) read as the dialogue reads it, wherever the
  // dialogue asks for it; empty where the element has no such column.
  std::string text_of(const char* column) {
    if (!fields_(column)) return {};
    return read_text(column);
  }

 private:
  std::string typed(const char* column, bool number) {
    auto value = fields_(column);
    if (!value) throw Refused{column, "coluna ausente"};
    if (decimal_comma_ && number) std::replace(value->begin(), value->end(), ',', '.');
    return typing_.read(*value, io_);
  }
  std::string read_text(const char* column) {
    return console::split_items(typed(column, false), {console::ItemKind::text})[0].text;
  }
  console::NumberAnswer read_number(const char* column) { return console::read_numbers(typed(column, true), 1); }

  Fields fields_;
  const BatchDevices& io_;
  Typing& typing_;
  bool decimal_comma_;
};

// ---------------------------------------------------------------- designs

struct RowDesign {
  const char* estado;
  std::string mensagem;  // console characters
  // The values of the report's quantities, then the bar choices of the
  // sketch, as printed (console characters).
  std::vector<std::string> values;
  std::string sketch_png;  // when asked for
  design_basis::Checks checks = {};
  // For the memo's page, where one is asked for: the report as its screen
  // prints it and the sketch screen. Held apart: a screen is large, and a
  // row made, moved and dropped for every line of the file keeps none.
  std::unique_ptr<console::Screen> report = {}, sketch = {};
};

// A console that shows nothing and is never asked for a key.
class NoDisplay : public console::Display {
 public:
  std::optional<console::Key> next_key(const console::Screen&, bool) override { return console::Key{' ', 0}; }
};

// A message as its module prints it, without its trailing blanks.
std::string message_text(const std::vector<console::Printed>& message) {
  std::string text = console::text_of(message);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What a row's design is asked to keep besides its values.
struct Keep {
  bool sketch_file = false;  // --sketches
  bool page = false;         // --memorial
};

// A row through its module; a refusal, a module's message and the fault stop
// end it, never the batch. With a sketch console, a designed element's
// sketch is drawn on it.
RowDesign design_on(const Module& module, FieldDialogue& answers, const BatchDevices& io, console::Console* sketch,
                    Keep keep) {
  try {
    Element element = module.design->element(answers, sketch);
    if (!element.designed) return {"mensagem", message_text(element.message), {}, {}};
    std::vector<std::string> values = console::values_of(element.report);
    for (std::string& value : console::values_of(element.bars)) values.push_back(std::move(value));
    RowDesign design{"ok", "", std::move(values), keep.sketch_file ? io.sketch_png(sketch->screen()) : "",
                     std::move(element.checks)};
    if (keep.page) {
      design.report = std::make_unique<console::Screen>(report_screen(element.report));
      design.sketch = std::make_unique<console::Screen>(sketch->screen());
    }
    return design;
  } catch (const Refused& refused) {
    return {"recusado", refused.column + ": " + refused.reason, {}, {}};
  } catch (const num::ArithmeticFault& fault) {
    return {"erro", console::text_of(fault_line(fault.code, module.code)), {}, {}};
  }
}

// The same, with its sketch drawn on a console of its own where a sketch
// file or a page asks for it.
RowDesign design_row(const Module& module, FieldDialogue& answers, const BatchDevices& io, Keep keep) {
  if (!keep.sketch_file && !keep.page) return design_on(module, answers, io, nullptr, keep);
  NoDisplay display;
  console::Console sketch(display);
  return design_on(module, answers, io, &sketch, keep);
}

std::string column_name(const console::Quantity& q) { return q.unit.empty() ? q.name : q.name + " [" + q.unit + "]"; }

// The columns of a module's quantities, named as those of its example
// element: the report's, then the bar choices of its sketch.
std::vector<std::string> quantity_columns(const Module& module, const BatchDevices& io, Typing& typing) {
  const auto example = module.design->example;
  FieldDialogue answers(
      [example](std::string_view column) -> std::optional<std::string> {
        for (const services::Answer& answer : example) {
          if (column == answer.column) return std::string(answer.text);
        }
        return std::nullopt;
      },
      io, typing, false);
  const Element element = module.design->element(answers, nullptr);
  std::vector<std::string> names;
  for (const console::Report* report : {&element.report, &element.bars}) {
    for (const console::Quantity& q : console::quantities_of(*report)) names.push_back(column_name(q));
  }
  return names;
}

// ---------------------------------------------------------------- the file

// The header: its columns by name (blanks around a name aside), the column
// of the item, and the columns no module reads, which the tables carry.
struct Header {
  std::size_t fields = 0;
  Columns columns;
  std::optional<std::size_t> item;
  std::vector<std::size_t> carried;
};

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
    const std::string name = trimmed(row.fields[i]);
    if (name.empty()) continue;
    if (!header.columns.emplace(name, i).second) {
      faults.push_back({row.line, "coluna repetida: " + name});
      continue;
    }
    if (name == "item") {
      header.item = i;
    } else if (columns_read().count(name) == 0) {
      header.carried.push_back(i);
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
  while (row.fields.size() > header.fields && trimmed(row.fields.back()).empty()) row.fields.pop_back();
  if (row.fields.size() > header.fields) {
    faults.push_back({row.line, "a linha tem " + std::to_string(row.fields.size()) + " campos e o cabecalho " +
                                    std::to_string(header.fields)});
    return nullptr;
  }
  row.fields.resize(header.fields);
  if (!header.item) return nullptr;
  const std::string& item = row.fields[*header.item];
  const Module* module = module_named(item);
  if (module != nullptr && module->design == nullptr && module->message == nullptr) module = nullptr;
  if (module == nullptr) faults.push_back({row.line, "item desconhecido: \"" + trimmed(item) + "\""});
  return module;
}

// What the first reading of the file finds: its dialect, its encoding and
// the faults that make it malformed.
struct Survey {
  Dialect dialect;
  bool windows_1252 = false;
  std::vector<CsvFault> faults;
  int read_error = 0;
};

Survey survey_of(std::FILE* in) {
  CsvReader reader(in);
  Survey survey;
  survey.dialect = reader.dialect();
  CsvRow row;
  if (reader.next(row, survey.faults)) {
    const Header header = header_of(row, survey.faults);
    while (reader.next(row, survey.faults)) take_row(header, row, survey.faults);
  } else if (survey.faults.empty()) {
    survey.faults.push_back({1, "arquivo sem cabecalho"});
  }
  survey.windows_1252 = !reader.valid_utf8();
  survey.read_error = reader.read_error();
  std::stable_sort(survey.faults.begin(), survey.faults.end(),
                   [](const CsvFault& x, const CsvFault& y) { return x.line < y.line; });
  return survey;
}

// ---------------------------------------------------------------- the tables

// A name as safe in a file name: ASCII letters, digits, '-', '_' and '.'
// kept (a '.' not first), every other character '_', at most 100 of them.
std::string file_name_of(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 100)) {
    const auto code = static_cast<unsigned char>(c);
    const bool kept = code < 0x80 && (std::isalnum(code) || c == '-' || c == '_' || (c == '.' && !out.empty()));
    out += kept ? c : '_';
  }
  return out.empty() ? "sem-nome" : out;
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What a run writes: the summary, each module's table from its first row
// on, and the sketches; the first failure ends it. The tables replace those
// of an earlier run once the batch has written them whole; a sketch file
// replaces its namesake at once.
class Tables {
 public:
  Tables(std::filesystem::path directory, Dialect dialect, const std::optional<std::string>& sketches)
      : directory_(std::move(directory)), dialect_(dialect), sketches_(sketches) {}

  bool write_summary(const std::vector<std::string>& fields) {
    if (!summary_.is_open() && !open(summary_, kSummaryFile)) return false;
    return write(summary_, fields);
  }
  // A row of a module's table; the header first, for its first row.
  bool write_row(const Module& module, const std::vector<std::string>& header, const std::vector<std::string>& fields) {
    files::ReplacingFile& table = tables_[&module];
    if (!table.is_open() && (!open(table, std::string(module.code) + ".csv") || !write(table, header))) return false;
    return write(table, fields);
  }
  bool written(const Module& module) const { return tables_.count(&module) != 0; }

  // A sketch file, named by the module and the element, numbered from "-2"
  // on where the name (letter case aside) was taken.
  bool write_sketch(const Module& module, const std::string& name, const std::string& png) {
    const std::string stem = std::string(module.code) + "-" + file_name_of(name);
    std::string file = stem + ".png";
    for (int n = 2; sketch_names_.count(lower_case(file)) != 0; ++n) file = stem + "-" + std::to_string(n) + ".png";
    sketch_names_.insert(lower_case(file));
    const std::filesystem::path path = std::filesystem::path(*sketches_) / file;
    return check(path, files::replace_file(path, png));
  }

  // Closes every table, and removes those of the modules this run has no
  // rows for, left from an earlier run.
  bool finish() {
    if (!check(summary_.path(), summary_.commit())) return false;
    for (auto& [module, table] : tables_) {
      if (!check(table.path(), table.commit())) return false;
    }
    for (const Module& module : modules()) {
      if (module.design == nullptr || written(module)) continue;
      const std::filesystem::path path = directory_ / (std::string(module.code) + ".csv");
      std::error_code error;
      if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) continue;
      if (!std::filesystem::remove(path, error)) {
        failure_ = "nao foi possivel remover " + path.string() + " (" + error.message() + ")";
        return false;
      }
    }
    return true;
  }

  const std::string& failure() const { return failure_; }

 private:
  bool open(files::ReplacingFile& file, const std::string& name) {
    const std::filesystem::path path = directory_ / name;
    if (!check(path, file.open(path))) return false;
    return !dialect_.decimal_comma || check(path, file.write(kByteOrderMark));
  }
  bool write(files::ReplacingFile& file, const std::vector<std::string>& fields) {
    line_.clear();
    append_row(line_, fields, dialect_.separator);
    return check(file.path(), file.write(line_));
  }
  bool check(const std::filesystem::path& path, std::error_code failure) {
    if (failure && failure_.empty()) {
      failure_ = "nao foi possivel gravar " + path.string() + " (" + failure.message() + ")";
    }
    return !failure;
  }

  std::filesystem::path directory_;
  Dialect dialect_;
  std::optional<std::string> sketches_;
  files::ReplacingFile summary_;
  std::map<const Module*, files::ReplacingFile> tables_;
  std::unordered_set<std::string> sketch_names_;  // in lower case, as a file system may compare them
  std::string line_;
  std::string failure_;
};

// The failing checks as a table of the dialect names them: their values
// written as the dialect writes values.
std::string warnings_in(Dialect dialect, design_basis::Checks checks) {
  for (design_basis::Check& check : checks) {
    check.value = value_in(dialect, std::move(check.value));
    check.reference = value_in(dialect, std::move(check.reference));
  }
  return design_basis::warnings(checks);
}

// A row's page of the memo: its answers as the row gives them (the columns
// its module's dialogue asks for), and its design or how it ended.
console::DesignPage page_of(const Module& module, const Header& header, const CsvRow& row, const std::string& name,
                   const RowDesign& design, const BatchDevices& io) {
  console::DesignPage page;
  page.code = module.code;
  page.title = title_of(module);
  page.element = name;
  if (module.design != nullptr) {
    for (const Question& question : questions_of(module)) {
      for (const std::string& column : question.columns) {
        const auto found = header.columns.find(column);
        if (found != header.columns.end()) page.answers.emplace_back(column, io.keys_typed_by(row.fields[found->second]));
      }
    }
  }
  if (design.estado == std::string_view("ok")) {
    page.report = *design.report;
    page.sketch = *design.sketch;
    page.checks = page_checks(design.checks);
  } else {
    page.estado = design.estado;
    page.mensagem = design.mensagem;
  }
  return page;
}

// The second reading of the file: each row designed and written as it is
// read. The file is known to be sound.
std::string design_rows(std::FILE* in, const Survey& survey, const std::string& directory,
                        const std::optional<std::string>& sketches, const BatchDevices& io, const DesignPages* pages) {
  const Dialect dialect = survey.dialect;
  const auto as_utf8 = [&](std::string& field) {
    if (survey.windows_1252) field = io.utf8_of_windows_1252(field);
  };
  CsvReader reader(in);
  reader.use(dialect);
  std::vector<CsvFault> no_faults;
  CsvRow row;
  reader.next(row, no_faults);
  for (std::string& field : row.fields) as_utf8(field);
  const Header header = header_of(row, no_faults);
  std::vector<std::string> carried_names;
  for (std::size_t column : header.carried) carried_names.push_back(trimmed(row.fields[column]));

  Tables tables(directory, dialect, sketches);
  std::vector<std::string> summary = {"linha", "item", "nome", "estado", "mensagem", "verificacao", "avisos"};
  summary.insert(summary.end(), carried_names.begin(), carried_names.end());
  if (!tables.write_summary(summary)) return tables.failure();

  Typing typing;
  std::map<const Module*, std::vector<std::string>> table_headers;
  std::vector<std::string> fields;
  while (reader.next(row, no_faults)) {
    const Module& module = *take_row(header, row, no_faults);
    for (std::string& field : row.fields) as_utf8(field);
    FieldDialogue answers(
        [&](std::string_view column) -> std::optional<std::string> {
          const auto found = header.columns.find(column);
          if (found == header.columns.end()) return std::nullopt;
          return row.fields[found->second];
        },
        io, typing, dialect.decimal_comma);
    const std::string name = answers.text_of("nome");
    RowDesign design{"mensagem", module.message == nullptr ? "" : trimmed(module.message), {}, {}};
    if (module.design != nullptr) design = design_row(module, answers, io, {sketches.has_value(), pages != nullptr});
    if (pages != nullptr) (*pages)(page_of(module, header, row, name, design, io));
    const bool designed = design.estado == std::string_view("ok");
    fields = {io.utf8_of(name), design.estado, io.utf8_of(design.mensagem),
              designed ? (design_basis::any_failed(design.checks) ? "nao atendida" : "ok") : "",
              designed ? warnings_in(dialect, design.checks) : ""};
    for (std::size_t column : header.carried) fields.push_back(row.fields[column]);

    summary = {std::to_string(row.line), module.code};
    summary.insert(summary.end(), fields.begin(), fields.end());
    if (!tables.write_summary(summary)) return tables.failure();
    if (module.design == nullptr) continue;

    std::vector<std::string>& table_header = table_headers[&module];
    if (table_header.empty()) {
      table_header = {"nome", "estado", "mensagem", "verificacao", "avisos"};
      table_header.insert(table_header.end(), carried_names.begin(), carried_names.end());
      for (std::string& column : quantity_columns(module, io, typing)) table_header.push_back(std::move(column));
    }
    for (const std::string& value : design.values) fields.push_back(value_in(dialect, io.utf8_of(value)));
    fields.resize(table_header.size());
    if (!tables.write_row(module, table_header, fields)) return tables.failure();
    if (!design.sketch_png.empty() && !tables.write_sketch(module, name, design.sketch_png)) return tables.failure();
  }
  if (reader.read_error() != 0) {
    return "nao foi possivel ler o arquivo (" + std::string(std::strerror(reader.read_error())) + ")";
  }
  return tables.finish() ? "" : tables.failure();
}

// Makes the directory where it does not exist; the reason it cannot be used,
// or empty.
std::string made_directory(const std::string& directory) {
  if (directory.empty()) return "o nome do diretorio esta vazio";
  std::error_code error;
  if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error)) {
    return "nao e um diretorio";
  }
  std::filesystem::create_directories(directory, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(directory, error)) return "nao e um diretorio";
  return {};
}

// The file to read twice: the named one, or standard input kept in a
// temporary file as it is read; none, with the reason, when it cannot be
// read.
std::FILE* opened_input(const std::string& file, std::string& why) {
  if (file != "-") {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) why = std::strerror(errno);
    return in;
  }
  std::FILE* kept = std::tmpfile();
  if (kept == nullptr) {
    why = std::strerror(errno);
    return nullptr;
  }
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    if (std::fwrite(buffer, 1, n, kept) != n) break;
  }
  if (std::ferror(stdin) || std::ferror(kept)) {
    why = std::strerror(errno);
    std::fclose(kept);
    return nullptr;
  }
  std::rewind(kept);
  return kept;
}

}  // namespace

int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& io, const DesignPages* pages) {
  const std::string shown = file == "-" ? "entrada padrao" : file;
  std::string why;
  std::FILE* in = opened_input(file, why);
  if (in == nullptr) {
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), why.c_str());
    return kCannotStartStatus;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closing(in, std::fclose);
  const Survey survey = survey_of(in);
  if (survey.read_error != 0) {
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), std::strerror(survey.read_error));
    return kCannotStartStatus;
  }
  if (survey.windows_1252) std::fprintf(stderr, "fundacoes: %s: arquivo lido como Windows-1252\n", shown.c_str());
  if (!survey.faults.empty()) {
    for (const CsvFault& fault : survey.faults) {
      const std::string message = survey.windows_1252 ? io.utf8_of_windows_1252(fault.message) : fault.message;
      std::fprintf(stderr, "fundacoes: %s:%d: %s\n", shown.c_str(), fault.line, message.c_str());
    }
    return kCannotStartStatus;
  }
  for (const std::optional<std::string>& where : {std::optional<std::string>(directory), sketches}) {
    if (!where) continue;
    const std::string failure = made_directory(*where);
    if (!failure.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio %s nao pode ser criado (%s)\n", where->c_str(), failure.c_str());
      return kCannotStartStatus;
    }
  }
  std::rewind(in);
  const std::string failure = design_rows(in, survey, directory, sketches, io, pages);
  if (!failure.empty()) {
    std::fprintf(stderr, "fundacoes: %s\n", failure.c_str());
    return kWriteFailureStatus;
  }
  return 0;
}

}  // namespace program
