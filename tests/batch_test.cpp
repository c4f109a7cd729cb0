// The batch end to end: a file of elements over every module designed into
// one table per module, every value checked against the interactive run of
// the same answers through the headless log, and every sketch against the
// sketch file of that run; the names of the sketch files; malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check_cases.h"
#include "console/checks.h"
#include "devices/cp437.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using testing_support::cells;
using testing_support::lines_of;
using testing_support::names_in;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::ScratchDirectory;
using testing_support::screens_of;

namespace {

const std::vector<std::string> kColumns = {"item", "nome", "fck", "aco", "tipo", "P", "a",  "b",
                                           "estaca", "sadm", "q", "N",  "esp",  "dia", "CF", "solo"};

// One element of the file: its item and its answers by column.
struct Element {
  std::string item;
  std::map<std::string, std::string> answers;

  std::string operator[](const std::string& column) const {
    const auto found = answers.find(column);
    return found == answers.end() ? "" : found->second;
  }
};

// A CSV field, quoted where it must be.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string csv_of(const std::vector<Element>& elements) {
  std::string out;
  for (std::size_t i = 0; i < kColumns.size(); ++i) out += (i ? "," : "") + kColumns[i];
  out += "\n";
  for (const Element& e : elements) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      out += (i ? "," : "") + csv_field(i == 0 ? e.item : e[kColumns[i]]);
    }
    out += "\n";
  }
  return out;
}

using testing_support::csv_rows;

// The rows of a table the program wrote.
std::vector<std::vector<std::string>> rows_of(const std::string& csv, char separator = ',') {
  return csv_rows(csv, separator);
}

// The element's design from the menu, answered as its module's dialogue
// asks, the waits (the square footing then says no to another footing) and
// the end of the program.
std::string interactive_keys(const Element& e) {
  return program::design_keys(*program::module_named(e.item),
                              [&](std::string_view column) -> std::optional<std::string> {
                                return e[std::string(column)];
                              }) +
         "10\n";
}

// Where the screen shows a column's value, trimmed: on the first row that
// holds `before` (at its start where it begins with '^'), the text after it
// and the leader dots that follow it, up to the last `after` on the row (its
// end where that is empty), or that text's last word, or all of it but its
// last word; or the print zone of a row.
enum class Words { all, last, all_but_last };

struct Shown {
  std::string column;
  std::string before;
  std::string after = "";
  Words words = Words::all;
  int row = 0, zone = 0;
};

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string value_shown(const std::string& screen, const Shown& shown) {
  if (shown.row != 0) return trimmed(cells(screen, shown.row, 1 + 14 * shown.zone, 14));
  const bool at_start = shown.before.starts_with('^');
  const std::string before = at_start ? shown.before.substr(1) : shown.before;
  for (const std::string& row : lines_of(screen)) {
    std::size_t at = row.find(before);
    if (at == std::string::npos || (at_start && at != 0)) continue;
    at += before.size();
    while (at < row.size() && row[at] == '.') ++at;
    std::string text = row.substr(at);
    if (!shown.after.empty()) {
      const std::size_t end = text.rfind(shown.after);
      if (end == std::string::npos) continue;
      text = text.substr(0, end);
    }
    text = trimmed(text);
    const std::size_t last_blank = text.find_last_of(' ');
    if (shown.words == Words::last) return text.substr(last_blank + 1);
    if (shown.words == Words::all_but_last) return trimmed(text.substr(0, last_blank));
    return text;
  }
  return "(not on the screen: " + shown.before + " ... " + shown.after + ")";
}

// A module's table: the screen its values stand on (the one holding the
// marker), where that screen shows the name, and every column in order.
// A bar choice of a sketch: its column, and where the sketch shows it: on
// the first row that holds `before`, after it and after the `then` that
// follows it, up to the last `after` (the row's end where that is empty).
struct Bar {
  std::string column;
  std::string before;
  std::string then = "";
  std::string after = "";
};

// A module's table, by the module's code: its file is the code's.
struct ModuleTable {
  std::string marker;
  Shown name;  // no `before`: the screen does not set the name apart
  std::vector<Shown> columns;
  std::vector<Bar> bars = {};  // after the columns, from the sketch screen
};

// A bar choice as the sketch shows it, trimmed.
std::string bar_shown(const std::string& screen, const Bar& bar) {
  for (const std::string& row : lines_of(screen)) {
    std::size_t at = row.find(bar.before);
    if (at == std::string::npos) continue;
    std::string text = row.substr(at + bar.before.size());
    if (!bar.then.empty()) text = text.substr(text.find(bar.then) + bar.then.size());
    if (!bar.after.empty()) text = text.substr(0, text.rfind(bar.after));
    return trimmed(text);
  }
  return "(not on the sketch: " + bar.before + ")";
}

// The caps' lines "label....value unit".
Shown cap_line(const std::string& column, const std::string& label, const std::string& unit) {
  return {column, "^" + label, unit};
}

// The last line of a cap's report: the strength, the steel class, the type.
std::vector<Shown> cap_materials(const std::string& fck_column, const std::string& fck_label) {
  return {{fck_column, "^" + fck_label, " kg/cm2"},
          {"aco CA", "aco CA", "", Words::all_but_last},
          {"tipo", "aco CA", "", Words::last}};
}

