#include "program/batch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <system_error>

#include "console/console.h"
#include "console/report.h"
#include "design_basis/checks.h"
#include "design_basis/materials.h"
#include "module_services/dialogue.h"
#include "program/menu.h"
#include "program/modules.h"

namespace program {
namespace {

using console::Marker;
using num::Real;
using services::Entry;

constexpr int kCannotStartStatus = 2;
constexpr int kWriteFailureStatus = 3;

// ---------------------------------------------------------------- the file

struct CsvRow {
  int line;  // where the row starts
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  std::vector<BatchFault> faults;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool is_blank_row(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    if (!trimmed(field).empty()) return false;
  }
  return true;
}

// Fields separated by commas, rows by LF, CR LF or CR; a field in double
// quotes may hold commas, line breaks and doubled quotes. Rows holding
// nothing but blanks are left out.
CsvTable read_csv(std::string_view text) {
  CsvTable table;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  std::size_t at = 0;
  int line = 1;
  const auto at_row_end = [&] { return at == text.size() || text[at] == '\n' || text[at] == '\r'; };
  const auto pass_row_end = [&] {
    if (at == text.size()) return;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    ++at;
    ++line;
  };
  while (at < text.size()) {
    CsvRow row{line, {}};
    for (;;) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        const int opened_at = line;
        ++at;
        bool closed = false;
        while (at < text.size()) {
          const char c = text[at++];
          if (c == '"') {
            if (at < text.size() && text[at] == '"') {
              field += '"';
              ++at;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n' || (c == '\r' && !(at < text.size() && text[at] == '\n'))) ++line;
          field += c;
        }
        if (!closed) {
          table.faults.push_back({opened_at, "aspas sem fechamento"});
          return table;
        }
        if (!(at_row_end() || text[at] == ',')) {
          table.faults.push_back({line, "texto depois das aspas que fecham um campo"});
          while (!(at_row_end() || text[at] == ',')) ++at;
        }
      } else {
        while (!(at_row_end() || text[at] == ',')) field += text[at++];
      }
      row.fields.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      pass_row_end();
      break;
    }
    if (!is_blank_row(row)) table.rows.push_back(std::move(row));
  }
  return table;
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
  std::string read(std::string_view keys) {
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
// shown.
class FieldDialogue : public services::Dialogue {
 public:
  FieldDialogue(Fields fields, const BatchDevices& io, Typing& typing)
      : Dialogue(nullptr), fields_(std::move(fields)), io_(io), typing_(typing) {}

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
  std::string typed(const char* column) {
    const auto value = fields_(column);
    if (!value) throw Refused{column, "coluna ausente"};
    return typing_.read(io_.keys_typed_by(*value));
  }
  std::string read_text(const char* column) {
    return console::split_items(typed(column), {console::ItemKind::text})[0].text;
  }
  console::NumberAnswer read_number(const char* column) { return console::read_numbers(typed(column), 1); }

  Fields fields_;
  const BatchDevices& io_;
  Typing& typing_;
};

// ---------------------------------------------------------------- designs

struct RowDesign {
  const char* estado;
  std::string mensagem;  // console characters
  std::vector<console::Quantity> quantities;
  std::string sketch_png;  // when asked for
  design_basis::Checks checks = {};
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

// A row through its module; a refusal, a module's message and the fault stop
// end it, never the batch. With sketches, a designed element's sketch is
// drawn on a console of its own.
RowDesign design_row(const Module& module, FieldDialogue& answers, const BatchDevices& io, bool with_sketch) {
  NoDisplay display;
  console::Console sketch(display);
  try {
    Element element = module.design->element(answers, with_sketch ? &sketch : nullptr);
    if (!element.designed) return {"mensagem", message_text(element.message), {}, {}};
    return {"ok", "", console::quantities_of(element.report), with_sketch ? io.sketch_png(sketch.screen()) : "",
            std::move(element.checks)};
  } catch (const Refused& refused) {
    return {"recusado", refused.column + ": " + refused.reason, {}, {}};
  } catch (const num::ArithmeticFault& fault) {
    return {"erro", console::text_of(fault_line(fault.code, module.code)), {}, {}};
  }
}

// The quantities of a module's report, named as its table's columns: those
// of its example element.
std::vector<console::Quantity> quantities_of(const Module& module, const BatchDevices& io, Typing& typing) {
  const auto example = module.design->example;
  FieldDialogue answers(
      [example](std::string_view column) -> std::optional<std::string> {
        for (const services::Answer& answer : example) {
          if (column == answer.column) return std::string(answer.text);
        }
        return std::nullopt;
      },
      io, typing);
  return design_row(module, answers, io, false).quantities;
}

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

// ---------------------------------------------------------------- the tables

void append_field(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_row(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    append_field(out, fields[i]);
  }
  out += '\n';
}

std::string column_name(const console::Quantity& q) { return q.unit.empty() ? q.name : q.name + " [" + q.unit + "]"; }

}  // namespace

BatchResult design_batch(std::string_view csv, const BatchDevices& io, bool with_sketches) {
  BatchResult result;
  CsvTable table = read_csv(csv);
  result.faults = std::move(table.faults);
  if (table.rows.empty()) {
    if (result.faults.empty()) result.faults.push_back({1, "arquivo sem cabecalho"});
    return result;
  }

  const CsvRow& header = table.rows.front();
  Columns columns;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = trimmed(header.fields[i]);
    if (name.empty()) continue;
    if (!columns.emplace(name, i).second) result.faults.push_back({header.line, "coluna repetida: " + name});
  }
  const auto item_column = columns.find("item");
  if (item_column == columns.end()) result.faults.push_back({header.line, "o cabecalho nao tem a coluna item"});

  std::vector<const Module*> row_modules;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (row.fields.size() != header.fields.size()) {
      result.faults.push_back({row.line, "a linha tem " + std::to_string(row.fields.size()) + " campos e o cabecalho " +
                                             std::to_string(header.fields.size())});
      row_modules.push_back(nullptr);
      continue;
    }
    if (item_column == columns.end()) continue;
    const std::string& item = row.fields[item_column->second];
    const Module* module = module_named(item);
    if (module != nullptr && module->design == nullptr) module = nullptr;
    if (module == nullptr) result.faults.push_back({row.line, "item desconhecido: \"" + trimmed(item) + "\""});
    row_modules.push_back(module);
  }
  if (!result.faults.empty()) {
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const BatchFault& x, const BatchFault& y) { return x.line < y.line; });
    return result;
  }

