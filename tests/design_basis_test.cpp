#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design_basis/bars.h"
#include "design_basis/bending.h"
#include "design_basis/materials.h"
#include "design_basis/steel.h"
#include "module_services/dialogue.h"
#include "numeric/number_format.h"
#include "test_support.h"

namespace {

using design_basis::Materials;
using design_basis::OnInvalidType;
using design_basis::WorkingValues;
using num::Ext;
using num::Real;
using testing_support::ConsoleFixture;

// The stored value written with a fixed number of decimals, as the design
// tables quote it.
std::string decimals(Real x, int places) {
  char text[64];
  // Widening the stored float to double is exact, so the digits printed show the single-precision
  // rounding itself; this is how 4.070394 can be told from 4.070393.
  std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(x.stored()));
  return text;
}

// Pass only "a" or "b" as the type: the result of derive_constants is dropped here, so another
// letter would go unnoticed and leave the limit values at zero.
Materials derived(int fck, int steel_class, const std::string& type,
                  WorkingValues working = WorkingValues::set_now) {
  Materials m;
  m.fck = fck;
  m.steel_class = steel_class;
  m.steel_type = type;
  design_basis::derive_constants(m, working);
  return m;
}

// The figures can be redone by hand. For fck 150, class 50, type a: fcd = 150 / 1.4 / 1000 =
// 0.1071429, fyd = 50 / 1.15 / 10 = 4.347826 and xi_lim = 3.5 / (3.5 + 2.070393) = 0.628322. Type
// b adds 2 to the yield strain, so xi_lim falls to 3.5 / 7.570394 = 0.462327.
TEST(DesignConstants, MatchTheQuotedValues) {
  struct Row {
    int fck;
    int steel_class;
    const char* type;
    // A pointer to member, so that each row picks the constant it checks and one loop serves them
    // all.
    Real Materials::*field;
    const char* name;
    int places;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {150, 50, "a", &Materials::fcd, "fcd", 7, "0.1071429"},
      {180, 50, "a", &Materials::fcd, "fcd", 7, "0.1285714"},
      {150, 50, "a", &Materials::fyd, "fyd", 6, "4.347826"},
      {150, 50, "a", &Materials::eps_yd, "eps_yd", 6, "2.070393"},
      {150, 50, "a", &Materials::eps_y, "eps_y", 6, "2.070393"},
      {150, 50, "a", &Materials::xi_lim, "xi_lim", 6, "0.628322"},
      {150, 50, "a", &Materials::kz_lim, "kz_lim", 6, "0.748671"},
      {150, 50, "a", &Materials::kmd_lim, "kmd_lim", 6, "0.319876"},
      // 2 + the stored eps_yd, stored again: the last digit shows the rounding.
      {150, 50, "b", &Materials::eps_y, "eps_y", 6, "4.070394"},
      {150, 50, "b", &Materials::xi_lim, "xi_lim", 6, "0.462327"},
      {150, 50, "b", &Materials::kz_lim, "kz_lim", 6, "0.815069"},
      {150, 50, "b", &Materials::kmd_lim, "kmd_lim", 6, "0.256244"},
      {150, 24, "a", &Materials::fyd, "fyd", 6, "2.086957"},
      {150, 24, "a", &Materials::eps_yd, "eps_yd", 6, "0.993789"},
      {150, 24, "a", &Materials::xi_lim, "xi_lim", 6, "0.778853"},
      {150, 24, "a", &Materials::kz_lim, "kz_lim", 6, "0.688459"},
      {150, 24, "a", &Materials::kmd_lim, "kmd_lim", 6, "0.364622"},
  };
  for (const Row& row : rows) {
    const Materials m = derived(row.fck, row.steel_class, row.type);
    EXPECT_EQ(decimals(m.*row.field, row.places), row.expected)
        << row.name << " for fck " << row.fck << ", class " << row.steel_class << " type "
        << row.type;
  }
}

// The zeros expected for `later` are the initial values of a fresh Materials: derive_constants
// leaves both fields alone, and a module that asks for `later` has to set them itself.
TEST(DesignConstants, WorkingValuesAreSetOnlyInTheReferenceOrder) {
  const Materials now = derived(150, 50, "a", WorkingValues::set_now);
  EXPECT_EQ(now.working_concrete_strength.stored(), now.fcd.stored());
  EXPECT_EQ(now.working_steel_stress.stored(), now.fyd.stored());

  const Materials later = derived(150, 50, "a", WorkingValues::later);
  EXPECT_EQ(later.working_concrete_strength.stored(), 0.0f);
  EXPECT_EQ(later.working_steel_stress.stored(), 0.0f);
}