std::vector<Shown> joined(std::vector<Shown> first, const std::vector<Shown>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const Shown kCapName = {"nome", "^bloco"};
const Shown kPileLine = {"estaca", "^estaca "};

const std::map<std::string, ModuleTable> kTables = {
    {"KEP2",
     {"bloco....", kCapName,
      joined({cap_line("carga [t]", "carga", " t"),
              cap_line("comprimento do bloco [cm]", "comprimento do bloco", " cm"),
              cap_line("largura do bloco [cm]", "largura do bloco", " cm"),
              cap_line("altura do bloco [cm]", "altura do bloco", " cm"),
              cap_line("distancia entre estacas [cm]", "distancia entre estacas", " cm"),
              cap_line("tensao na biela pilar [kg/cm2]", "tensao na biela pilar", " kg/cm2"),
              cap_line("tensao na biela estaca [kg/cm2]", "tensao na biela estaca", " kg/cm2"),
              cap_line("tensao tracao no bloco [kg/cm2]", "tensao tracao no bloco", " limite 15 kg/cm2"),
              cap_line("inclinacao das bielas [graus]", "inclinacao das bielas", " graus"),
              cap_line("puncao no bloco [kg/cm2]", "puncao no bloco", " limite 15 kg/cm2"),
              cap_line("diametro da estaca [cm]", "diametro da estaca", " cm"),
              cap_line("armacao principal(biela) [cm2]", "armacao principal(biela)", " cm2"),
              cap_line("armacao principal(flexao) [cm2]", "armacao principal(flexao)", " cm2"),
              cap_line("armacao superior(biela) [cm2]", "armacao superior(biela)", " cm2"),
              cap_line("armacao superior (flexao) [cm2]", "armacao superior (flexao)", " cm2"),
              cap_line("estribos [cm]", "estribos", " cm"), kPileLine},
             cap_materials("fck [kg/cm2]", "fck=")),
      {{"as", "as=", " cm2 "}, {"ai", "ai=", " cm2 "}, {"est [cm]", "est ", "", " cm"}}}},
    {"KEP3",
     {"bloco....", kCapName,
      joined({cap_line("carga [t]", "carga", " t"),
              cap_line("comprimento do bloco [cm]", "comprimento do bloco", " cm"),
              cap_line("altura do bloco [cm]", "altura do bloco", " cm"),
              cap_line("distancia entre estacas [cm]", "distancia entre estacas", " cm"),
              cap_line("tensao na biela pilar [kg/cm2]", "tensao na biela pilar", " kg/cm2"),
              cap_line("tensao na biela estaca [kg/cm2]", "tensao na biela estaca", " kg/cm2"),
              cap_line("inclinacao das bielas [graus]", "inclinacao das bielas", " graus"),
              cap_line("diametro da estaca [cm]", "diametro da estaca", " cm"),
              cap_line("armacao sobre os lados [cm2]", "armacao sobre os lados", " cm2"),
              cap_line("armacao sobre as medianas [cm2]", "armacao sobre as medianas", " cm2"),
              cap_line("estribos [cm2]", "estribos", " cm2"), kPileLine},
             cap_materials("concreto fck [kg/cm2]", "concreto fck=")),
      {{"arm.lados", "arm.lados"}, {"arm.medianas", "arm.medianas"}, {"estr", "estr = "}}}},
    {"KEP4",
     {"bloco....", kCapName,
      joined({cap_line("carga [t]", "carga", " t"),
              cap_line("comprimento do bloco [cm]", "comprimento do bloco", " cm"),
              cap_line("altura do bloco [cm]", "altura do bloco", " cm"),
              cap_line("distancia entre estacas [cm]", "distancia entre estacas", " cm"),
              cap_line("tensao na biela pilar [kg/cm2]", "tensao na biela pilar", " kg/cm2"),
              cap_line("tensao na biela estaca [kg/cm2]", "tensao na biela estaca", " kg/cm2"),
              cap_line("inclinacao das bielas [graus]", "inclinacao das bielas", " graus"),
              cap_line("diametro da estaca [cm]", "diametro da estaca", " cm"),
              cap_line("armacao sobre os lados [cm2]", "armacao sobre os lados", " cm2"),
              cap_line("armacao sobre as medianas [cm2]", "armacao sobre as medianas", " cm2"),
              cap_line("estribos [cm2]", "estribos", "  cm2"), kPileLine},
             cap_materials("fck [kg/cm2]", "fck=")),
      {{"arm.lados", "arm.lados"}, {"arm.media.", "arm.media."}, {"estr.hor.", "estr.hor."}}}},
    {"KEP3L",
     {"bloco....", kCapName,
      joined({cap_line("carga [t]", "carga", " t"),
              cap_line("comprimento do bloco [cm]", "comprimento do bloco", " cm"),
              cap_line("largura do bloco [cm]", "largura do bloco", " cm"),
              cap_line("altura do bloco [cm]", "altura do bloco", " cm"),
              cap_line("distancia entre estacas [cm]", "distancia entre estacas", " cm"),
              cap_line("puncao no bloco [kg/cm2]", "puncao no bloco", " limite 15 kg/cm2"),
              cap_line("diametro da estaca [cm]", "diametro da estaca", " cm"),
              cap_line("armacao principal(biela) [cm2]", "armacao principal(biela)", " cm2"),
              cap_line("armacao principal(flexao) [cm2]", "armacao principal(flexao)", " cm2"),
              cap_line("armacao superior(biela) [cm2]", "armacao superior(biela)", " cm2"),
              cap_line("armacao superior(flexao) [cm2]", "armacao superior(flexao)", " cm2"),
              cap_line("estribos (ver) [cm]", "estribos..(ver)", " cm"),
              cap_line("estribos (hor) [cm]", "estribos..(hor)", " cm"),
              cap_line("reacao r1=r2=r3 [t]", "reacao r1=r2=r3", " (t)"), kPileLine},
             cap_materials("concreto fck [kg/cm2]", "concreto fck=")),
      {{"arm positiva", "arm positiva"},
       {"arm negativa", "arm negativa"},
       {"estr.horiz. [cm]", "estr.horiz.", "", " cm"},
       {"estr.vert. [cm]", "estr.vert.", "", " cm"}}}},
    {"KEP4L",
     {"bloco....", kCapName,
      joined({cap_line("carga [t]", "carga", " t"),
              cap_line("comprimento do bloco [cm]", "comprimento do bloco", " cm"),
              cap_line("largura do bloco [cm]", "largura do bloco", " cm"),
              cap_line("altura do bloco [cm]", "altura do bloco", " cm"),
              cap_line("distancia entre estacas [cm]", "distancia entre estacas", " cm"),
              cap_line("cizalhamento [kg/cm2]", "cizalhamento", " limite 15 kg/cm2"),
              cap_line("diametro da estaca [cm]", "diametro da estaca", " cm"),
              cap_line("armacao principal(biela) [cm2]", "armacao principal(biela)", " cm2"),
              cap_line("armacao principal(flexao) [cm2]", "armacao principal(flexao)", " cm2"),
              cap_line("armacao superior(biela) [cm2]", "armacao superior(biela)", " cm2"),
              cap_line("armacao superior(flexao) [cm2]", "armacao superior(flexao)", " cm2"),
              cap_line("estribos (vert.de 2 tramos) [cm]", "estribos..(vert.de 2 tramos)", " cm"),
              cap_line("estribos (hor. 1 tramo) [cm]", "estribos..(hor. 1 tramo)", " cm"),
              cap_line("reacao r1=r2=r3=r4 [t]", "reacao r1=r2=r3=r4=", " (t)"), kPileLine},
             cap_materials("concreto fck [kg/cm2]", "concreto fck=")),
      {{"arm positiva", "arm positiva"},
       {"arm negativa", "arm negativa"},
       {"estr.horiz. (1 tramo) [cm]", "estr.horiz. (1 tramo)", "", " cm"},
       {"estr.vert.(2 tramos) [cm]", "estr.vert.(2 tramos)", "", " cm"}}}},
    {"TIVMAR",
     {"alt.sap(HS)", {},
      {{"taxa solo [t/m2]", "taxa solo ", " t/m2"},
       {"carga [t/m]", "carga ", " t/m"},
       {"alt.sap(HS) [cm]", "alt.sap(HS)", " cm"},
       {"alt.vig(HV) [cm]", "alt.vig(HV)", " cm"},
       {"alt.dente(HD) [cm]", "alt.dente(HD)", " cm"},
       {"larg.sap(LS) [cm]", "larg.sap(LS)", " cm"},
       {"larg.vig(LV) [cm]", "larg.vig(LV)", " cm"},
       {"arm.sap", "arm.sap"},
       {"arm.dist", "arm.dist"},
       {"arm.vig", "arm.vig"},
       {"estr.vig", "estr.vig"},
       {"ciz [kg/cm2]", "ciz=", " < "},
       {"ciz limite [kg/cm2]", " < ", " kg/cm2"},
       {"fck [kg/cm2]", "fck ", " kg/cm2"},
       {"aco CA", "aco CA", "", Words::all_but_last},
       {"tipo", "aco CA", "", Words::last}}}},
    {"TIVNEL",
     {"SF // b=", {"nome", "sapata "},
      {{"aco CA", "^aco CA", "  fck=", Words::all_but_last},
       {"tipo", "^aco CA", "  fck=", Words::last},
       {"fck [kg/cm2]", "  fck=", " kg/cm2"},
       {"l [m]", "l=", " m"},
       {"h [cm]", "h=", " cm"},
       {"d [cm]", "d=", " cm"},
       {"a [cm]", "a=", " b="},
       {"b [cm]", " b=", " cm"},
       {"SF // b [cm2/m]", "SF // b=", " cm2/m"},
       {"SF // a [cm2/m]", "SF // a=", " cm2/m"},
       {"arm // b", "arm // b "},
       {"arm // a", "arm // a "},
       {"puncao [t/m2]", "puncao", " t/m2"},
       {"adm. [t/m2]", "adm.", " t/m2"},
       {"taxa [t/m2]", "taxa=", " t/m2"},
       {"carga [t]", "carga=", " t"}}}},
    {"TIVOS",
     {"base(b)", {},
      {{"base(b) [cm]", "", "", Words::all, 3, 0},
       {"alt.vig(H) [cm]", "", "", Words::all, 3, 1},
       {"alt.laj(d) [cm]", "", "", Words::all, 3, 2},
       {"dente laj(c) [cm]", "", "", Words::all, 3, 3},
       {"esp.par (a) [cm]", "", "", Words::all, 3, 4},
       {"comp.broc(L) [m]", "", "", Words::all, 7, 0},
       {"broca(dia) [cm]", "", "", Words::all, 7, 1},
       {"esp.broca(E) [m]", "", "", Words::all, 7, 2},
       {"arm.broca [cm2]", "", "", Words::all, 7, 3},
       {"ciz.lag [kg/cm2]", "", "", Words::all, 11, 0},
       {"adm. (ciz.lag) [kg/cm2]", "", "", Words::all, 11, 1},
       {"arm.laj [cm2]", "", "", Words::all, 11, 2},
       {"tor.vig [kg/cm2]", "", "", Words::all, 15, 0},
       {"adm. (tor.vig) [kg/cm2]", "", "", Words::all, 15, 1},
       {"arm.lon [cm2]", "", "", Words::all, 15, 2},
       {"arm.tra [cm2]", "", "", Words::all, 15, 3},
       {"fle.vig.lat [tm]", "", "", Words::all, 19, 0},
       {"arm.sup [cm2]", "", "", Words::all, 19, 1},
       {"arm.inf [cm2]", "", "", Words::all, 19, 2},
       {"cota da fundacao [cm]", "^cota da fundacao (cm)  CF =", " (solo predominante)"},
       {"solo predominante", "(solo predominante) "}},
      {{"arm.vig.later.sup", "arm.vig.later.sup"},
       {"arm.vig.later.inf", "arm.vig.later.inf"},
       {"armacao da viga", "armacao da viga"},
       {"armacao da sapata", "armacao da sapata"},
       {"armacao da broca", "armacao da broca"}}}},
};

Element cap(const std::string& item, const std::string& name, const std::string& P, const std::string& a,
            const std::string& b, const std::string& pile) {
  return {item, {{"nome", name}, {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"P", P}, {"a", a}, {"b", b},
                 {"estaca", pile}}};
}
Element strip(const std::string& name, const std::string& sadm, const std::string& q, const std::string& wall) {
  return {"7", {{"nome", name}, {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"sadm", sadm}, {"q", q},
                {"esp", wall}}};
}
Element square(const std::string& name, const std::string& sadm, const std::string& N, const std::string& a,
               const std::string& b) {
  return {"8", {{"nome", name}, {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"sadm", sadm}, {"N", N}, {"a", a},
                {"b", b}}};
}
Element boundary(const std::string& name, const std::string& q, const std::string& wall, const std::string& dia,
                 const std::string& soil) {
  return {"9", {{"nome", name}, {"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"q", q}, {"esp", wall},
                {"dia", dia}, {"CF", "100"}, {"solo", soil}}};
}
Element with(Element e, const std::string& column, const std::string& value) {
  e.answers[column] = value;
  return e;
}

// An element and what its row must say. A row that is not designed names
// its end in `mensagem`. The interactive run shows a module's message or the
// fault stop on a line of its own or at the start of a prompt; a refused
// entry on the line of its answer, followed by the refusal or the prompt
// asked again.
struct Case {
  Element element;
  std::string estado = "ok";
  std::string mensagem = "";
  std::string answered = "";  // a refused entry's line
  std::string then = "";      // how the next line starts
};

const std::string kRefused = "valor deve ser maior que zero";

std::vector<Case> batch_cases() {
  return {
      // Ordinary designs of every module, with the pile types and soils.
      {cap("1", "B1", "50", "20", "40", "p")},
      {cap("1", "B1s", "80", "25", "60", "s")},
      {cap("2", "B2", "60", "30", "40", "p")},
      {cap("2", "B2f", "200", "40", "60", "f")},
      {cap("3", "B3", "80", "30", "40", "p")},
      {with(cap("3", "B3s", "140", "35", "50", "s"), "tipo", "b")},
      {cap("5", "B4", "100", "20", "40", "p")},
      {cap("6", "B5", "160", "20", "40", "p")},
      {with(cap("6", "B5s", "200", "30", "30", "s"), "aco", "24")},
      {strip("SC1", "15", "20", "20")},
      {strip("SC2", "10", "5", "15")},
      {square("S1", "15", "40", "20", "40")},
      {with(square("S3", "30", "120", "40", "40"), "tipo", "x")},  // kept by this dialogue
      {boundary("S2", "10", "20", "25", "1")},
      {boundary("S4", "8", "25", "30", "3")},
      // Answers as they would be typed: the number a text begins with, a
      // name up to its comma, blanks before a letter, accented letters.
      {with(with(with(cap("1", "B1n, norte", "5e1t", " 20", "40 ", "p"), "tipo", " a"), "fck", "150.0"), "aco",
            "&H32")},
      {cap("2", "Bloco \xC3\xA7\xC3\xA3o", "60", "30", "40", "p")},
      // An overload of the pile table.
      {cap("1", "B6", "500", "20", "40", "p"), "mensagem", "...carga excessiva para 2 estacas..."},
      {cap("3", "B7", "500", "30", "40", "s"), "mensagem", "...usar estacas Franki..."},
      // Refused entries, named by their column, for what the field holds;
      // a value the dialogue asks for with others is named by its line.
      {with(cap("1", "B8", "50", "20", "40", "p"), "aco", "0"), "recusado", "aco deve ser maior que zero",
       "aco mole (A) ou aco duro (B)? a", "aco deve ser maior que zero"},
      {with(cap("1", "B8c", "50", "20", "40", "p"), "fck", "C25"), "recusado", "fck: nao e um numero: C25",
       "aco mole (A) ou aco duro (B)? a", "nao e um numero: C25"},
      {cap("2", "B9", "-5", "30", "40", "p"), "recusado", "P: " + kRefused, "carga do pilar (t)-5", kRefused},
      {cap("2", "B9x", "abc", "30", "40", "p"), "recusado", "P: nao e um numero: abc", "carga do pilar (t)abc",
       "nao e um numero: abc"},
      {cap("2", "B9e", "", "30", "40", "p"), "recusado", "P: valor ausente", "carga do pilar (t)", "valor ausente"},
      {cap("3", "B9a", "80", "-30", "40", "p"), "recusado", "a deve ser maior que zero",
       "dimensoes do pilar a,b (cm)-30,40", "a deve ser maior que zero"},
      {cap("1", "B10", "50", "20", "40", "x"), "recusado", "estaca: deve ser p ou s",
       "tipo de estaca ...(p) premoldada / (s) strauss? x", "tipo de estaca: p ou s (minuscula)"},
      {with(cap("5", "B11", "100", "20", "40", "p"), "tipo", "A"), "recusado", "tipo: deve ser a ou b",
       "aco mole (A) ou aco duro (B)? A", "tipo de aco: a ou b (minuscula)"},
      {square("S5", "15", "40", "20", ""), "recusado", "b: valor ausente", "dimensao da coluna  a , b  (cm)? 20,",
       "valor ausente"},
      {boundary("S6", "10", "20", "25", "4"), "recusado", "solo: deve ser 1, 2 ou 3",
       "solo predominante local.....(1)argiloso / (2)siltoso / (3)arenoso? 4", "solo: 1, 2 ou 3"},
      // The modules' own messages where the answers describe no element.
      {strip("SC3", "15", "20", "200"), "mensagem", "parede mais larga que a sapata: verifique os dados"},
      {square("S7", "15", "1", "200", "200"), "mensagem", "sapata menor que o pilar: verifique os dados"},
      {boundary("S8", "10", "200", "25", "1"), "mensagem", "parede mais larga que a sapata: verifique os dados"},
      // A column too small for the strut, with the area where the module shows one.
      {cap("1", "B12", "120", "5", "5", "p"), "mensagem", "secao do pilar insuficiente"},
      {cap("2", "B13", "150", "10", "10", "p"), "mensagem", "secao pilar insuficiente min = 1455.743295889682  cm2"},
      // The arithmetic fault stop: a value too large to store.
      {with(cap("1", "B14", "50", "20", "40", "p"), "fck", "1e39"), "erro", "Error 6 em KEP2"},
      {strip("SC4", "1e-30", "1e30", "20"), "erro", "Error 6 em TIVMAR"},
  };
}

// Whether the log shows the case's end: its message at the start of a line,
// or its refused answer on a line and how the next one starts.
bool shows_end(const std::string& log, const Case& c) {
  const auto lines = lines_of(log);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (c.answered.empty() && lines[i].starts_with(c.mensagem)) return true;
    if (!c.answered.empty() && lines[i] == c.answered && i + 1 < lines.size() && lines[i + 1].starts_with(c.then)) {
      return true;
    }
  }
  return false;
}

// What standard error tells as a run ends, stated from its summary: the rows
// by how they ended, then the three commonest reasons of the refused ones
// (the first met first among equals), a text no number is read from left
// out of its reason.
std::string closing_lines(const std::string& file, const std::vector<std::vector<std::string>>& summary) {
  long long rows = 0, designed = 0, failing = 0, refused = 0, messages = 0, faults = 0;
  std::vector<std::pair<std::string, long long>> reasons;
  for (std::size_t r = 1; r < summary.size(); ++r) {
    const std::string& estado = summary[r][3];
    ++rows;
    if (estado == "ok") {
      ++designed;
      failing += summary[r][5] == "nao atendida";
    } else if (estado == "recusado") {
      ++refused;
      std::string reason = summary[r][4];
      if (const std::size_t cut = reason.find("nao e um numero: "); cut != std::string::npos) reason.resize(cut + 15);
      auto found = std::find_if(reasons.begin(), reasons.end(), [&](const auto& x) { return x.first == reason; });
      if (found == reasons.end()) reasons.emplace_back(reason, 1);
      else ++found->second;
    } else if (estado == "mensagem") {
      ++messages;
    } else {
      ++faults;
    }
  }
  const auto counted = [](long long n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  const std::string named = "fundacoes: " + file + ": ";
  std::string lines = named + counted(rows, "linha", "linhas") + ", " + counted(designed, "dimensionada", "dimensionadas") +
                      " (" + std::to_string(failing) + " com verificacao nao atendida), " +
                      counted(refused, "recusada", "recusadas") + ", " + std::to_string(messages) + " com mensagem" +
                      (faults > 0 ? ", " + std::to_string(faults) + " com erro" : "") + "\n";
  if (reasons.empty()) return lines;
  std::stable_sort(reasons.begin(), reasons.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
  lines += named + "recusas mais comuns: ";
  for (std::size_t i = 0; i < std::min<std::size_t>(3, reasons.size()); ++i) {
    lines += (i > 0 ? "; " : "") + reasons[i].first + " (" + std::to_string(reasons[i].second) + ")";
  }
  return lines + "\n";
}

TEST(Batch, EveryRowAgreesWithTheInteractiveRunOfItsAnswers) {
  ScratchDirectory scratch;
  const std::vector<Case> cases = batch_cases();
  std::vector<Element> elements;
  for (const Case& c : cases) elements.push_back(c.element);
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << csv_of(elements);
  std::string errors;
  const auto run = run_program("",
                               {"--batch", (scratch.path / "quadro.csv").string(), "--out",
                                (scratch.path / "tabelas").string(), "--sketches", (scratch.path / "esbocos").string()},
                               &errors);
  ASSERT_EQ(run.exit_status, 0) << errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(errors, closing_lines((scratch.path / "quadro.csv").string(),
                                  rows_of(read_file(scratch.path / "tabelas" / "resumo.csv"))));
  // A table for every design module, each of which the cases reach.
  std::vector<std::string> files = {"resumo.csv"};
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    ASSERT_EQ(kTables.count(module.code), 1u) << module.code << " has no table here";
    files.push_back(std::string(module.code) + ".csv");
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(names_in(scratch.path / "tabelas"), files);

  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  for (const auto& [code, table] : kTables) {
    tables[code] = rows_of(read_file(scratch.path / "tabelas" / (code + ".csv")));
    ASSERT_FALSE(tables[code].empty()) << code;
    std::vector<std::string> header = {"nome",   "estado", "mensagem", "verificacao", "avisos", "utilizacao",
                                       "verificacao_governante"};
    for (const Shown& shown : table.columns) header.push_back(shown.column);
    for (const Bar& bar : table.bars) header.push_back(bar.column);
    EXPECT_EQ(tables[code][0], header) << code;
  }

  std::map<std::string, std::size_t> next_row;
  for (const Case& c : cases) {
    const Element& e = c.element;
    const std::string code = program::module_named(e.item)->code;
    const ModuleTable& table = kTables.at(code);
    const std::size_t r = ++next_row[code];
    ASSERT_LT(r, tables[code].size()) << e["nome"];
    const std::vector<std::string>& row = tables[code][r];
    ASSERT_EQ(row.size(), 7 + table.columns.size() + table.bars.size()) << e["nome"];
    EXPECT_EQ(row[1], c.estado) << e["nome"];
    EXPECT_EQ(row[2], c.mensagem) << e["nome"];
    if (c.estado == "ok") {
      EXPECT_EQ(row[3], row[4].empty() ? "ok" : "nao atendida") << e["nome"];
    }

    ScratchDirectory sketch;
    const auto interactive = run_program(interactive_keys(e), {"--sketches", sketch.path.string()});
    EXPECT_EQ(interactive.exit_status, c.estado == "erro" ? 1 : 0) << e["nome"];
    if (c.estado != "ok") {
      EXPECT_TRUE(shows_end(interactive.output, c)) << e["nome"] << "\n" << interactive.output;
      for (std::size_t i = 3; i < row.size(); ++i) EXPECT_EQ(row[i], "") << e["nome"];
      continue;
    }

    const auto screens = screens_of(interactive.output);
    const auto screen = std::find_if(screens.begin(), screens.end(), [&](const std::string& s) {
      return s.find(table.marker) != std::string::npos;
    });
    ASSERT_NE(screen, screens.end()) << e["nome"] << "\n" << interactive.output;
    if (!table.name.before.empty()) {
      // The table holds the name whole; the screen shows ã, which its code
      // page lacks, as a (and ç as it is).
      std::string folded = row[0];
      for (std::size_t at; (at = folded.find("\xC3\xA3")) != std::string::npos;) folded.replace(at, 2, "a");
      EXPECT_EQ(folded, value_shown(*screen, table.name)) << e["nome"];
    }
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      EXPECT_EQ(row[7 + i], value_shown(*screen, table.columns[i])) << e["nome"] << ": " << table.columns[i].column;
    }
    // The bar choices as the sketch, the last screen with a canvas, shows them.
    const std::string& sketch_screen = screens[screens.size() - 2];
    for (std::size_t i = 0; i < table.bars.size(); ++i) {
      EXPECT_EQ(row[7 + table.columns.size() + i], bar_shown(sketch_screen, table.bars[i]))
          << e["nome"] << ": " << table.bars[i].column << "\n" << sketch_screen;
    }
    ASSERT_EQ(names_in(sketch.path), std::vector<std::string>{"sketch-001.png"}) << e["nome"];
    if (e["nome"].starts_with("Bloco ")) continue;  // names made safe are the next test's
    const std::string file = code + "-" + e["nome"].substr(0, e["nome"].find(',')) + ".png";
    EXPECT_EQ(read_file(scratch.path / "esbocos" / file), read_file(sketch.path / "sketch-001.png"))
        << e["nome"] << ": " << file;
  }
  for (const auto& [code, rows] : tables) EXPECT_EQ(rows.size(), 1 + next_row[code]) << code;
}

// Each row says whether the design passes every check, and names each check
// it fails with the values as printed; the elements on either side of each
// check's limit, and rows that are not designed, which say nothing.
TEST(Batch, RowsNameTheChecksTheirDesignsFail) {
  ScratchDirectory scratch;
  std::vector<Element> elements;
  const auto cases = testing_support::check_cases();
  for (const auto& c : cases) elements.push_back({c.item, c.answers});
  elements.push_back(cap("1", "B6", "500", "20", "40", "p"));       // an overload
  elements.push_back(with(cap("1", "B8", "50", "20", "40", "p"), "aco", "0"));  // refused
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << csv_of(elements);
  const auto run =
      run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "t").string()});
  ASSERT_EQ(run.exit_status, 0);
  std::map<std::string, std::size_t> next_row;
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::string file = std::string(program::module_named(elements[i].item)->code) + ".csv";
    if (tables.count(file) == 0) tables[file] = rows_of(read_file(scratch.path / "t" / file));
    const std::size_t r = ++next_row[file];
    ASSERT_LT(r, tables[file].size()) << file;
    const std::vector<std::string> checks(tables[file][r].begin() + 3, tables[file][r].begin() + 7);
    if (i < cases.size()) {
      const auto& c = cases[i];
      // The governing check: the largest utilisation of the design's, in
      // whole per cent, and its label.
      const auto texts = [&](std::string_view column) -> std::optional<std::string> {
        const auto answer = c.answers.find(std::string(column));
        return answer == c.answers.end() ? std::nullopt : std::optional<std::string>(answer->second);
      };
      const program::Element element = program::design_with(*program::module_named(c.item), texts);
      const console::Check* governing = console::governing_check(element.checks);
      ASSERT_NE(governing, nullptr) << c.item << " " << c.label;
      // The table writes the bars' diameter sign in UTF-8.
      EXPECT_EQ(checks, (std::vector<std::string>{c.warnings.empty() ? "ok" : "nao atendida",
                                                  devices::utf8_of(c.warnings), console::utilisation_percent(*governing),
                                                  devices::utf8_of(governing->label)}))
          << file << " " << c.label << " " << c.value;
    } else {
      EXPECT_EQ(checks, (std::vector<std::string>{"", "", "", ""})) << file << " " << elements[i]["nome"];
    }
  }
}

