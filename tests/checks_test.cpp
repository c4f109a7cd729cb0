// The checks of the designs: each compares a value as the report prints it
// with its limit, also as printed; on the limit a check passes, one unit past
// it it fails; its label and value are those of the report.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "check_cases.h"
#include "console/report.h"
#include "design_basis/checks.h"
#include "pile_caps/in_line_design.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

using design_basis::Check;
using design_basis::CheckRule;
using num::Ext;
using testing_support::element_of;
using testing_support::materials;

namespace {

// Matches on label and rule together, so a label that carries checks of two rules gives the one
// asked for. The pointer leads into the list passed in and holds only while that list lives. With
// no match it is nullptr, which the callers assert on before they dereference it.
const Check* check_named(const design_basis::Checks& checks, const std::string& label, CheckRule rule) {
  for (const Check& check : checks) {
    if (check.label == label && check.rule == rule) return &check;
  }
  return nullptr;
}

// What the value prints as decides, not the value itself: a stress a hair
// above 15 prints as 15 and passes; a length a hair short prints as the
// length it must reach; the smallest negative value still prints negative.
TEST(Checks, ValuesAreComparedAsTheyArePrinted) {
  // In extended precision the step between neighbouring values near 15 is about 8.7E-19, so 15
  // plus this hair is a different number from 15, yet the printed digits do not reach it.
  const Ext hair = Ext::of(1e-17L);
  struct Case {
    const char* what;
    Check check;
    std::string value;
    bool failed;
    std::string warning;
  };
  // The warning text is built whether or not the check failed: on the limit it still reads "15
  // excede 15", so only the failed flag tells the outcome. Ext(150) / 25 is 6, hence 5 passes as
  // below it and 6 does not. For the lengths the comparison is in centimetres, 79 against 80,
  // while the value is printed in metres as .79.
  const Case cases[] = {
      {"on the limit", design_basis::at_most("tensao", 15, 15), "15", false, "tensao: 15 excede 15"},
      {"a hair above, printed on it", design_basis::at_most("tensao", Ext(15) + hair, 15), "15", false, ""},
      {"one unit above", design_basis::at_most("tensao", 16, 15), "16", true, "tensao: 16 excede 15"},
      {"a fraction above", design_basis::at_most("ciz.lag", Ext(601) / 100, 6), "6.01", true,
       "ciz.lag: 6.01 excede 6"},
      {"below, as printed", design_basis::below("ciz", 5, Ext(150) / 25), "5", false, ""},
      {"equal is not below", design_basis::below("ciz", 6, Ext(150) / 25), "6", true, "ciz: 6 excede 6"},
      {"a length reaching the other",
       design_basis::at_least("l", Ext(80) / 100, "m", 80, "o pilar", 80, "cm"), ".8", false, ""},
      {"a length a centimetre short",
       design_basis::at_least("l", Ext(79) / 100, "m", 79, "o pilar", 80, "cm"), ".79", true,
       "l: .79 m menor que o pilar 80 cm"},
      {"zero", design_basis::not_negative("arm.broca", 0), "0", false, ""},
      {"a printed zero", design_basis::text_not_negative("h", " 0"), "0", false, ""},
      {"the smallest negative", design_basis::not_negative("arm.broca", -Ext::of(1e-30L)), "-1E-030", true,
       "arm.broca: -1E-030 negativo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.check.value, c.value) << c.what;
    EXPECT_EQ(c.check.failed, c.failed) << c.what;
    // An empty warning marks a case whose text is not compared, not one whose text must be empty.
    if (!c.warning.empty()) {
      EXPECT_EQ(design_basis::warning(c.check), c.warning) << c.what;
    }
  }
}

TEST(Checks, EachCheckOnEitherSideOfItsLimit) {
  for (const testing_support::CheckCase& c : testing_support::check_cases()) {
    const program::Element element = element_of(*program::module_named(c.item), c.answers);
    // An element that was not designed has no check worth looking up, so this stops the whole test
    // instead of going on to the next case.
    ASSERT_TRUE(element.designed) << c.item << " " << c.label << " " << c.value;
    const Check* check = check_named(element.checks, c.label, c.rule);
    ASSERT_NE(check, nullptr) << c.item << " " << c.label;
    EXPECT_EQ(check->value + " " + check->reference, c.value + " " + c.reference) << c.item << " " << c.label;
    EXPECT_EQ(check->failed, c.failed) << c.item << " " << c.label << " " << c.value;
    // The warnings are those of the whole element, so a case whose own check passes may still
    // expect the warning of another check. For the same reason any_failed is held against this
    // list and not against the flag of the case.
    EXPECT_EQ(design_basis::warnings(element.checks), c.warnings) << c.item << " " << c.label << " " << c.value;
    EXPECT_EQ(design_basis::any_failed(element.checks), !c.warnings.empty()) << c.item << " " << c.label;
  }
}

// The caps in line never print a shear stress near 15 kg/cm² with the piles
// their dialogues offer (13 at most): a slender pile of a large load takes
// them to their limit.
TEST(Checks, ShearOfTheCapsInLineOnEitherSideOfItsLimit) {
  // The rows, the type and the offered pile are static because each constexpr object here refers
  // to the one before it, and only an object of static storage has an address usable in a constant
  // expression.
  static constexpr design_basis::PileRow kSlenderRows[] = {{1000, 20}};
  static constexpr design_basis::PileType kSlender{"p", kSlenderRows, 2.5, "pre moldada"};
  static constexpr pile_caps::OfferedPile kSlenderPile{&kSlender, ""};
  struct CapCase {
    const pile_caps::InLineCap* cap;
    int P;
    std::string value;
    bool failed;
  };
  // Each cap is run at two loads, one whose stress prints on the limit and a larger one that
  // prints one unit past it: 95 and 102 for three piles, 129 and 138 for four. Every other answer
  // is the same in the four runs.
  for (const CapCase& c : {CapCase{&pile_caps::kThreeInLine, 95, "15", false},
                           CapCase{&pile_caps::kThreeInLine, 102, "16", true},
                           CapCase{&pile_caps::kFourInLine, 129, "15", false},
                           CapCase{&pile_caps::kFourInLine, 138, "16", true}}) {
    const pile_caps::CapAnswers answers{"B1", materials(150, 50), c.P, 20, 40, &kSlenderPile};
    const pile_caps::InLineDesign design = pile_caps::design_in_line(*c.cap, answers);
    const Check* check = check_named(design.checks, c.cap->shear_stress_label, CheckRule::at_most);
    ASSERT_NE(check, nullptr) << c.cap->shear_stress_label;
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
  // From the label of a check to the name of the quantity that the report prints as its limit: ciz
  // is held against the value printed as "ciz limite".
  const std::map<std::string, std::string> kPrintedReferences = {
      {"ciz", "ciz limite"}, {"puncao", "adm."}, {"ciz.lag", "adm. (ciz.lag)"}, {"tor.vig", "adm. (tor.vig)"},
      {"esp.broca(E)", "broca(dia)"}};
  // One generator serves all the modules in turn, so adding or moving a module changes the answers
  // drawn for those after it.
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
      // A name printed more than once keeps its last value.
      for (const console::Quantity& q : console::quantities_of(element.report)) printed[q.name] = q.value;
      ASSERT_FALSE(element.checks.empty()) << module.code;
      for (const Check& check : element.checks) {
        const std::string label(check.label);
        // Asserted before the lookup, because operator[] would add a missing label with an empty
        // value.
        ASSERT_EQ(printed.count(label), 1u) << module.code << ": " << label;
        EXPECT_EQ(check.value, printed[label]) << module.code << ": " << label;
        const auto reference = kPrintedReferences.find(label);
        if (reference != kPrintedReferences.end() && check.rule != CheckRule::not_negative) {
          EXPECT_EQ(check.reference, printed[reference->second]) << module.code << ": " << label;
        }
        if (check.rule == CheckRule::at_least && check.label == "l") {
          const std::string& a = printed["a"];
          const std::string& b = printed["b"];
          // The reference is the text of the larger side, but the sides are compared as numbers:
          // as texts, 9 would come after 10.
          EXPECT_EQ(check.reference, num::number_value(a) > num::number_value(b) ? a : b) << module.code;
        }
      }
    }
    // Keeps the test from passing on dropped draws alone: more than 100 of the 300 must reach the
    // checks.
    EXPECT_GT(designed, 100) << module.code;
  }
}

}  // namespace
