// The checks of the designs: each compares a value as the report prints it
// with its limit, also as printed; on the limit a check passes, one unit past
// it it fails; its label and value are those of the report.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "check_cases.h"
#include "console/checks.h"
#include "console/report.h"
#include "pile_caps/in_line.h"
#include "program/design_pages.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using console::Check;
using console::CheckRule;
using num::Ext;
using testing_support::element_of;
using testing_support::materials;

namespace {

const Check* check_named(const console::Checks& checks, const std::string& label, CheckRule rule) {
  for (const Check& check : checks) {
    if (check.label == label && check.rule == rule) return &check;
  }
  return nullptr;
}

// The checks of a report of one line: a label, the value's piece, a unit.
console::Checks checks_of_line(console::Printed value, const char* unit = " kg/cm2") {
  return console::checks_of({console::Line{{console::label("tensao...."), std::move(value), console::unit(unit)}}});
}

// The checks of a line printing a bar choice, "1 1/4c/ 4": the spacing's
// piece checked for bars of the given diameter (cm).
console::Checks checks_of_bars(const char* spacing, Ext diameter) {
  using console::value;
  return console::checks_of({console::Line{
      {console::label("arm // b "), value("1 1/4"), value("c/"),
       console::bar_spacing(value(spacing), "1 1/4", diameter)}}});
}

// What the value prints as decides, not the value itself: a stress a hair
// above 15 prints as 15 and passes; a length a hair short prints as the
// length it must reach; the smallest negative value still prints negative.
TEST(Checks, ValuesAreComparedAsTheyArePrinted) {
  using console::at_least;
  using console::at_most;
  using console::below;
  using console::longer_than;
  const Ext hair = Ext::of(1e-17L);
  struct Case {
    const char* what;
    Check check;
    std::string value;
    bool failed;
    std::string warning;
  };
  const Case cases[] = {
      {"on the limit", checks_of_line(at_most(15, 15))[0], "15", false, "tensao: 15 excede 15"},
      {"a hair above, printed on it", checks_of_line(at_most(Ext(15) + hair, 15))[0], "15", false, ""},
      {"one unit above", checks_of_line(at_most(16, 15))[0], "16", true, "tensao: 16 excede 15"},
      {"a fraction above", checks_of_line(at_most(Ext(601) / 100, 6))[0], "6.01", true, "tensao: 6.01 excede 6"},
      {"below, as printed", checks_of_line(below(5, Ext(150) / 25))[0], "5", false, ""},
      {"equal is not below", checks_of_line(below(6, Ext(150) / 25))[0], "6", true, "tensao: 6 excede 6"},
      {"a length reaching the other", checks_of_line(at_least(Ext(80) / 100, 80, "o pilar", 80, "cm"), " m")[0],
       ".8", false, ""},
      {"a length a centimetre short", checks_of_line(at_least(Ext(79) / 100, 79, "o pilar", 80, "cm"), " m")[0],
       ".79", true, "tensao: .79 m menor que o pilar 80 cm"},
      {"a longer length", checks_of_line(longer_than(Ext(31) / 100, 31, "broca(dia)", 30, "cm"), " m")[0],
       ".31", false, ""},
      {"an equal length", checks_of_line(longer_than(Ext(30) / 100, 30, "broca(dia)", 30, "cm"), " m")[0],
       ".3", true, "tensao: .3 m igual a broca(dia) 30 cm"},
      {"a shorter length", checks_of_line(longer_than(Ext(29) / 100, 29, "broca(dia)", 30, "cm"), " m")[0],
       ".29", true, "tensao: .29 m menor que broca(dia) 30 cm"},
      {"bars 2 cm clear", checks_of_bars(" 5", 3)[0], "1 1/4c/ 5", false, ""},
      {"a diameter a hair above, printed on it", checks_of_bars(" 5", Ext(3) + hair)[0], "1 1/4c/ 5", false, ""},
      {"bars a fraction under 2 cm clear", checks_of_bars(" 5", Ext(301) / 100)[0], "1 1/4c/ 5", true,
       "arm // b: 1 1/4c/ 5 com menos de 2 cm livres entre barras de 3.01 cm"},
      {"bars their diameter apart", checks_of_bars(" 3", 3)[0], "1 1/4c/ 3", true,
       "arm // b: 1 1/4c/ 3 com barras de 3 cm encostadas ou sobrepostas"},
      {"bars no spacing apart", checks_of_bars(" 0", Ext(3175) / 1000)[0], "1 1/4c/ 0", true,
       "arm // b: 1 1/4c/ 0 com barras de 3.175 cm encostadas ou sobrepostas"},
      {"100 m", checks_of_line(100, " m")[0], "100", false, ""},
      {"a centimetre past 100 m", checks_of_line(10001, " cm")[0], "10001", true, "tensao: 10001 cm excede 100 m"},
      {"zero", checks_of_line(0, " cm2")[0], "0", false, ""},
      {"a printed zero", checks_of_line(console::value(" 0"), " cm")[0], "0", false, ""},
      {"the smallest negative", checks_of_line(-Ext::of(1e-30L), " cm2")[0], "-1E-030", true,
       "tensao: -1E-030 negativo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.check.value, c.value) << c.what;
    EXPECT_EQ(c.check.failed, c.failed) << c.what;
    if (!c.warning.empty()) {
      EXPECT_EQ(console::warning(c.check), c.warning) << c.what;
    }
  }
}

// A value's own rule comes first, then "not below zero"; that default holds
// for a value printed as one number in a length, area or stress unit, and a
// piece that prints an answer, a limit or a level is not checked.
TEST(Checks, TheDefaultRuleCoversEveryPrintedDimensionAreaAndStress) {
  using console::value;
  struct Case {
    const char* what;
    console::Checks checks;
    std::vector<CheckRule> rules;
  };
  const Case cases[] = {
      {"a limit, then zero", checks_of_line(console::at_most(3, 15)), {CheckRule::at_most, CheckRule::not_negative}},
      {"a length in cm", checks_of_line(3, " cm"), {CheckRule::not_negative}},
      {"an area in cm2/m, as a value text", checks_of_line(value(" 1.25"), " cm2/m"), {CheckRule::not_negative}},
      {"a soil pressure in t/m2", checks_of_line(value("5E-002"), " t/m2"), {CheckRule::not_negative}},
      {"a positive exponent, as a value text", checks_of_line(value("2E+020"), " cm2"), {CheckRule::not_negative}},
      {"a length above 100 m, in its place", checks_of_line(value("2E+020"), " cm"), {CheckRule::at_most_100_m}},
      {"an area above 10000", checks_of_line(20000, " cm2"), {CheckRule::not_negative}},
      {"a limit, then 100 m", checks_of_line(console::at_most(10001, 15), " cm"),
       {CheckRule::at_most, CheckRule::at_most_100_m}},
      {"an answer above 100 m", checks_of_line(console::answer(20000), " cm"), {}},
      {"a bar spacing within a bar choice", checks_of_bars(" 12", 1), {CheckRule::clear_spacing}},
      {"a limit on a load in t", checks_of_line(console::at_most(3, 15), " t"), {CheckRule::at_most}},
      {"a load in t", checks_of_line(3, " t"), {}},
      {"a unit before a line's first label is no value's",
       console::checks_of({console::Line{{console::label("n="), Ext(3)}},
                           console::Line{{console::unit(" cm"), console::label(" b="), Ext(2)}}}),
       {}},
      {"a load in t/m", checks_of_line(3, " t/m"), {}},
      {"an angle", checks_of_line(-3, " graus"), {}},
      {"a moment", checks_of_line(-3, " tm"), {}},
      {"a bar choice", checks_of_line(value("5/16 c/ 12"), " cm"), {}},
      {"a dash for no value", checks_of_line(value("-"), " cm"), {}},
      {"an exponent with no digits", checks_of_line(value("5E-"), " cm"), {}},
      {"two value pieces", checks_of_line(console::joined({{console::Role::value, "1"}, {console::Role::value, "2"}}),
                                          " cm"),
       {}},
      {"an answer", checks_of_line(console::answer(-3), " cm"), {}},
      {"a printed limit", checks_of_line(console::limit(-3), " kg/cm2"), {}},
      {"a level", checks_of_line(console::any_sign(-3), " cm"), {}},
  };
  for (const Case& c : cases) {
    std::vector<CheckRule> rules;
    for (const Check& check : c.checks) rules.push_back(check.rule);
    EXPECT_EQ(rules, c.rules) << c.what;
  }
}

// A check carries the units of its value and reference and, for a limit,
// how much of it the value uses as printed; a divisor printed as zero gives
// none, and no fault.
TEST(Checks, UnitsAndUtilisation) {
  const auto only = [](const console::Checks& checks) { return checks.at(0); };
  const Check stress = only(checks_of_line(console::at_most(12, 15)));
  EXPECT_EQ(stress.value_unit + " " + stress.reference_unit, "kg/cm2 kg/cm2");
  ASSERT_TRUE(stress.utilisation.has_value());
  EXPECT_EQ(*stress.utilisation, Ext(12) / 15);
  const Check side = only(checks_of_line(console::at_least(Ext(62) / 100, 62, "o pilar", 80, "cm"), " m"));
  EXPECT_EQ(side.value_unit + " " + side.reference_label + " " + side.reference_unit, "m o pilar cm");
  ASSERT_TRUE(side.utilisation.has_value());
  EXPECT_EQ(*side.utilisation, Ext(80) / 62);
  const Check below = only(checks_of_line(console::below(5, 6)));
  EXPECT_EQ(*below.utilisation, Ext(5) / 6);
  EXPECT_FALSE(only(checks_of_line(console::at_most(3, 0))).utilisation.has_value());
  EXPECT_FALSE(only(checks_of_line(console::at_least(0, 0, "o pilar", 80, "cm"), " m")).utilisation.has_value());
  EXPECT_FALSE(only(checks_of_line(3, " cm")).utilisation.has_value());
  // Bars: the least spacing, 2 cm more than the diameter, over the spacing.
  const Check bars = only(checks_of_bars(" 8", 2));
  EXPECT_EQ(bars.value_unit + " " + bars.reference_label + " " + bars.reference_unit, "cm 1 1/4 cm");
  ASSERT_TRUE(bars.utilisation.has_value());
  EXPECT_EQ(*bars.utilisation, Ext(4) / 8);
  EXPECT_FALSE(only(checks_of_bars(" 0", 2)).utilisation.has_value());
  EXPECT_FALSE(only(checks_of_line(10001, " cm")).utilisation.has_value());
}

// The checks as a page lists them: each rule's sign, the units, a length
// against one in cm shown in cm, a bar spacing against the diameter and 2 cm,
// the utilisation in whole per cent, and the values found not below zero
// read as one line unless one is below.
TEST(Checks, AsThePageListsThem) {
  struct Case {
    const char* what;
    console::Checks checks;
    std::vector<std::string> rows;  // label | value | sign | reference | utilisation | failed
  };
  const Case cases[] = {
      {"a stress at most its limit, then its sign", checks_of_line(console::at_most(17, 15)),
       {"tensao|17 kg/cm2|\xF3|15 kg/cm2|113%|1", "nenhum valor calculado negativo|||||0"}},
      {"a stress below its limit, halves up", checks_of_line(console::below(Ext(1), 8)),
       {"tensao|1 kg/cm2|<|8 kg/cm2|13%|0", "nenhum valor calculado negativo|||||0"}},
      {"a length in m against a column in cm",
       checks_of_line(console::at_least(Ext(62) / 100, 62, "o pilar", 80, "cm"), " m"),
       {"tensao|62 cm|\xF2|80 cm|129%|1", "nenhum valor calculado negativo|||||0"}},
      {"a length that must be longer",
       checks_of_line(console::longer_than(Ext(3) / 10, 30, "broca(dia)", 30, "cm"), " m"),
       {"tensao|30 cm|>|30 cm|100%|1", "nenhum valor calculado negativo|||||0"}},
      {"bars", checks_of_bars(" 8", 2), {"arm // b|1 1/4c/ 8 cm|\xF2|\xED+2 = 4 cm|50%|0"}},
      {"a value below zero, a row of its own", checks_of_line(console::at_most(-3, 15)),
       {"tensao|-3 kg/cm2|\xF3|15 kg/cm2|-20%|0", "tensao|-3 kg/cm2|\xF2|0 kg/cm2||1"}},
      {"a length above 100 m", checks_of_line(10001, " cm"), {"tensao|10001 cm|\xF3|10000 cm||1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (const console::PageCheck& row : program::page_checks(c.checks)) {
      rows.push_back(row.label + "|" + row.value + "|" + row.comparison + "|" + row.reference + "|" + row.utilisation +
                     "|" + (row.failed ? "1" : "0"));
    }
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(Checks, EachCheckOnEitherSideOfItsLimit) {
  for (const testing_support::CheckCase& c : testing_support::check_cases()) {
    const program::Element element = element_of(*program::module_named(c.item), c.answers);
    ASSERT_TRUE(element.designed) << c.item << " " << c.label << " " << c.value;
    const Check* check = check_named(element.checks, c.label, c.rule);
    ASSERT_NE(check, nullptr) << c.item << " " << c.label;
    EXPECT_EQ(check->value + " " + check->reference, c.value + " " + c.reference) << c.item << " " << c.label;
    EXPECT_EQ(check->failed, c.failed) << c.item << " " << c.label << " " << c.value;
    EXPECT_EQ(console::warnings(element.checks), c.warnings) << c.item << " " << c.label << " " << c.value;
    EXPECT_EQ(console::any_failed(element.checks), !c.warnings.empty()) << c.item << " " << c.label;
  }
}

// The caps in line never print a shear stress near 15 kg/cm² with the piles
// their dialogues offer (13 at most): a slender pile of a large load takes
// them to their limit.
TEST(Checks, ShearOfTheCapsInLineOnEitherSideOfItsLimit) {
  static constexpr design_basis::PileRow kSlenderRows[] = {{1000, 20}};
  static constexpr design_basis::PileType kSlender{"p", kSlenderRows, 2.5, "pre moldada"};
  static constexpr pile_caps::OfferedPile kSlenderPile{&kSlender, ""};
  struct CapCase {
    const pile_caps::InLineCap* cap;
    const char* shear_label;
    int P;
    std::string value;
    bool failed;
  };
  for (const CapCase& c : {CapCase{&pile_caps::kThreeInLine, "puncao no bloco", 95, "15", false},
                           CapCase{&pile_caps::kThreeInLine, "puncao no bloco", 102, "16", true},
                           CapCase{&pile_caps::kFourInLine, "cizalhamento", 129, "15", false},
                           CapCase{&pile_caps::kFourInLine, "cizalhamento", 138, "16", true}}) {
    const pile_caps::CapAnswers answers{"B1", materials(150, 50), c.P, 20, 40, &kSlenderPile};
    const pile_caps::InLineDesign design = pile_caps::design_in_line(*c.cap, answers);
    const auto report = c.cap == &pile_caps::kThreeInLine ? pile_caps::kep3l_report : pile_caps::kep4l_report;
    const console::Checks checks = console::checks_of(report(answers, design));
    const Check* check = check_named(checks, c.shear_label, CheckRule::at_most);
    ASSERT_NE(check, nullptr) << c.shear_label;
    EXPECT_EQ(check->value + " " + check->reference, c.value + " 15") << c.cap->piles << " piles, P " << c.P;
    EXPECT_EQ(check->failed, c.failed) << c.cap->piles << " piles, P " << c.P;
  }
}

// Random answers within what the dialogues take.
class RandomAnswers {
 public:
  // A fixed seed repeats the same answers from run to run with one standard library. Another
  // library may turn the same engine output into other numbers, since the standard leaves the
  // algorithm of the distributions open.
  explicit RandomAnswers(unsigned seed) : random_(seed) {}

  std::map<std::string, std::string> of(const program::Module& module) {
    std::map<std::string, std::string> answers;
    for (const program::Question& question : program::questions_of(module)) {
      // A choice is answered under its first column with one of the offered texts; any other
      // question gets an answer for each of its columns.
      if (question.kind == program::Question::Kind::choice) {
        answers[question.columns[0]] = question.offered[pick(question.offered.size())];
        continue;
      }
      for (const std::string& column : question.columns) answers[column] = answer(column);
    }
    return answers;
  }

 private:
  // Both ends of the distribution are included, so the result is an index from 0 to n - 1. n must
  // be at least 1: for 0 the subtraction wraps round to the largest size_t.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  std::string number(double low, double high) {
    const double x = std::uniform_real_distribution<double>(low, high)(random_);
    // About half the answers are whole numbers and half have six decimals. Cutting off the
    // fraction and adding 1 keeps a positive x from becoming 0 and stays within the upper end: .7
    // gives 1, and 399.2 gives 400.
    return pick(2) == 0 ? std::to_string(static_cast<int>(x) + 1) : std::to_string(x);
  }
  std::string answer(const std::string& column) {
    // A column that is neither in this table nor handled by name below makes at() throw, so a new
    // numeric question needs its range here.
    static const std::map<std::string, std::pair<double, double>> kRanges = {
        {"fck", {40, 400}}, {"P", {1, 400}},    {"a", {5, 150}},  {"b", {5, 150}},   {"sadm", {1, 100}},
        {"q", {0.5, 80}},   {"N", {1, 600}},    {"esp", {5, 100}}, {"dia", {5, 80}}, {"CF", {-200, 300}}};
    if (column == "aco") return std::vector<std::string>{"24", "32", "40", "50", "60"}[pick(5)];
    if (column == "tipo") return pick(2) == 0 ? "a" : "b";
    if (column == "nome") return "E";
    const auto& [low, high] = kRanges.at(column);
    return number(low, high);
  }

  std::mt19937 random_;
};

// Each check reads a quantity of the report by its label, and its value is
// the quantity's value as the report prints it; where the report prints the
// reference too, the check's reference is that quantity's value.
TEST(Checks, TheyReadTheValuesTheReportPrints) {
  const std::map<std::string, std::string> kPrintedReferences = {
      {"ciz", "ciz limite"}, {"puncao", "adm."}, {"ciz.lag", "adm. (ciz.lag)"}, {"tor.vig", "adm. (tor.vig)"},
      {"esp.broca(E)", "broca(dia)"}, {"larg.sap(LS)", "larg.vig(LV)"}};
  RandomAnswers random(24);
  for (const program::Module& module : program::modules()) {
    if (module.design == nullptr) continue;
    int designed = 0;
    for (int n = 0; n < 300; ++n) {
      const auto answers = random.of(module);
      program::Element element;
      try {
        element = element_of(module, answers);
      } catch (const num::ArithmeticFault&) {
        continue;
      }
      if (!element.designed) continue;
      ++designed;
      std::map<std::string, std::string> printed;
      for (const console::Quantity& q : console::quantities_of(element.report)) printed[q.name] = q.value;
      ASSERT_FALSE(element.checks.empty()) << module.code;
      for (const Check& check : element.checks) {
        const std::string label(check.label);
        ASSERT_EQ(printed.count(label), 1u) << module.code << ": " << label;
        EXPECT_EQ(check.value, printed[label]) << module.code << ": " << label;
        const auto reference = kPrintedReferences.find(label);
        if (reference != kPrintedReferences.end() && check.rule != CheckRule::not_negative &&
            check.rule != CheckRule::at_most_100_m) {
          EXPECT_EQ(check.reference, printed[reference->second]) << module.code << ": " << label;
        }
        if (check.rule == CheckRule::at_least && check.label == "l") {
          const std::string& a = printed["a"];
          const std::string& b = printed["b"];
          EXPECT_EQ(check.reference, num::number_value(a) > num::number_value(b) ? a : b) << module.code;
        }
      }
    }
    EXPECT_GT(designed, 100) << module.code;
  }
}

}  // namespace