// Elements no one could build, each from a unit typed wrong: a column in
// millimetres under a two-pile cap, a wall load in kgf/m, a square footing
// whose bars stand under 1 cm apart, piles that touch. The screen prints
// them as it always has, and the row names what fails.
TEST(Batch, ImpossibleElementsPrintAsTheyDidAndTheirRowsSayWhy) {
  const std::string phi = "\xCF\x86";
  struct Impossible {
    Element element;
    std::vector<std::string> printed;  // texts of the log's screens, as they were
    std::string warning;               // one of the row's warnings
  };
  const std::vector<Impossible> cases = {
      {cap("1", "B1", "50", "200", "400", "p"),
       {"comprimento do bloco............. 118  cm", "largura do bloco................. 55  cm"},
       "largura do bloco: 55 cm menor que o pilar (a) 200 cm"},
      {strip("S1", "20", "15000", "15"), {"larg.sap(LS)   75000 cm", "arm.sap  " + phi + " 1 1/4 c/  0"},
       "arm.sap: " + phi + " 1 1/4 c/  0 com barras de 3.175 cm encostadas ou sobrepostas"},
      {square("Q1", "20", "1000", "20", "20"), {"arm // b 1 1/4c/ 4"},
       "arm // b: 1 1/4c/ 4 com menos de 2 cm livres entre barras de 3.175 cm"},
      {boundary("T1", "16", "20", "30", "1"), {" 3.88          30            .3            7.48"},
       "esp.broca(E): .3 m igual a broca(dia) 30 cm"},
  };
  ScratchDirectory scratch;
  std::vector<Element> elements;
  for (const Impossible& c : cases) elements.push_back(c.element);
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << csv_of(elements);
  ASSERT_EQ(
      run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "t").string()})
          .exit_status,
      0);
  const auto summary = rows_of(read_file(scratch.path / "t" / "resumo.csv"));
  ASSERT_EQ(summary.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Impossible& c = cases[i];
    const program::Module& module = *program::module_named(c.element.item);
    const auto run = run_program(std::string(module.choice) + "\n" +
                                 testing_support::dialogue_keys(module, c.element.answers));
    for (const std::string& text : c.printed) {
      EXPECT_NE(run.output.find(text), std::string::npos) << c.element["nome"] << ": " << text;
    }
    EXPECT_EQ(summary[i + 1][5], "nao atendida") << c.element["nome"];
    EXPECT_NE(summary[i + 1][6].find(c.warning), std::string::npos) << summary[i + 1][6];
  }
}

