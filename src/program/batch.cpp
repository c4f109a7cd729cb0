#include "program/batch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <system_error>

#include "console/console.h"
#include "console/report.h"
#include "design_basis/materials.h"
#include "design_basis/pile_types.h"
#include "footings/tivmar.h"
#include "footings/tivnel.h"
#include "footings/tivos.h"
#include "pile_caps/kep2.h"
#include "pile_caps/kep3.h"
#include "pile_caps/kep3l.h"
#include "pile_caps/kep4.h"
#include "pile_caps/kep4l.h"
#include "program/menu.h"

namespace program {
namespace {

using console::Entry;
using num::Real;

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

// An entry the dialogue would not take, or one the file does not have.
struct Refused {
  std::string column;
  std::string reason;
};

// A field typed at a prompt and ended with Enter, read by the console's own
// line editor and item splitting: the answer the dialogue would take.
class Typing : public console::Display {
 public:
  console::Item read(std::string_view keys, console::ItemKind kind) {
    keys_ = keys;
    at_ = 0;
    console_.locate(1, 1);
    return console_.input_line(console::Marker::none, {kind})[0];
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

// The columns of the header, by name.
using Columns = std::map<std::string, std::size_t, std::less<>>;

std::string choices_text(const std::vector<std::string_view>& choices) {
  std::string out = "deve ser ";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " ou " : ", ";
    out += choices[i];
  }
  return out;
}

// One row's answers, each read when the module's dialogue would ask for it.
class Entries {
 public:
  Entries(const Columns& columns, const CsvRow& row, const BatchDevices& io, Typing& typing)
      : columns_(columns), row_(row), io_(io), typing_(typing) {}

  std::optional<std::string> field(std::string_view column) const {
    const auto found = columns_.find(column);
    if (found == columns_.end()) return std::nullopt;
    return row_.fields[found->second];
  }

  // A text answer (the name, a letter) as the dialogue's text item reads it.
  std::string text(const char* column) { return read(column, console::ItemKind::text).text; }

  // A number answer, refused as the dialogue refuses it.
  Real number(const char* column, Entry entry) {
    const Real value = read(column, console::ItemKind::number).number;
    if (!console::accepted(entry, value)) throw Refused{column, console::kNotPositive};
    return value;
  }

  // Two numbers of one answer: both are read, then checked in turn.
  void two_numbers(const char* first_column, const char* second_column, Entry entry, Real& first, Real& second) {
    first = read(first_column, console::ItemKind::number).number;
    second = read(second_column, console::ItemKind::number).number;
    if (!console::accepted(entry, first)) throw Refused{first_column, console::kNotPositive};
    if (!console::accepted(entry, second)) throw Refused{second_column, console::kNotPositive};
  }

  // The material dialogue's three answers, taken by its rules.
  design_basis::Materials materials(design_basis::MaterialRules rules) {
    design_basis::Materials m;
    m.fck = read("fck", console::ItemKind::number).number;
    m.steel_class = read("aco", console::ItemKind::number).number;
    m.steel_type = text("tipo");
    switch (design_basis::take_materials(m, rules)) {
      case design_basis::MaterialEntry::taken:
        break;
      case design_basis::MaterialEntry::fck_refused:
        throw Refused{"fck", console::kNotPositive};
      case design_basis::MaterialEntry::steel_class_refused:
        throw Refused{"aco", console::kNotPositive};
      case design_basis::MaterialEntry::type_refused:
        throw Refused{"tipo", choices_text({"a", "b"})};
    }
    return m;
  }

  const design_basis::PileType* pile(std::span<const design_basis::PileType* const> offered) {
    if (const auto* type = design_basis::pile_type_of(text("estaca"), offered)) return type;
    std::vector<std::string_view> letters;
    for (const auto* type : offered) letters.push_back(type->letter);
    throw Refused{"estaca", choices_text(letters)};
  }

  const footings::Soil* soil() {
    if (const auto* soil = footings::soil_of(text("solo"))) return soil;
    std::vector<std::string_view> choices;
    for (const auto& soil : footings::kSoils) choices.push_back(soil.choice);
    throw Refused{"solo", choices_text(choices)};
  }

 private:
  console::Item read(const char* column, console::ItemKind kind) {
    const auto value = field(column);
    if (!value) throw Refused{column, "coluna ausente"};
    return typing_.read(io_.keys_typed_by(*value), kind);
  }

