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
  const std::string sign(console::kDiameterSign);
  // The strip footing's slab bars: 1 1/4 two and zero centimetres apart.
  const std::string slab_bars_2 = "arm.sap: " + sign + " 1 1/4 c/  2 com barras de 3.175 cm encostadas ou sobrepostas";
  return {
      // The two-pile cap's tension and punching stress, at most 15 kg/cm².
      {"1", cap("34.2", "20", "40"), "tensao tracao no bloco", CheckRule::at_most, "15", "15", false, ""},
      {"1", cap("35.7", "20", "40"), "tensao tracao no bloco", CheckRule::at_most, "16", "15", true,
       "tensao tracao no bloco: 16 excede 15"},
      {"1", cap("86", "40", "60"), "puncao no bloco", CheckRule::at_most, "15", "15", false,
       "tensao tracao no bloco: 23 excede 15"},
      {"1", cap("133", "40", "60"), "puncao no bloco", CheckRule::at_most, "16", "15", true,
       tension_24 + "; puncao no bloco: 16 excede 15"},
      // The plan of each cap holds its column: the two-pile cap's and the caps
      // in line's length side b, their width side a (as their sketches draw
      // the column), the three- and four-pile caps' length the larger side.
      {"1", cap("34.2", "50", "100"), "comprimento do bloco", CheckRule::at_least, "100", "100", false, ""},
      {"1", cap("34.2", "50", "101"), "comprimento do bloco", CheckRule::at_least, "100", "101", true,
       "comprimento do bloco: 100 cm menor que o pilar (b) 101 cm"},
      {"1", cap("34.2", "51", "100"), "largura do bloco", CheckRule::at_least, "50", "51", true,
       "largura do bloco: 50 cm menor que o pilar (a) 51 cm"},
      // A column typed in millimetres.
      {"1", cap("50", "200", "400"), "largura do bloco", CheckRule::at_least, "55", "200", true,
       "comprimento do bloco: 118 cm menor que o pilar (b) 400 cm; largura do bloco: 55 cm menor que o pilar (a) "
       "200 cm; tensao tracao no bloco: 17 excede 15"},
      {"2", cap("60", "20", "108"), "comprimento do bloco", CheckRule::at_least, "108", "108", false, ""},
      {"2", cap("60", "109", "20"), "comprimento do bloco", CheckRule::at_least, "108", "109", true,
       "comprimento do bloco: 108 cm menor que o pilar 109 cm"},
      {"3", cap("80", "100", "20"), "comprimento do bloco", CheckRule::at_least, "100", "100", false, ""},
      {"3", cap("80", "20", "101"), "comprimento do bloco", CheckRule::at_least, "100", "101", true,
       "comprimento do bloco: 100 cm menor que o pilar 101 cm"},
      {"5", cap("100", "60", "210"), "largura do bloco", CheckRule::at_least, "60", "60", false, ""},
      {"5", cap("100", "60", "211"), "comprimento do bloco", CheckRule::at_least, "210", "211", true,
       "comprimento do bloco: 210 cm menor que o pilar (b) 211 cm"},
      {"5", cap("100", "61", "210"), "largura do bloco", CheckRule::at_least, "60", "61", true,
       "largura do bloco: 60 cm menor que o pilar (a) 61 cm"},
      {"6", cap("160", "60", "285"), "comprimento do bloco", CheckRule::at_least, "285", "285", false, ""},
      {"6", cap("160", "60", "286"), "comprimento do bloco", CheckRule::at_least, "285", "286", true,
       "comprimento do bloco: 285 cm menor que o pilar (b) 286 cm"},
      {"6", cap("160", "61", "285"), "largura do bloco", CheckRule::at_least, "60", "61", true,
       "largura do bloco: 60 cm menor que o pilar (a) 61 cm"},
      // The strip footing's width on 100 m and a centimetre past it, and a
      // load typed in kgf/m: 750 m wide, its slab bars no spacing apart.
      {"7", strip("20", "2000"), "larg.sap(LS)", CheckRule::not_negative, "10000", "0", false, slab_bars_2},
      {"7", strip("20", "2000.2"), "larg.sap(LS)", CheckRule::at_most_100_m, "10001", "10000", true,
       "larg.sap(LS): 10001 cm excede 100 m; " + slab_bars_2},
      {"7", strip("20", "15000"), "arm.sap", CheckRule::bars_apart, sign + " 1 1/4 c/  0", "3.175", true,
       "alt.sap(HS): 22501 cm excede 100 m; alt.vig(HV): 56250 cm excede 100 m; larg.sap(LS): 75000 cm excede "
       "100 m; arm.sap: " + sign + " 1 1/4 c/  0 com barras de 3.175 cm encostadas ou sobrepostas; arm.dist: " +
       sign + " 1 1/4 c/  2 com barras de 3.175 cm encostadas ou sobrepostas"},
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
      // Its bars of 1 1/4 (3.175 cm) 6 cm apart, more than 2 cm clear; 5 and
      // 4 cm apart, less; 3 cm apart, no more than their diameter.
      {"8", square("20", "800", "20", "20"), "arm // b", CheckRule::clear_spacing, "1 1/4c/ 6", "3.175", false, ""},
      {"8", square("20", "820", "20", "20"), "arm // b", CheckRule::clear_spacing, "1 1/4c/ 5", "3.175", true,
       "arm // b: 1 1/4c/ 5 com menos de 2 cm livres entre barras de 3.175 cm; arm // a: 1 1/4c/ 5 com menos de 2 "
       "cm livres entre barras de 3.175 cm"},
      {"8", square("20", "1000", "20", "20"), "arm // a", CheckRule::clear_spacing, "1 1/4c/ 4", "3.175", true,
       "arm // b: 1 1/4c/ 4 com menos de 2 cm livres entre barras de 3.175 cm; arm // a: 1 1/4c/ 4 com menos de 2 "
       "cm livres entre barras de 3.175 cm"},
      {"8", square("20", "1500", "20", "20"), "arm // b", CheckRule::bars_apart, "1 1/4c/ 3", "3.175", true,
       "arm // b: 1 1/4c/ 3 com barras de 3.175 cm encostadas ou sobrepostas; arm // a: 1 1/4c/ 3 com barras de "
       "3.175 cm encostadas ou sobrepostas"},
      {"8", square("40", "5", "30", "30"), "puncao", CheckRule::not_negative, "0", "0", false, ""},
      {"8", square("15", "1", "20", "20"), "puncao", CheckRule::not_negative, "-1", "0", true, "puncao: -1 negativo"},
      // The eccentric footing's pile spacing longer than the pile diameter
      // (a 12 cm pile prints as 11): piles that touch fail, as those 30 cm
      // wide ,3 m apart do; its slab shear within 6 kg/cm², its torsion
      // stress on its admissible value (the beam grows until it is within
      // it), and its pile steel below zero.
      {"9", boundary("150", "14", "20", "9", "1"), "esp.broca(E)", CheckRule::longer_than, ".1", "9", false, ""},
      {"9", boundary("150", "14", "20", "10", "1"), "esp.broca(E)", CheckRule::longer_than, ".1", "10", true,
       "esp.broca(E): .1 m igual a broca(dia) 10 cm"},
      {"9", boundary("150", "16", "20", "12", "1"), "esp.broca(E)", CheckRule::longer_than, ".1", "11", true,
       "esp.broca(E): .1 m menor que broca(dia) 11 cm"},
      {"9", boundary("150", "15", "20", "30", "1"), "esp.broca(E)", CheckRule::longer_than, ".35", "30", false, ""},
      {"9", boundary("150", "16", "20", "30", "1"), "esp.broca(E)", CheckRule::longer_than, ".3", "30", true,
       "esp.broca(E): .3 m igual a broca(dia) 30 cm"},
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