TEST(Batch, SketchFilesAreNamedByCodeAndNameMadeSafeAndNumberedWhenRepeated) {
  ScratchDirectory scratch;
  const std::vector<Element> elements = {
      cap("1", "B1", "50", "20", "40", "p"),   cap("KEP2", "B1", "50", "20", "40", "p"),
      cap("kep2", "b1", "50", "20", "40", "p"), cap("1", "B1-2", "50", "20", "40", "p"),
      cap("1", "../P 1/\xC3\xA7", "50", "20", "40", "p"), cap("1", "", "50", "20", "40", "p"),
      cap("1", ".oculto", "50", "20", "40", "p"), cap("1", "B2", "500", "20", "40", "p"),
      strip("B1", "15", "20", "20"),
  };
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << csv_of(elements);
  const auto run = run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out",
                                    (scratch.path / "t").string(), "--sketches", (scratch.path / "s").string()});
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(names_in(scratch.path / "s"),
            (std::vector<std::string>{"KEP2-B1-2-2.png", "KEP2-B1-2.png", "KEP2-B1.png", "KEP2-_._P_1_c.png",
                                      "KEP2-_oculto.png", "KEP2-b1-3.png", "KEP2-sem-nome.png", "TIVMAR-B1.png"}));
  // The two caps B1 draw the same sketch; an overloaded cap draws none.
  EXPECT_EQ(read_file(scratch.path / "s" / "KEP2-B1.png"), read_file(scratch.path / "s" / "KEP2-B1-2.png"));
  EXPECT_NE(read_file(scratch.path / "s" / "KEP2-B1.png"), read_file(scratch.path / "s" / "KEP2-b1-3.png"));
}