  const Columns& columns_;
  const CsvRow& row_;
  const BatchDevices& io_;
  Typing& typing_;
};

// ---------------------------------------------------------------- designs

struct RowDesign {
  const char* estado;
  std::string mensagem;  // console characters
  std::vector<console::Quantity> quantities;
  std::string sketch_png;  // when asked for
};

// A console that shows nothing and is never asked for a key.
class NoDisplay : public console::Display {
 public:
  std::optional<console::Key> next_key(const console::Screen&, bool) override { return console::Key{' ', 0}; }
};

// A design's sketch, drawn as the module draws it on a console of its own,
// as a PNG file.
class Sketcher {
 public:
  explicit Sketcher(const BatchDevices& io) : io_(io) {}

  template <typename Draw>
  std::string png(const Draw& draw) {
    console::Console sketch_console(display_);
    struct Restore {
      console::Console* console;
      ~Restore() { console::set_console(console); }
    } restore{console::set_console(&sketch_console)};
    draw();
    return io_.sketch_png(sketch_console.screen());
  }

 private:
  const BatchDevices& io_;
  NoDisplay display_;
};

template <typename Draw>
std::string drawn(Sketcher* sketcher, const Draw& draw) {
  return sketcher != nullptr ? sketcher->png(draw) : std::string();
}

RowDesign reported(const console::Report& report, std::string sketch_png) {
  return {"ok", "", console::quantities_of(report), std::move(sketch_png)};
}
RowDesign stopped(const std::vector<console::Printed>& message) {
  std::string text = console::text_of(message);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return {"mensagem", text, {}, {}};
}
RowDesign stopped(const char* message) { return {"mensagem", message, {}, {}}; }

using pile_caps::CapAnswers;
using pile_caps::Outcome;

// The cap dialogues' sides and pile type, in their order, after the load.
void ask_sides(Entries& e, CapAnswers& ans) { e.two_numbers("a", "b", Entry::positive, ans.a, ans.b); }

RowDesign kep2(Entries& e, Sketcher* sketcher) {
  CapAnswers ans;
  ans.name = e.text("nome");
  ans.materials = e.materials(pile_caps::kKep2Materials);
  ans.P = e.number("P", Entry::positive);
  ask_sides(e, ans);
  ans.pile = e.pile(pile_caps::kKep2PileTypes);
  const auto d = pile_caps::design_kep2(ans, pile_caps::kKep2FirstInclination);
  if (d.outcome != Outcome::designed) return stopped(message_of(ans, d));
  return reported(pile_caps::kep2_report(ans, d), drawn(sketcher, [&] { pile_caps::draw_kep2_sketch(ans, d); }));
}

RowDesign kep3(Entries& e, Sketcher* sketcher) {
  CapAnswers ans;
  ans.materials = e.materials(pile_caps::kKep3Materials);
  ans.name = e.text("nome");
  ans.P = e.number("P", Entry::positive);
  ask_sides(e, ans);
  ans.pile = e.pile(pile_caps::kKep3PileTypes);
  const auto d = pile_caps::design_kep3(ans, pile_caps::kKep3FirstInclination);
  if (d.outcome != Outcome::designed) return stopped(message_of(ans, d));
  return reported(pile_caps::kep3_report(ans, d), drawn(sketcher, [&] { pile_caps::draw_kep3_sketch(ans, d); }));
}

RowDesign kep4(Entries& e, Sketcher* sketcher) {
  CapAnswers ans;
  ans.name = e.text("nome");
  ans.P = e.number("P", Entry::positive);
  ask_sides(e, ans);
  ans.materials = e.materials(pile_caps::kKep4Materials);
  ans.pile = e.pile(pile_caps::kKep4PileTypes);
  const auto d = pile_caps::design_kep4(ans, pile_caps::kKep4FirstInclination);
  if (d.outcome != Outcome::designed) return stopped(message_of(ans, d));
  return reported(pile_caps::kep4_report(ans, d), drawn(sketcher, [&] { pile_caps::draw_kep4_sketch(ans, d); }));
}

RowDesign kep3l(Entries& e, Sketcher* sketcher) {
  CapAnswers ans;
  ans.materials = e.materials(pile_caps::kKep3lMaterials);
  ans.name = e.text("nome");
  ans.P = e.number("P", Entry::positive);
  ask_sides(e, ans);
  ans.materials.set_working_values();  // once the sides are read
  ans.pile = e.pile(pile_caps::kKep3lPileTypes);
  const auto d = pile_caps::design_kep3l(ans);
  if (d.outcome != Outcome::designed) return stopped(message_of(ans, d));
  return reported(pile_caps::kep3l_report(ans, d), drawn(sketcher, [&] { pile_caps::draw_kep3l_sketch(ans, d); }));
}

RowDesign kep4l(Entries& e, Sketcher* sketcher) {
  CapAnswers ans;
  ans.materials = e.materials(pile_caps::kKep4lMaterials);
  ans.name = e.text("nome");
  ans.P = e.number("P", Entry::positive);
  ask_sides(e, ans);
  ans.pile = e.pile(pile_caps::kKep4lPileTypes);
  const auto d = pile_caps::design_kep4l(ans);
  if (d.outcome != Outcome::designed) return stopped(message_of(ans, d));
  return reported(pile_caps::kep4l_report(ans, d), drawn(sketcher, [&] { pile_caps::draw_kep4l_sketch(ans, d); }));
}

RowDesign tivmar(Entries& e, Sketcher* sketcher) {
  footings::TivmarAnswers ans;
  ans.materials = e.materials(footings::kTivmarMaterials);
  ans.name = e.text("nome");
  ans.sigma_adm = e.number("sadm", Entry::positive);
  ans.q = e.number("q", Entry::positive);
  ans.wall = e.number("esp", Entry::positive);
  const auto d = footings::design_tivmar(ans);
  if (d.outcome != footings::TivmarOutcome::designed) return stopped(footings::message_of(d.outcome));
  return reported(footings::tivmar_results(ans, d), drawn(sketcher, [&] { footings::draw_tivmar_sketch(ans, d); }));
}

RowDesign tivnel(Entries& e, Sketcher* sketcher) {
  footings::TivnelAnswers ans;
  ans.materials = e.materials(footings::kTivnelMaterials);
  ans.name = e.text("nome");
  ans.sigma_adm = e.number("sadm", Entry::positive);
  ans.N = e.number("N", Entry::positive);
  e.two_numbers("a", "b", Entry::positive, ans.a, ans.b);
  const auto d = footings::design_tivnel(ans);
  if (d.outcome != footings::TivnelOutcome::designed) return stopped(footings::message_of(d.outcome));
  return reported(footings::tivnel_results(ans, d), drawn(sketcher, [&] { footings::draw_tivnel_sketch(ans, d); }));
}

RowDesign tivos(Entries& e, Sketcher* sketcher) {
  footings::TivosAnswers ans;
  ans.materials = e.materials(footings::kTivosMaterials);
  ans.name = e.text("nome");
  ans.q = e.number("q", Entry::positive);
  ans.a = footings::metres_of(e.number("esp", Entry::positive));
  ans.dia = footings::metres_of(e.number("dia", Entry::positive));
  ans.CF = footings::metres_of(e.number("CF", Entry::any));
  ans.soil = e.soil();
  const auto d = footings::design_tivos(ans);
  if (d.outcome != footings::TivosOutcome::designed) return stopped(footings::message_of(d.outcome));
  return reported(footings::tivos_report(ans, d), drawn(sketcher, [&] { footings::draw_tivos_sketch(ans, d); }));
}

// The quantities of a report from answers and a design of nothing: the
// names and units, which no design changes.
template <typename Answers, typename Design, typename Report>
std::vector<console::Quantity> specimen(Answers answers, Report report) {
  return console::quantities_of(report(answers, Design{}));
}

CapAnswers cap_specimen() {
  CapAnswers ans;
  ans.pile = &design_basis::kPreMoulded;
  return ans;
}

footings::TivosAnswers tivos_specimen() {
  footings::TivosAnswers ans;
  ans.soil = &footings::kSoils[0];
  return ans;
}

struct BatchModule {
  const char* code;
  RowDesign (*design)(Entries&, Sketcher*);
  std::vector<console::Quantity> (*quantities)();
};

const BatchModule kModules[] = {
    {"KEP2", kep2,
     [] { return specimen<CapAnswers, pile_caps::Kep2Design>(cap_specimen(), pile_caps::kep2_report); }},
    {"KEP3", kep3,
     [] { return specimen<CapAnswers, pile_caps::Kep3Design>(cap_specimen(), pile_caps::kep3_report); }},
    {"KEP4", kep4,
     [] { return specimen<CapAnswers, pile_caps::Kep4Design>(cap_specimen(), pile_caps::kep4_report); }},
    {"KEP3L", kep3l,
     [] { return specimen<CapAnswers, pile_caps::Kep3lDesign>(cap_specimen(), pile_caps::kep3l_report); }},
    {"KEP4L", kep4l,
     [] { return specimen<CapAnswers, pile_caps::Kep4lDesign>(cap_specimen(), pile_caps::kep4l_report); }},
    {"TIVMAR", tivmar,
     [] {
       return specimen<footings::TivmarAnswers, footings::TivmarDesign>(footings::TivmarAnswers{},
                                                                       footings::tivmar_results);
     }},
    {"TIVNEL", tivnel,
     [] {
       return specimen<footings::TivnelAnswers, footings::TivnelDesign>(footings::TivnelAnswers{},
                                                                       footings::tivnel_results);
     }},
    {"TIVOS", tivos,
     [] { return specimen<footings::TivosAnswers, footings::TivosDesign>(tivos_specimen(), footings::tivos_report); }},
};

// The module a row's item names: its menu item or its code (in any case).
const BatchModule* module_of(std::string_view item) {
  const std::string wanted = trimmed(item);
  for (const MenuItem& entry : menu_items()) {
    std::string code = entry.code;
    const bool same_code = code.size() == wanted.size() &&
                           std::equal(code.begin(), code.end(), wanted.begin(), [](char x, char y) {
                             return std::toupper(static_cast<unsigned char>(x)) ==
                                    std::toupper(static_cast<unsigned char>(y));
                           });
    if (wanted != entry.choice && !same_code) continue;
    for (const BatchModule& module : kModules) {
      if (code == module.code) return &module;
    }
  }
  return nullptr;
}

// A row through its module; a refusal, a module's message and the fault stop
// end it, never the batch.
RowDesign design_row(const BatchModule& module, Entries& entries, Sketcher* sketcher) {
  try {
    return module.design(entries, sketcher);
  } catch (const Refused& refused) {
    return {"recusado", refused.column + ": " + refused.reason, {}, {}};
  } catch (const num::ArithmeticFault& fault) {
    return {"erro", console::text_of(fault_line(fault.code, module.code)), {}, {}};
  }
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

  std::vector<const BatchModule*> modules;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (row.fields.size() != header.fields.size()) {
      result.faults.push_back({row.line, "a linha tem " + std::to_string(row.fields.size()) + " campos e o cabecalho " +
                                             std::to_string(header.fields.size())});
      modules.push_back(nullptr);
      continue;
    }
    if (item_column == columns.end()) continue;
    const std::string& item = row.fields[item_column->second];
    const BatchModule* module = module_of(item);
    if (module == nullptr) result.faults.push_back({row.line, "item desconhecido: \"" + trimmed(item) + "\""});
    modules.push_back(module);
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
  std::optional<Sketcher> sketcher;
  if (with_sketches) sketcher.emplace(io);
  std::vector<std::string> sketch_names;  // in lower case, as a file system may compare them
  std::map<const BatchModule*, Table> tables;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    const BatchModule& module = *modules[r - 1];
    Entries entries(columns, row, io, typing);
    Table& out = tables[&module];
    if (out.text.empty()) {
      std::vector<std::string> names = {"nome", "estado", "mensagem"};
      for (const console::Quantity& q : module.quantities()) names.push_back(column_name(q));
      out.quantities = names.size() - 3;
      append_row(out.text, names);
    }
    std::string name;
    if (entries.field("nome")) name = entries.text("nome");
    RowDesign design = design_row(module, entries, sketcher ? &*sketcher : nullptr);
    std::vector<std::string> fields = {io.utf8_of(name), design.estado, io.utf8_of(design.mensagem)};
    for (const console::Quantity& q : design.quantities) fields.push_back(io.utf8_of(q.value));
    fields.resize(3 + out.quantities);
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
  for (const BatchModule& module : kModules) {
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