  // The rows, module by module in input order.
  struct Table {
    std::string text;
    std::size_t quantities = 0;
  };
  Typing typing;
  std::vector<std::string> sketch_names;  // in lower case, as a file system may compare them
  std::map<const Module*, Table> tables;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    const Module& module = *row_modules[r - 1];
    FieldDialogue answers(
        [&columns, &row](std::string_view column) -> std::optional<std::string> {
          const auto found = columns.find(column);
          if (found == columns.end()) return std::nullopt;
          return row.fields[found->second];
        },
        io, typing);
    Table& out = tables[&module];
    if (out.text.empty()) {
      std::vector<std::string> names = {"nome", "estado", "mensagem", "verificacao", "avisos"};
      for (const console::Quantity& q : quantities_of(module, io, typing)) names.push_back(column_name(q));
      out.quantities = names.size() - 5;
      append_row(out.text, names);
    }
    const std::string name = answers.text_of("nome");
    RowDesign design = design_row(module, answers, io, with_sketches);
    std::vector<std::string> fields = {io.utf8_of(name), design.estado, io.utf8_of(design.mensagem)};
    // The checks of a designed row; the others have none to tell.
    if (design.estado == std::string_view("ok")) {
      fields.push_back(design_basis::any_failed(design.checks) ? "nao atendida" : "ok");
      fields.push_back(design_basis::warnings(design.checks));
    }
    fields.resize(5);
    for (const console::Quantity& q : design.quantities) fields.push_back(io.utf8_of(q.value));
    fields.resize(5 + out.quantities);
    append_row(out.text, fields);

    if (design.sketch_png.empty()) continue;
    const std::string stem = std::string(module.code) + "-" + file_name_of(name);
    std::string file = stem + ".png";
    for (int n = 2; std::find(sketch_names.begin(), sketch_names.end(), lower_case(file)) != sketch_names.end(); ++n) {
      file = stem + "-" + std::to_string(n) + ".png";
    }
    sketch_names.push_back(lower_case(file));
    result.sketches.push_back({std::move(file), std::move(design.sketch_png)});
  }
  for (const Module& module : modules()) {
    const auto found = tables.find(&module);
    if (found != tables.end()) {
      result.tables.push_back({std::string(module.code) + ".csv", std::move(found->second.text)});
    }
  }
  return result;
}

namespace {

// The whole of a file, or of standard input for "-"; empty with a reason
// when it cannot be read.
std::optional<std::string> contents_of(const std::string& file, std::string& why) {
  std::FILE* in = file == "-" ? stdin : std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(in) != 0;
  const int error = errno;
  if (in != stdin) std::fclose(in);
  if (failed) {
    why = std::strerror(error);
    return std::nullopt;
  }
  return text;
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

// Writes a whole file; the reason it could not, or empty.
std::string write_file(const std::filesystem::path& path, const std::string& text) {
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  if (out == nullptr) return std::strerror(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && !closed) error = errno;
  return written && closed ? "" : std::strerror(error);
}

}  // namespace

int run_batch(const std::string& file, const std::string& directory, const std::optional<std::string>& sketches,
              const BatchDevices& io) {
  const std::string shown = file == "-" ? "entrada padrao" : file;
  std::string why;
  const auto csv = contents_of(file, why);
  if (!csv) {
    std::fprintf(stderr, "fundacoes: nao foi possivel ler %s (%s)\n", shown.c_str(), why.c_str());
    return kCannotStartStatus;
  }
  const BatchResult result = design_batch(*csv, io, sketches.has_value());
  if (!result.faults.empty()) {
    for (const BatchFault& fault : result.faults) {
      std::fprintf(stderr, "fundacoes: %s:%d: %s\n", shown.c_str(), fault.line, fault.message.c_str());
    }
    return kCannotStartStatus;
  }
  std::vector<std::pair<std::string, const std::vector<BatchFile>*>> outputs = {{directory, &result.tables}};
  if (sketches) outputs.emplace_back(*sketches, &result.sketches);
  for (const auto& [where, files] : outputs) {
    const std::string failure = made_directory(where);
    if (!failure.empty()) {
      std::fprintf(stderr, "fundacoes: o diretorio %s nao pode ser criado (%s)\n", where.c_str(), failure.c_str());
      return kCannotStartStatus;
    }
  }
  for (const auto& [where, files] : outputs) {
    for (const BatchFile& output : *files) {
      const std::filesystem::path path = std::filesystem::path(where) / output.name;
      const std::string failure = write_file(path, output.text);
      if (!failure.empty()) {
        std::fprintf(stderr, "fundacoes: nao foi possivel gravar %s (%s)\n", path.string().c_str(), failure.c_str());
        return kWriteFailureStatus;
      }
    }
  }
  return 0;
}

}  // namespace program