TEST(Batch, AnEntryTheFileDoesNotHaveIsRefusedByItsColumn) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << "item,nome,fck,aco,tipo,P,a,b\n"
                                                "1,B1,150,50,a,50,20,40\n"
                                                "2,B2,150,50,a,60,30,40\n"
                                                "1,B3,150,50,a,0,20,40\n";
  const auto run =
      run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "t").string()});
  ASSERT_EQ(run.exit_status, 0);
  const auto kep2 = rows_of(read_file(scratch.path / "t" / "KEP2.csv"));
  ASSERT_EQ(kep2.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(kep2[1].begin(), kep2[1].begin() + 3),
            (std::vector<std::string>{"B1", "recusado", "estaca: coluna ausente"}));
  // The dialogue refuses the load before it asks for the pile type.
  EXPECT_EQ(kep2[2][2], "P: " + kRefused);
  EXPECT_EQ(rows_of(read_file(scratch.path / "t" / "KEP3.csv"))[1][2], "estaca: coluna ausente");
}

// The example schedule of docs/batch.md: every element designed, but the cap
// whose load is beyond the pile table.
TEST(Batch, TheExampleFileDesignsEveryModule) {
  ScratchDirectory scratch;
  const auto run = run_program("", {"--batch", FUNDACOES_EXAMPLES "/quadro.csv", "--out", scratch.path.string()});
  ASSERT_EQ(run.exit_status, 0);
  const auto names = names_in(scratch.path);
  EXPECT_EQ(names.size(), 9u);  // the eight module tables and the summary
  // Every element of the file has its row, under its table's header.
  std::size_t elements = 0;
  for (const std::string& name : names) {
    const auto rows = rows_of(read_file(scratch.path / name));
    EXPECT_GT(rows.size(), 1u) << name << " has no row below its header";
    // The summary names the element third and its estado fourth.
    const std::size_t nome = name == "resumo.csv" ? 2 : 0;
    // A module table's quantities come after the checks' columns.
    const auto first_quantity =
        std::find(rows[0].begin(), rows[0].end(), "verificacao_governante") - rows[0].begin() + 1;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      ASSERT_GT(rows[r].size(), nome + 1) << name;
      EXPECT_EQ(rows[r][nome + 1], rows[r][nome] == "B3" ? "mensagem" : "ok") << name << " " << rows[r][nome];
      if (name == "resumo.csv") continue;
      ASSERT_GT(rows[r].size(), static_cast<std::size_t>(first_quantity)) << name;
      if (rows[r][1] == "ok") {
        EXPECT_TRUE(std::none_of(rows[r].begin() + first_quantity, rows[r].end(),
                                 [](const std::string& v) { return v.empty(); }))
            << name << " " << rows[r][0] << " lacks a value";
      }
      ++elements;
    }
  }
  EXPECT_EQ(elements, rows_of(read_file(FUNDACOES_EXAMPLES "/quadro.csv")).size() - 1);

  // The spreadsheet example: every row designed but the five-pile advice.
  ScratchDirectory spreadsheet;
  ASSERT_EQ(run_program("", {"--batch", FUNDACOES_EXAMPLES "/quadro-planilha.csv", "--out", spreadsheet.path.string()})
                .exit_status,
            0);
  const std::string summary = read_file(spreadsheet.path / "resumo.csv");
  ASSERT_TRUE(summary.starts_with("\xEF\xBB\xBF"));
  const auto rows = rows_of(summary.substr(3), ';');
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r][3], rows[r][1] == "KEP5" ? "mensagem" : "ok") << rows[r][2];
  }
}