// The letter is matched exactly, so upper case, a trailing blank and an empty string all make
// derive_constants return false. Constants that need no type, such as fyd, are filled in all the
// same, while the limits stay at zero.
TEST(DesignConstants, InvalidTypeLetterDerivesNoLimitValues) {
  for (const char* type : {"A", "B", "a ", "x", ""}) {
    Materials m;
    m.fck = 150;
    m.steel_class = 50;
    m.steel_type = type;
    EXPECT_FALSE(design_basis::derive_constants(m, WorkingValues::set_now)) << '"' << type << '"';
    EXPECT_EQ(decimals(m.fyd, 6), "4.347826") << '"' << type << '"';
    EXPECT_EQ(m.xi_lim.stored(), 0.0f) << '"' << type << '"';
    EXPECT_EQ(m.kmd_lim.stored(), 0.0f) << '"' << type << '"';
  }
}

// Everything written so far, rows scrolled off the top included, without the
// empty rows at the bottom.
std::vector<std::string> transcript(const ConsoleFixture& f) {
  // Scrolled rows come first because they were printed first; the rows still on the screen are
  // numbered from 1. Empty rows inside the dialogue are kept, so they count in a comparison.
  std::vector<std::string> lines = f.display.scrolled_rows;
  for (int r = 1; r <= console::kTextRows; ++r) lines.push_back(f.row(r));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The screen lines of one pass of the material dialogue, one string a line.
std::vector<std::string> dialogue_pass(const std::string& fck, const std::string& steel_class,
                                       const std::string& type) {
  return testing_support::lines_of(testing_support::material_dialogue_transcript(fck, steel_class, type));
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

TEST(MaterialDialogue, RepeatsUntilTheTypeLetterIsLowerCaseAOrB) {
  ConsoleFixture f;
  // Upper case, a trailing blank and another letter are refused; a leading
  // blank is skipped when the text item is read.
  f.display.type("180\n40\nA\n150\n50\na \n210\n60\nx\n150\n50\n a\n");
  const Materials m = services::ConsoleDialogue(f.console).materials({});

  std::vector<std::string> expected;
  const std::string refused = "tipo de aco: a ou b (minuscula)";
  append(expected, dialogue_pass("180", "40", "A"));
  expected.push_back(refused);
  append(expected, dialogue_pass("150", "50", "a"));  // the trailing blank is not shown
  expected.push_back(refused);
  append(expected, dialogue_pass("210", "60", "x"));
  expected.push_back(refused);
  append(expected, dialogue_pass("150", "50", " a"));
  EXPECT_EQ(transcript(f), expected);
  EXPECT_EQ(f.console.screen().row, console::kTextRows);  // no further line end
  EXPECT_EQ(f.console.screen().column, 1);
  EXPECT_TRUE(f.display.keys.empty());

  EXPECT_EQ(m.steel_type, "a");
  EXPECT_EQ(decimals(m.fcd, 7), "0.1071429");
  EXPECT_EQ(decimals(m.xi_lim, 6), "0.628322");
  EXPECT_EQ(m.working_steel_stress.stored(), m.fyd.stored());
}

// Only one pass of keys is typed, since with `accept` the dialogue must not ask again.
TEST(MaterialDialogue, AcceptVariantKeepsAnInvalidLetter) {
  ConsoleFixture f;
  f.display.type("150\n50\nB\n");
  const Materials m = services::ConsoleDialogue(f.console).materials({OnInvalidType::accept});
  EXPECT_EQ(transcript(f), dialogue_pass("150", "50", "B"));
  EXPECT_EQ(m.steel_type, "B");
  EXPECT_EQ(decimals(m.fyd, 6), "4.347826");
}

TEST(MaterialDialogue, LaterWorkingValuesVariantRepeatsFromTheFckPrompt) {
  ConsoleFixture f;
  f.display.type("150\n50\nb \n150\n50\nb\n");
  const Materials m = services::ConsoleDialogue(f.console).materials({OnInvalidType::repeat, WorkingValues::later});

  std::vector<std::string> expected;
  append(expected, dialogue_pass("150", "50", "b"));
  expected.push_back("tipo de aco: a ou b (minuscula)");
  append(expected, dialogue_pass("150", "50", "b"));
  EXPECT_EQ(transcript(f), expected);

  EXPECT_EQ(m.steel_type, "b");
  EXPECT_EQ(decimals(m.kmd_lim, 6), "0.256244");
  EXPECT_EQ(m.working_concrete_strength.stored(), 0.0f);  // set later by the module
  EXPECT_EQ(m.working_steel_stress.stored(), 0.0f);
}

// Type a is a straight line, 2.1 times the strain, cut off at fyd: 1.8 gives 3.78 and 4.0 gives
// 4.347826. Type b leaves that line at 0.7 eps_yd, about 1.449, and rises more slowly: at eps_yd
// it has 3.695652, which is 0.85 fyd, and it comes to fyd only at eps_yd + 2, about 4.07. The
// stress takes the sign of the strain.
TEST(SteelStress, Class50TableForBothTypes) {
  const Materials a = derived(150, 50, "a");
  const Materials b = derived(150, 50, "b");
  struct Row {
    const char* strain;
    Real eps_s;
    const char* type_a;
    const char* type_b;
  };
  const std::vector<Row> rows = {
      {"-1", -1, "-2.100000", "-2.100000"},
      {"1.0", 1.0, "2.100000", "2.100000"},
      {"1.8", 1.8, "3.780000", "3.459834"},
      {"2.0", 2.0, "4.200000", "3.641400"},
      {"eps_yd", a.eps_yd, "4.347826", "3.695652"},
      {"eps_yd + 1", a.eps_yd + 1, "4.347826", "4.021739"},
      {"4.0", 4.0, "4.347826", "4.324872"},
      {"5.0", 5.0, "4.347826", "4.347826"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(decimals(design_basis::steel_stress(a, row.eps_s), 6), row.type_a)
        << "type a at " << row.strain;
    EXPECT_EQ(decimals(design_basis::steel_stress(b, row.eps_s), 6), row.type_b)
        << "type b at " << row.strain;
  }
}

// On each side of every range bound the stress is the same to within the
// single-precision rounding: the pieces join.
TEST(SteelStress, PiecesJoinAtEveryBound) {
  for (const char* type : {"a", "b"}) {
    const Materials m = derived(150, 50, type);
    const struct {
      const char* name;
      Ext bound;
    } bounds[] = {
        {"0.7 eps_yd", 0.7 * m.eps_yd},
        {"eps_yd", m.eps_yd},
        {"eps_yd + 2", m.eps_yd + 2},
    };
    for (const auto& bound : bounds) {
      // The largest stored strain in the lower range and the next one up.
      float below = Real(bound.bound).stored();
      // Rounding the bound to single precision may land above it, which would put both samples in
      // the upper range; one step towards zero brings the lower one back. The comparison is made
      // in Ext because the bound need not fit a float.
      if (Ext(Real(below)) > bound.bound) below = std::nextafter(below, 0.0f);
      const float above = std::nextafter(below, 10.0f);
      const Real stress_below = design_basis::steel_stress(m, Real(Ext::of(below)));
      const Real stress_above = design_basis::steel_stress(m, Real(Ext::of(above)));
      // Near 4, neighbouring floats are about 4.8e-7 apart, so 2e-6 leaves room for a few rounding
      // steps but not for a visible jump between two formulas.
      EXPECT_NEAR(stress_below.stored(), stress_above.stored(), 2e-6)
          << "type " << type << " at " << bound.name;
    }
  }
}

// The strains run from -1 to 7, well past the last bound at about 4.07, so the flat part at fyd is
// covered too.
TEST(SteelStress, ColdWorkedNeverExceedsFydAndNeverFalls) {
  const Materials m = derived(150, 50, "b");
  Real previous = design_basis::steel_stress(m, -1);
  for (int step = -99; step <= 700; ++step) {
    // Step is made an Ext before the division; as integers, -99 / 100 would be 0 and most strains
    // would be lost.
    const Real eps_s = Ext(step) / 100;
    const Real stress = design_basis::steel_stress(m, eps_s);
    EXPECT_GE(stress.stored(), previous.stored()) << "at " << eps_s.stored();
    EXPECT_LE(stress.stored(), m.fyd.stored()) << "at " << eps_s.stored();
    previous = stress;
  }
}

// Each bar's diameter is its inch size in cm, printed as its decimal value,
// and the circle of that diameter has the bar's area to within 2 % (the
// areas are rounded).
TEST(BarCatalogue, DiametersAreTheInchSizesAndAgreeWithTheAreas) {
  const std::vector<std::string> printed = {" .47625", " .635", " .79375", " .9525", " 1.27", " 1.5875",
                                            " 1.905",  " 2.2225", " 2.54",   " 2.8575", " 3.175"};
  for (int number = 1; number <= design_basis::kBarCount; ++number) {
    const design_basis::Bar& bar = design_basis::bar(number);
    const Ext d = design_basis::diameter_cm(bar);
    EXPECT_EQ(num::number_text(d), printed[static_cast<std::size_t>(number - 1)]) << bar.label;
    const long double circle = 3.14159265358979L * d.value() * d.value() / 4;
    EXPECT_NEAR(static_cast<double>(circle / bar.area.stored()), 1, 0.02) << bar.label;
  }
}

// The first bar of which m pieces cover the area is taken, and the count reported is then m
// itself, not the fewest that would do: 45 / 7.92 = 5.68 needs six bars 11, yet 7 are reported.
// When even bar 11 falls short, the count is rounded up from the area: 100 / 7.92 = 12.63 gives 13
// for either m.
TEST(BarSelection, ByCount) {
  // Areas taken from the bar table put the "exactly" rows right on the limit, where m bars must
  // still count as enough. The row with 39.61 lies just past 5 × 7.92 = 39.60.
  const Ext bar_10 = design_basis::bar(10).area, bar_11 = design_basis::bar(11).area;
  struct Row {
    const char* name;
    Ext A;
    int m;
    int bar_number;
    const char* label;
    float count;
  };
  const std::vector<Row> rows = {
      {"3.5 cm2, m 5", 3.5, 5, 4, "3/8", 5},
      {"no steel", 0, 7, 1, "3/16", 7},
      {"exactly 7 bars 10", 7 * bar_10, 7, 10, "1 1/8", 7},
      // 45/6.41 = 7.02 bars 10: the last bar is the first that fits.
      {"45 cm2, m 7: bar 11 by count", 45, 7, 11, "1 1/4", 7},
      {"exactly 5 bars 11", 5 * bar_11, 5, 11, "1 1/4", 5},
      // Past bar 11: keep it and report every bar it needs.
      {"just over 5 bars 11", 39.61, 5, 11, "1 1/4", 6},
      {"100 cm2, m 2", 100, 2, 11, "1 1/4", 13},
      {"100 cm2, m 7", 100, 7, 11, "1 1/4", 13},
  };
  for (const Row& row : rows) {
    const auto chosen = design_basis::select_by_count(row.A, row.m);
    EXPECT_EQ(chosen.bar_number, row.bar_number) << row.name;
    EXPECT_EQ(chosen.label, row.label) << row.name;
    EXPECT_EQ(chosen.count.stored(), row.count) << row.name;
  }
}

// The first bar whose spacing W·a/A reaches smin is taken, and the cap of 20 applies afterwards.
// With smin 15 over 100, bar 5 of 1.27 cm2 would space at 100 × 1.27 / 5 = 25.4 and is reported at
// 20.
TEST(BarSelection, BySpacing) {
  struct Row {
    const char* name;
    Ext A;
    int W;
    int smin;
    int bar_number;
    const char* label;
    float spacing;
  };
  const std::vector<Row> rows = {
      // n = A/a and s = W/n, each stored in single precision.
      {"10 cm2/m over 200", 10, 200, 10, 4, "3/8", 14.1999989f},
      {"small area, capped", 0.5, 200, 10, 1, "3/16", 20},
      {"smin 15 over 100, capped", 5, 100, 15, 5, "1/2", 20},  // bar 4 gives 14.2
      // Bar 10 spaces at 8.55, bar 11 at 10.56: the last bar is the first that fits.
      {"150 cm2/m over 200: bar 11 by spacing", 150, 200, 10, 11, "1 1/4", 10.5600004f},
      // Past bar 11: keep it at the spacing it needs, below smin.
      {"160 cm2/m over 200", 160, 200, 10, 11, "1 1/4", 9.89999962f},
      {"200 cm2/m over 200", 200, 200, 10, 11, "1 1/4", 7.92000008f},
  };
  for (const Row& row : rows) {
    const auto chosen = design_basis::select_by_spacing(row.A, row.W, row.smin);
    EXPECT_EQ(chosen.bar_number, row.bar_number) << row.name;
    EXPECT_EQ(chosen.label, row.label) << row.name;
    // The comparison is exact and the literals have enough digits to name one float, so a change
    // in where the steps are rounded fails here: 14.1999989 is expected, not 14.2.
    EXPECT_EQ(chosen.spacing.stored(), row.spacing) << row.name;
  }
}

// The strip is 100 wide and the least spacing is the function's own. At 10 cm2, bar 4 of 0.71 cm2
// would space at 7.1 and is passed over for bar 5 at 12.7.
TEST(BarSelection, BySpacingPerMetre) {
  struct Row {
    const char* name;
    Ext A;
    int bar_number;
    const char* label;
    float spacing;
  };
  const std::vector<Row> rows = {
      {"10 cm2/m", 10, 5, "1/2", 12.7f},
      {"small area, capped", 0.5, 1, "3/16", 20},
      {"100 cm2/m, past bar 11", 100, 11, "1 1/4", 7.92f},
  };
  for (const Row& row : rows) {
    const auto chosen = design_basis::select_by_spacing_per_metre(row.A);
    EXPECT_EQ(chosen.bar_number, row.bar_number) << row.name;
    EXPECT_EQ(chosen.label, row.label) << row.name;
    EXPECT_EQ(chosen.spacing.stored(), row.spacing) << row.name;
  }
  // The spacing is 100·a/A in one expression, stored once; going through a
  // stored bar count first would give 13.1386871.
  EXPECT_EQ(design_basis::select_by_spacing_per_metre(Real(1.37)).spacing.stored(), 13.1386862f);
}

// The choice by count takes a zero area and gives bar 1, but here the area is a divisor, so a
// caller with no steel must expect the fault. ADD_FAILURE is reached only when the call returns
// without throwing.
TEST(BarSelection, NoAreaMakesTheSpacingADivisionByZero) {
  try {
    design_basis::select_by_spacing(0, 200, 10);
    ADD_FAILURE() << "by spacing";
  } catch (const num::ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, num::kFaultDivisionByZero);
  }
  try {
    design_basis::select_by_spacing_per_metre(0);
    ADD_FAILURE() << "per metre";
  } catch (const num::ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, num::kFaultDivisionByZero);
  }
}

}  // namespace

