// Elements on either side of the limit of each check the answers can reach:
// a printed value on the limit and one unit past it, or zero and one unit
// below it. The design tests, the batch tests and the terminal tests run
// the same elements.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/checks.h"
#include "dialogue_runs.h"
#include "module_services/dialogue.h"
#include "program/modules.h"
#include "program/questions.h"
#include "test_support.h"

namespace testing_support {

struct CheckCase {
  std::string item;
  std::map<std::string, std::string> answers;  // by column; the module's example for the others
  // The check on its limit, as the design gives it.
  std::string label;
  console::CheckRule rule;
  std::string value, reference;
  bool failed;
  // The row's warnings, every failing check of the element.
  std::string warnings;
};

inline std::vector<CheckCase> check_cases() {
  using console::CheckRule;
  const auto cap = [](const char* P, const char* a, const char* b) {
    return std::map<std::string, std::string>{{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"P", P},
                                              {"a", a},       {"b", b},      {"estaca", "p"}};
  };
  const auto strip = [](const char* sadm, const char* q) {
    return std::map<std::string, std::string>{{"fck", "150"}, {"aco", "50"}, {"tipo", "a"},
                                              {"sadm", sadm}, {"q", q},      {"esp", "15"}};
  };
  const auto square = [](const char* sadm, const char* N, const char* a, const char* b) {
    return std::map<std::string, std::string>{{"fck", "150"}, {"aco", "50"}, {"tipo", "a"}, {"sadm", sadm},
                                              {"N", N},       {"a", a},      {"b", b}};
  };
  const auto boundary = [](const char* fck, const char* q, const char* wall, const char* dia, const char* soil) {
    return std::map<std::string, std::string>{{"fck", fck}, {"aco", "50"}, {"tipo", "a"}, {"q", q},   {"esp", wall},
                                              {"dia", dia}, {"CF", "100"}, {"solo", soil}};
  };
  // The slab's shear reaches its limit only on a beam some 32 m high (still
  // under the 100 m the designs go up to), its piles 5 cm apart.
  auto slab_shear = boundary("25", "48.35", "10", "50", "1");
  slab_shear["aco"] = "24";
  auto more_slab_shear = slab_shear;
  more_slab_shear["q"] = "48.36";
  const std::string spacing_5 = "esp.broca(E): 5E-002 m menor que broca(dia) 50 cm";
  auto weak_steel = boundary("60", "5.8775", "25", "25", "3");
  weak_steel["aco"] = "24", weak_steel["tipo"] = "b";
  auto weaker_steel = weak_steel;
  weaker_steel["q"] = "5.8776";
  const std::string tension_24 = "tensao tracao no bloco: 24 excede 15";
  return {
      // The two-pile cap's tension and punching stress, at most 15 kg/cm².
      {"1", cap("34.2", "20", "40"), "tensao tracao no bloco", CheckRule::at_most, "15", "15", false, ""},
      {"1", cap("35.7", "20", "40"), "tensao tracao no bloco", CheckRule::at_most, "16", "15", true,
       "tensao tracao no bloco: 16 excede 15"},
      {"1", cap("86", "40", "60"), "puncao no bloco", CheckRule::at_most, "15", "15", false,
       "tensao tracao no bloco: 23 excede 15"},
      {"1", cap("133", "40", "60"), "puncao no bloco", CheckRule::at_most, "16", "15", true,
       tension_24 + "; puncao no bloco: 16 excede 15"},
      // The strip footing's shear stress below its limit, as its line says.
      {"7", strip("20", "11"), "ciz", CheckRule::below, "5", "6", false, ""},
      {"7", strip("30", "13"), "ciz", CheckRule::below, "6", "6", true, "ciz: 6 excede 6"},
      // The square footing's punching stress within adm., its side not
      // shorter than the larger column side, and a punching stress below zero.
      {"8", square("30", "31", "20", "20"), "puncao", CheckRule::at_most, "60", "60", false, ""},
      {"8", square("30", "36", "20", "20"), "puncao", CheckRule::at_most, "61", "60", true, "puncao: 61 excede 60"},
      {"8", square("20", "12.25", "20", "80"), "l", CheckRule::at_least, ".8", "80", false, ""},
      {"8", square("20", "12", "20", "80"), "l", CheckRule::at_least, ".79", "80", true,
       "l: .79 m menor que o pilar 80 cm"},
      {"8", square("40", "5", "30", "30"), "puncao", CheckRule::not_negative, "0", "0", false, ""},
      {"8", square("15", "1", "20", "20"), "puncao", CheckRule::not_negative, "-1", "0", true, "puncao: -1 negativo"},
      // The eccentric footing's pile spacing not shorter than the pile
      // diameter (a 12 cm pile prints as 11), its slab shear within 6
      // kg/cm², its torsion stress on its admissible value (the beam grows
      // until it is within it), and its pile steel below zero.
      {"9", boundary("150", "14", "20", "10", "1"), "esp.broca(E)", CheckRule::at_least, ".1", "10", false, ""},
      {"9", boundary("150", "16", "20", "12", "1"), "esp.broca(E)", CheckRule::at_least, ".1", "11", true,
       "esp.broca(E): .1 m menor que broca(dia) 11 cm"},
      {"9", slab_shear, "ciz.lag", CheckRule::at_most, "6", "6", false, spacing_5},
      {"9", more_slab_shear, "ciz.lag", CheckRule::at_most, "6.01", "6", true,
       spacing_5 + "; ciz.lag: 6.01 excede 6"},
      {"9", boundary("150", "5", "10", "25", "1"), "tor.vig", CheckRule::at_most, "19", "19", false, ""},
      {"9", weak_steel, "arm.broca", CheckRule::not_negative, "0", "0", false, ""},
      {"9", weaker_steel, "arm.broca", CheckRule::not_negative, "-1E-002", "0", true,
       "arm.broca: -1E-002 negativo"},
  };
}

// One element through its module in this process: the dialogue answered at
// a console, the design, the report and the checks.
inline program::Element element_of(const program::Module& module,
                                   const std::map<std::string, std::string>& answers) {
  ConsoleFixture f;
  f.display.type(dialogue_keys(module, answers));
  services::ConsoleDialogue ask(f.console);
  return module.design->element(ask, nullptr);
}

}  // namespace testing_support