TEST(Batch, StandardInputIsTheFileForADash) {
  ScratchDirectory scratch;
  const std::string csv = csv_of({cap("1", "B1", "50", "20", "40", "p")});
  const auto run = run_program(csv, {"--batch", "-", "--out", (scratch.path / "t").string()});
  ASSERT_EQ(run.exit_status, 0);
  const auto rows = rows_of(read_file(scratch.path / "t" / "KEP2.csv"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0] + " " + rows[1][1] + " " + rows[1][7], "B1 ok 50");
}

TEST(Batch, AMalformedFileIsReportedByLineAndNothingIsWritten) {
  struct Malformed {
    const char* what;
    std::string csv;
    std::vector<std::string> errors;  // after "fundacoes: quadro.csv:"
  };
  const Malformed cases[] = {
      {"empty", "", {"1: arquivo sem cabecalho"}},
      {"no item column", "nome,P\nB1,50\n", {"1: o cabecalho nao tem a coluna item"}},
      {"a column twice", "item,nome,P,nome\n", {"1: coluna repetida: nome"}},
      {"two columns twice, in the header's order", "item,nome,nome,P,P\n",
       {"1: coluna repetida: nome", "1: coluna repetida: P"}},
      {"the item column below the first hundred rows",
       [] {
         std::string above;
         for (int r = 0; r < 100; ++r) above += "titulo\n";
         return above + "item,nome\n1,B1\n";
       }(),
       {"1: o cabecalho nao tem a coluna item", "101: a linha tem 2 campos e o cabecalho 1",
        "102: a linha tem 2 campos e o cabecalho 1"}},
      // A short row and empty fields past the header's are no fault.
      {"a field past the header's that holds something",
       "item,nome,P\n1,B1,50,,\n1,B2\n\n1,B3,50,x\n1,B4,50, ,\"\"\n",
       {"5: a linha tem 4 campos e o cabecalho 3"}},
      {"unknown items, line numbers past a field of two lines",
       "item,nome\n1,\"B\n1\"\n4,B2\nKEP9,B3\n,B4\n10,B5\n",
       {"5: item desconhecido: \"KEP9\"", "6: item desconhecido: \"\"", "7: item desconhecido: \"10\""}},
      {"a quote left open", "item,nome\n1,B1\n1,\"B2\n1,B3\n", {"3: aspas sem fechamento"}},
      {"text after a closing quote", "item,nome\n1,\"B1\"x\n", {"2: texto depois das aspas que fecham um campo"}},
  };
  for (const Malformed& c : cases) {
    ScratchDirectory scratch;
    std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << c.csv;
    std::string errors;
    testing_support::Command command;
    command.arguments = {FUNDACOES_BINARY, "--batch", "quadro.csv", "--out", "t", "--sketches", "s"};
    command.directory = scratch.path;
    const auto run = testing_support::run_command(command);
    std::string expected;
    for (const std::string& e : c.errors) expected += "fundacoes: quadro.csv:" + e + "\n";
    EXPECT_EQ(run.output, "") << c.what;
    EXPECT_EQ(run.errors, expected) << c.what;
    EXPECT_EQ(run.exit_status, 2) << c.what;
    EXPECT_EQ(names_in(scratch.path), std::vector<std::string>{"quadro.csv"}) << c.what;
  }
}

TEST(Batch, FilesThatCannotBeReadOrWritten) {
  ScratchDirectory scratch;
  const std::string csv = (scratch.path / "quadro.csv").string();
  std::ofstream(csv, std::ios::binary) << csv_of({cap("1", "B1", "50", "20", "40", "p")});
  std::ofstream(scratch.path / "arquivo", std::ios::binary) << "x";
  std::filesystem::create_directories(scratch.path / "ocupado" / "KEP2.csv");
  std::filesystem::create_directories(scratch.path / "resumo-ocupado" / "resumo.csv");
  struct Unusable {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  const Unusable cases[] = {
      {{"--batch", (scratch.path / "falta.csv").string(), "--out", (scratch.path / "t").string()}, 2,
       "fundacoes: nao foi possivel ler " + (scratch.path / "falta.csv").string() + " (arquivo nao encontrado)\n"},
      // A folder named as the file: read on some systems, opened on others.
      {{"--batch", (scratch.path / "ocupado").string(), "--out", (scratch.path / "t").string()}, 2,
       "fundacoes: nao foi possivel ler " + (scratch.path / "ocupado").string() + " (e uma pasta)\n"},
      {{"--batch", csv, "--out", (scratch.path / "arquivo").string()}, 2,
       "fundacoes: o diretorio " + (scratch.path / "arquivo").string() + " nao pode ser criado (nao e um diretorio)\n"},
      {{"--batch", csv, "--out", (scratch.path / "ocupado").string()}, 3,
       "fundacoes: nao foi possivel gravar " + (scratch.path / "ocupado" / "KEP2.csv").string() + " (e uma pasta)\n"},
      {{"--batch", csv, "--out", (scratch.path / "resumo-ocupado").string()}, 3,
       "fundacoes: nao foi possivel gravar " + (scratch.path / "resumo-ocupado" / "resumo.csv").string() + " (e uma pasta)\n"},
  };
  for (const Unusable& c : cases) {
    std::string errors;
    const auto run = run_program("", c.arguments, &errors);
    EXPECT_EQ(run.exit_status, c.status) << c.error;
    EXPECT_EQ(errors, c.error);
  }
}

// Text in Windows-1252 from UTF-8 that has only Latin-1 letters.
std::string windows_1252_of(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC3 && i + 1 < utf8.size()) {
      out += static_cast<char>(0xC0 | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      out += utf8[i];
    }
  }
  return out;
}

// A value of a comma table as a semicolon table writes it: a number's point
// as a comma; and in the warnings, each number after a label's ": ".
std::string with_decimal_comma(const std::string& field) {
  const auto number = [](const std::string& text) {
    std::size_t digits = 0, at = text.starts_with('-') ? 1 : 0;
    for (; at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'); ++at) {
      digits += text[at] != '.';
    }
    if (at < text.size() && text[at] == 'E') at = text.size();
    return digits > 0 && at == text.size();
  };
  const auto comma = [](std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
  };
  if (number(field)) return comma(field);
  std::string out;
  std::size_t at = 0;
  for (std::size_t colon; (colon = field.find(": ", at)) != std::string::npos;) {
    out += field.substr(at, colon + 2 - at);
    std::size_t end = field.find("; ", colon);
    if (end == std::string::npos) end = field.size();
    std::istringstream words(field.substr(colon + 2, end - colon - 2));
    std::string word, said;
    while (words >> word) said += (said.empty() ? "" : " ") + (number(word) ? comma(word) : word);
    out += said;
    at = end;
  }
  return out + field.substr(at);
}