namespace {

// The cap section of the three-pile cap in line on 30 cm piles under 100 t
// (60 × 75 cm, end-pile reaction 33.2226 t over a 75 cm span), and a small
// moment that leaves only the minimum steel.
TEST(SectionBending, SinglyDoublyAndMinimumSteel) {
  // The kmd expected is Md / (b·d²·fcd) with d = 75 - 5 = 70. For fck 150 that is 3488.4 / (60 ×
  // 4900 × 0.1071429) = 0.111, below the limit of 0.319876, so tension steel is enough. At fck 40
  // the same moment gives 0.415, above the limit, and compression steel appears.
  struct Row {
    int fck;
    double Md;  // t·cm
    bool doubly_reinforced;
    const char* kmd;
    const char* As;
    const char* As_compression;
  };
  const Row rows[] = {
      {150, 1.4 * 33.2226 * 75, false, "0.111", "12.33", "0.00"},
      {40, 1.4 * 33.2226 * 75, true, "0.415", "14.63", "2.84"},
      {150, 100, false, "0.003", "6.75", "0.00"},  // 0.15 % of 60 × 75
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("fck " + std::to_string(row.fck) + ", Md " + std::to_string(row.Md));
    const Materials m = derived(row.fck, 50, "a");
    const auto bending = design_basis::design_section_for_bending(m, 60, 75, 5, row.Md);
    EXPECT_EQ(bending.doubly_reinforced, row.doubly_reinforced);
    EXPECT_EQ(decimals(bending.kmd, 3), row.kmd);
    EXPECT_EQ(decimals(bending.As, 2), row.As);
    EXPECT_EQ(decimals(bending.As_compression, 2), row.As_compression);
  }
}

}  // namespace