// A file as a spreadsheet of a decimal-comma locale writes it designs as its
// comma, point, UTF-8 twin: semicolons, decimal commas in the numbers,
// Windows-1252, CR LF, an empty field past the header's and a short row; the
// tables hold the same rows, written with semicolons and decimal commas after
// a byte-order mark, and the carried column keeps its accented letters.
TEST(Batch, ASpreadsheetFileDesignsAsItsCommaTwin) {
  ScratchDirectory scratch;
  const std::vector<std::string> header = {"item", "nome", "fck", "aco", "tipo", "P", "a", "b", "estaca",
                                           "sadm", "q", "N", "esp", "dia", "CF", "solo", "obs"};
  const std::vector<std::vector<std::string>> rows = {
      {"1", "B1", "150", "50", "a", "50.5", "20", "40", "p", "", "", "", "", "", "", "",
       "Pilar S\xC3\xA3o Jo\xC3\xA3o"},
      {"2", "B2", "150", "50", "a", "60", "30", "40.5", "p", "", "", "", "", "", "", "", "P2; eixo B"},
      {"3", "B\xC3\xA7", "180.5", "50", "b", "80", "30", "40", "s", "", "", "", "", "", "", "", "P3, eixo C"},
      // A text's comma ends it, in either dialect: no decimal point there.
      {"5", "B4, eixo D", "150", "60", "a", "100", "20", "40", "p", "", "", "", "", "", "", "", ""},
      {"6", "B5", "150", "50", "a", "160.25", "20", "40", "p", "", "", "", "", "", "", "", ""},
      {"7", "SC1", "150", "50", "a", "", "", "", "", "15.5", "20.5", "", "20", "", "", "", "parede"},
      {"8", "S1", "150", "50", "a", "", "20.5", "40", "", "15", "", "40.5", "", "", "", "", ""},
      {"9", "SD1", "150", "50", "a", "", "", "", "", "", "10.5", "", "20", "25.5", "100.5", "1", ""},
      {"1", "B6", "150", "0", "a", "50", "20", "40", "p", "", "", "", "", "", "", "", "refused"},
      // Checks that fail with values of decimals.
      {"7", "SC3", "328.75", "32", "a", "", "", "", "", "88", "52.78", "", "46", "", "", "", ""},
      {"8", "S2", "150", "50", "a", "", "20", "80", "", "20", "", "12", "", "", "", "", ""},
      {"7", "SC2", "150", "50", "a", "", "", "", "", "15", "20", "", "15", "", "", "", ""},
  };
  const std::set<std::string> kNumberColumns = {"fck", "aco", "P", "a", "b", "sadm", "q", "N", "esp", "dia", "CF"};
  const auto file_of = [&](char separator, const std::string& line_end, bool spreadsheet) {
    std::string out;
    for (std::size_t r = 0; r <= rows.size(); ++r) {
      std::vector<std::string> fields = r == 0 ? header : rows[r - 1];
      if (spreadsheet && r == rows.size()) fields.resize(15);  // the last row short
      std::string line;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string field = fields[i];
        // A number column's decimal point is a comma in the spreadsheet's file.
        if (spreadsheet && r > 0 && kNumberColumns.count(header[i]) != 0) {
          std::replace(field.begin(), field.end(), '.', ',');
        }
        if (field.find(separator) != std::string::npos) field = "\"" + field + "\"";
        line += (i ? std::string(1, separator) : "") + field;
      }
      if (spreadsheet && r == 1) line += separator;  // an empty field past the header's
      out += line + line_end;
    }
    return spreadsheet ? windows_1252_of(out) : out;
  };
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << file_of(',', "\n", false);
  std::ofstream(scratch.path / "planilha.csv", std::ios::binary) << file_of(';', "\r\n", true);
  std::string comma_errors, spreadsheet_errors;
  ASSERT_EQ(run_program("",
                        {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "virgula").string()},
                        &comma_errors)
                .exit_status,
            0);
  ASSERT_EQ(run_program("",
                        {"--batch", (scratch.path / "planilha.csv").string(), "--out",
                         (scratch.path / "planilha").string()},
                        &spreadsheet_errors)
                .exit_status,
            0);
  // Both tell the same of their rows.
  const auto told = [&](const std::string& file) {
    const std::string named = "fundacoes: " + (scratch.path / file).string() + ": ";
    return named + "coluna obs nao e lida por nenhum modulo\n" + named +
           "12 linhas, 11 dimensionadas (3 com verificacao nao atendida), 1 recusada, 0 com mensagem\n" + named +
           "recusas mais comuns: aco deve ser maior que zero (1)\n";
  };
  EXPECT_EQ(comma_errors, told("quadro.csv"));
  EXPECT_EQ(spreadsheet_errors, "fundacoes: " + (scratch.path / "planilha.csv").string() +
                                    ": arquivo lido como Windows-1252\n" + told("planilha.csv"));

  const auto names = names_in(scratch.path / "virgula");
  ASSERT_EQ(names_in(scratch.path / "planilha"), names);
  EXPECT_EQ(names.size(), 9u);
  for (const std::string& name : names) {
    const std::string comma = read_file(scratch.path / "virgula" / name);
    const std::string spreadsheet = read_file(scratch.path / "planilha" / name);
    EXPECT_FALSE(comma.starts_with("\xEF\xBB\xBF")) << name;
    ASSERT_TRUE(spreadsheet.starts_with("\xEF\xBB\xBF")) << name;
    auto expected = rows_of(comma);
    for (std::size_t r = 1; r < expected.size(); ++r) {
      for (std::string& field : expected[r]) field = with_decimal_comma(field);
    }
    EXPECT_EQ(rows_of(spreadsheet.substr(3), ';'), expected) << name;
  }
  // What the two files give that the twin's dialect changes, as written.
  const auto summary = rows_of(read_file(scratch.path / "planilha" / "resumo.csv").substr(3), ';');
  ASSERT_EQ(summary.size(), 1 + rows.size());
  EXPECT_EQ(summary[1].back(), "Pilar S\xC3\xA3o Jo\xC3\xA3o");
  EXPECT_EQ(summary[2].back(), "P2; eixo B");
  EXPECT_EQ(summary[4][2], "B4");
  EXPECT_EQ(summary[9][3] + " " + summary[9][4], "recusado aco deve ser maior que zero");
  EXPECT_EQ(summary[10][6], "ciz: 24 excede 13,15");
  EXPECT_EQ(summary[11][6], "l: ,79 m menor que o pilar 80 cm");
  EXPECT_EQ(rows_of(read_file(scratch.path / "planilha" / "KEP2.csv").substr(3), ';')[1][8], "50,5");
}

// The summary: a row for each row of the file, in its order, with the line
// it starts on, its module's code, its name, estado, message and checks, and
// the columns no module reads as they stand; the module tables carry the
// same columns after avisos. The five-pile advice is a row of its own.
TEST(Batch, TheSummaryHoldsEveryRowWithTheColumnsNoModuleReads) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << "item,nome,fck,aco,tipo,P,a,b,estaca,obs,pavimento\n"
                                                "1,B1,150,50,a,50,20,40,p,\"pilar P1,\nnorte\",terreo\n"
                                                "\n"
                                                "KEP5,B2,,,,,,,,quina,1\n"
                                                "2,B3,150,50,a,60,30,40,x,,2\n"
                                                "1,B4,1e39,50,a,50,20,40,p,\"\"\"P4\"\"\",3\n"
                                                "3,B5,150,50,a,80,30,40,p,,\n";
  const auto run =
      run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", (scratch.path / "t").string()});
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(names_in(scratch.path / "t"), (std::vector<std::string>{"KEP2.csv", "KEP3.csv", "KEP4.csv", "resumo.csv"}));
  using Row = std::vector<std::string>;
  EXPECT_EQ(rows_of(read_file(scratch.path / "t" / "resumo.csv")),
            (std::vector<Row>{
                {"linha", "item", "nome", "estado", "mensagem", "verificacao", "avisos", "utilizacao",
                 "verificacao_governante", "obs", "pavimento"},
                {"2", "KEP2", "B1", "ok", "", "nao atendida", "tensao tracao no bloco: 17 excede 15", "113",
                 "tensao tracao no bloco", "pilar P1,\nnorte", "terreo"},
                {"5", "KEP5", "B2", "mensagem", "use bloco s/4 estacas com carga=4/5 de P", "", "", "", "", "quina", "1"},
                {"6", "KEP3", "B3", "recusado", "estaca: deve ser p, s ou f", "", "", "", "", "", "2"},
                {"7", "KEP2", "B4", "erro", "Error 6 em KEP2", "", "", "", "", "\"P4\"", "3"},
                {"8", "KEP4", "B5", "ok", "", "ok", "", "40", "comprimento do bloco", "", ""},
            }));
  const auto kep2 = rows_of(read_file(scratch.path / "t" / "KEP2.csv"));
  ASSERT_EQ(kep2.size(), 3u);
  EXPECT_EQ(Row(kep2[0].begin(), kep2[0].begin() + 10),
            (Row{"nome", "estado", "mensagem", "verificacao", "avisos", "utilizacao", "verificacao_governante", "obs",
                 "pavimento", "carga [t]"}));
  EXPECT_EQ(Row(kep2[1].begin() + 5, kep2[1].begin() + 10),
            (Row{"113", "tensao tracao no bloco", "pilar P1,\nnorte", "terreo", "50"}));
  EXPECT_EQ(Row(kep2[2].begin() + 5, kep2[2].begin() + 10), (Row{"", "", "\"P4\"", "3", ""}));
}

// A run writes its whole set: the tables of an earlier run that this run has
// no rows for go, and nothing else in the directory is touched.
TEST(Batch, ARunRemovesTheTablesOfAnEarlierRunItHasNoRowsFor) {
  ScratchDirectory scratch;
  const std::filesystem::path out = scratch.path / "t";
  ASSERT_EQ(run_program("", {"--batch", FUNDACOES_EXAMPLES "/quadro.csv", "--out", out.string()}).exit_status, 0);
  ASSERT_EQ(names_in(out).size(), 9u);
  std::ofstream(out / "notas.txt", std::ios::binary) << "x";
  std::filesystem::create_directories(out / "esbocos");
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary) << csv_of({cap("1", "B1", "50", "20", "40", "p")});
  ASSERT_EQ(run_program("", {"--batch", (scratch.path / "quadro.csv").string(), "--out", out.string()}).exit_status, 0);
  EXPECT_EQ(names_in(out), (std::vector<std::string>{"KEP2.csv", "esbocos", "notas.txt", "resumo.csv"}));
  EXPECT_EQ(rows_of(read_file(out / "KEP2.csv")).size(), 2u);
  EXPECT_EQ(read_file(out / "notas.txt"), "x");
}

}  // namespace

// A run that fails part of the way leaves the tables as the run before wrote
// them, and none of its own unfinished files.
TEST(Batch, ARunThatFailsLeavesTheTablesOfTheRunBefore) {
  ScratchDirectory scratch;
  const std::filesystem::path out = scratch.path / "t";
  ASSERT_EQ(run_program("", {"--batch", FUNDACOES_EXAMPLES "/quadro.csv", "--out", out.string()}).exit_status, 0);
  std::map<std::string, std::string> before;
  for (const std::string& name : names_in(out)) before[name] = read_file(out / name);
  // The second run's second sketch cannot be written.
  std::filesystem::create_directories(scratch.path / "s" / "KEP2-B2.png");
  std::ofstream(scratch.path / "quadro.csv", std::ios::binary)
      << csv_of({cap("1", "B1", "50", "20", "40", "p"), cap("1", "B2", "80", "20", "40", "s"),
                 cap("1", "B3", "50", "20", "40", "p")});
  std::string errors;
  const auto run = run_program("",
                               {"--batch", (scratch.path / "quadro.csv").string(), "--out", out.string(),
                                "--sketches", (scratch.path / "s").string()},
                               &errors);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(errors, "fundacoes: nao foi possivel gravar " + (scratch.path / "s" / "KEP2-B2.png").string() +
                        " (e uma pasta)\n");
  std::map<std::string, std::string> after;
  for (const std::string& name : names_in(out)) after[name] = read_file(out / name);
  EXPECT_EQ(after, before);
  EXPECT_EQ(names_in(scratch.path / "s"), (std::vector<std::string>{"KEP2-B1.png", "KEP2-B2.png"}));
}

// A spreadsheet's habits: a first line naming the separator, a title above
// the header (left out, and said once), and in a file of decimal commas the
// points between groups of three digits. The rows design as their comma
// twin, with the thousands written out.
TEST(Batch, ASeparatorLineATitleAndThousandsPoints) {
  struct File {
    const char* what;
    std::string above;  // the lines above the header
    std::string errors;
  };
  const File files[] = {
      {"a separator line, then a title", "sep=;\nQuadro de cargas, edificio A, bloco 2\n\n",
       "fundacoes: quadro.csv:2: linha acima do cabecalho ignorada\n"},
      {"two title rows", "Quadro de cargas\nEdificio A;;;\n", "fundacoes: quadro.csv:1-2: linhas acima do cabecalho ignoradas\n"},
      {"a separator line alone", "sep=;\r\n", ""},
  };
  const std::string rows = "item;nome;fck;aco;tipo;P;a;b;estaca\n"
                           "1;B1;1.000;50;a;50,5;20;40;p\n"
                           "2;B2;150;50;a;1.000,5;30;40;p\n"
                           "2;B3;150;50;a;60;1.020;40;p\n"
                           "2;B4;150;50;a;1.5.3;30;40;p\n"
                           "2;B5;150;50;a;1.0000,5;30;40;p\n"
                           "2;B6;150;50;a;0.500;30;40;p\n";
  const std::string twin = "item,nome,fck,aco,tipo,P,a,b,estaca\n"
                           "1,B1,1000,50,a,50.5,20,40,p\n"
                           "2,B2,150,50,a,1000.5,30,40,p\n"
                           "2,B3,150,50,a,60,1020,40,p\n"
                           "2,B6,150,50,a,.5,30,40,p\n";
  ScratchDirectory scratch;
  std::ofstream(scratch.path / "gemeo.csv", std::ios::binary) << twin;
  ASSERT_EQ(run_program("", {"--batch", (scratch.path / "gemeo.csv").string(), "--out", (scratch.path / "g").string()})
                .exit_status,
            0);
  auto expected = rows_of(read_file(scratch.path / "g" / "KEP3.csv"));
  for (std::size_t r = 1; r < expected.size(); ++r) {
    for (std::string& field : expected[r]) field = with_decimal_comma(field);
  }
  for (const File& file : files) {
    SCOPED_TRACE(file.what);
    ScratchDirectory in;
    std::ofstream(in.path / "quadro.csv", std::ios::binary) << file.above + rows;
    testing_support::Command command;
    command.arguments = {FUNDACOES_BINARY, "--batch", "quadro.csv", "--out", "t"};
    command.directory = in.path;
    const auto run = testing_support::run_command(command);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.errors, file.errors +
                              "fundacoes: quadro.csv: 6 linhas, 3 dimensionadas (2 com verificacao nao atendida), "
                              "2 recusadas, 1 com mensagem\n"
                              "fundacoes: quadro.csv: recusas mais comuns: "
                              "P: use ponto decimal (12.5): a virgula separa valores (2)\n");
    const auto kep2 = rows_of(read_file(in.path / "t" / "KEP2.csv").substr(3), ';');
    ASSERT_EQ(kep2.size(), 2u);
    EXPECT_EQ(kep2[1][0] + " " + kep2[1][1], "B1 ok");
    auto kep3 = rows_of(read_file(in.path / "t" / "KEP3.csv").substr(3), ';');
    ASSERT_EQ(kep3.size(), 6u);
    // Any other point in a number stays a point, and is refused as before.
    EXPECT_EQ(kep3[3][2], "P: use ponto decimal (12.5): a virgula separa valores");
    EXPECT_EQ(kep3[4][2], "P: use ponto decimal (12.5): a virgula separa valores");
    kep3.erase(kep3.begin() + 3, kep3.begin() + 5);
    EXPECT_EQ(kep3, expected);
  }
}

// The closing lines count each reason once whatever the field held, and
// name the three commonest; a column no module reads is named before them.
TEST(Batch, TheRunTellsTheCommonestRefusalsAndTheColumnsNoModuleReads) {
  ScratchDirectory scratch;
  const std::string csv = "item,nome,fck,aco,tipo,P,a,b,estaca,carga\n"
                          "1,B1,150,50,a,abc,20,40,p,\n"
                          "1,B2,150,50,a,C25,20,40,p,\n"
                          "1,B3,150,50,a,50,20,0,p,\n"
                          "1,B4,150,50,a,,20,40,p,\n"
                          "1,B5,150,50,a,50,20,-4,p,\n"
                          "1,B6,150,50,a,50,20,40,x,\n"
                          "1,B7,150,50,a,X,20,40,p,\n"
                          "1,B8,150,50,a,50,20,40,p,50\n";
  std::string errors;
  const auto run = run_program(csv, {"--batch", "-", "--out", (scratch.path / "t").string()}, &errors);
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(errors,
            "fundacoes: entrada padrao: coluna carga nao e lida por nenhum modulo\n"
            "fundacoes: entrada padrao: 8 linhas, 1 dimensionada (1 com verificacao nao atendida), 7 recusadas, "
            "0 com mensagem\n"
            "fundacoes: entrada padrao: recusas mais comuns: P: nao e um numero (3); b deve ser maior que zero (2); "
            "P: valor ausente (1)\n");
}
