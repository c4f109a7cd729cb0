// A model of the design basis written apart from the program, for the tests
// to hold the modules' stored design values against: the design constants,
// the steel stress, the bar catalogue and its two walks and the bending
// design of a rectangular section, in the 80-bit extended format with each
// stored value rounded to float where the formulas store it, in their order.
// It shares nothing with the program but the arithmetic types (each
// operation of which is held against the x87 unit by the arithmetic's own
// tests, so the model computes alike on every processor) and the types it
// is compared with. Each module's own steps are in its own model.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "design_basis/bars.h"
#include "design_basis/materials.h"
#include "numeric/numeric.h"

namespace design_model {

using X = num::Ext;

// A value as it is stored: the extended value rounded to single precision.
inline float stored(X value) { return num::Real(value).stored(); }

struct Materials {
  float fck, steel_class;
  std::string type;
  float fcd, fyd, eps_yd, eps_cu, Es, eps_y, xi_lim, kz_lim, kmd_lim;
};

// The constants in the reference order, each from the stored earlier ones.
inline Materials materials(float fck, float steel_class, const std::string& type) {
  Materials m{};
  m.fck = fck;
  m.steel_class = steel_class;
  m.type = type;
  m.fcd = stored(X(fck) / 1400);
  m.fyd = stored(X(steel_class) / 11.5);
  m.eps_yd = stored(X(steel_class) / 24.15);
  m.eps_cu = stored(3.5);
  m.Es = stored(2.1);
  m.eps_y = type == "a" ? m.eps_yd : stored(2 + X(m.eps_yd));
  m.xi_lim = stored(3.5 / (X(m.eps_y) + 3.5));
  m.kz_lim = stored(1 - 0.4 * X(m.xi_lim));
  m.kmd_lim = stored(0.68 * X(m.xi_lim) - 0.272 * (X(m.xi_lim) * m.xi_lim));
  return m;
}

// The design stress (t/cm²) at a steel strain in per mille: elastic up to
// 70 % of the yield strain; then hot-rolled steel stays elastic up to it and
// flat beyond, while cold-worked steel bends away to 85 % of fyd at the yield
// strain and rises to fyd 2 per mille past it. The range each strain falls in
// is counted for the grid's coverage (1 to 4).
struct StressRanges {
  std::array<int, 5> hits{};
};
inline float steel_stress(const Materials& m, float eps, StressRanges* ranges = nullptr) {
  const bool cold_worked = m.type == "b";
  float base, factor;
  int range;
  if (eps <= 0.7 * X(m.eps_yd)) {
    range = 1;
    base = stored(X(m.Es) * eps);
    factor = 1;
  } else if (eps <= m.eps_yd) {
    range = 2;
    base = stored(X(m.Es) * eps);
    factor = cold_worked ? stored(1.35 - X(eps) / 2 / m.eps_yd) : 1;
  } else if (eps <= X(m.eps_yd) + 2) {
    range = 3;
    base = m.fyd;
    factor = cold_worked ? stored(0.85 + (1 - 0.85) * (X(eps) - m.eps_yd) / 2) : 1;
  } else {
    range = 4;
    base = m.fyd;
    factor = 1;
  }
  if (ranges) ++ranges->hits[range];
  return stored(X(factor) * base);
}

// The bending design of the cap section of width bc and height h (cm) with
// cover c to both layers, for the design moment Md (t·cm).
struct Bending {
  float d, z_lim, kmd;
  bool doubly_reinforced;
  bool minimum_steel;  // the 0.15 % of the gross section governs
  float sigma_s, As, As_compression;
};
inline Bending section_bending(const Materials& m, float bc, float h, float c, float Md,
                               StressRanges* ranges = nullptr) {
  Bending b{};
  b.d = stored(X(h) - c);
  const X d = b.d;
  b.z_lim = stored(d * m.kz_lim);
  b.kmd = stored(X(Md) / (X(bc) * m.fcd * (d * d)));
  b.doubly_reinforced = b.kmd > m.kmd_lim;
  if (!b.doubly_reinforced) {
    const float xi = stored(1.25 - num::sqrt(1.5625 - 3.6765 * X(b.kmd)));
    const float z = stored(d * (1 - 0.4 * X(xi)));
    const float eps_s = stored(3.5 * (1 - X(xi)) / xi);
    b.sigma_s = steel_stress(m, eps_s, ranges);
    b.As = stored(X(Md) / z / b.sigma_s);
    if (0.15 * X(bc) * h / 100 > b.As) {
      b.As = stored(0.15 * X(bc) * h / 100);
      b.minimum_steel = true;
    }
    b.As_compression = 0;
  } else {
    const float M_lim = stored(X(bc) * m.kmd_lim * m.fcd * (d * d));
    const float dM = stored(X(Md) - M_lim);
    const float eps_compression = stored(3.5 * (X(m.xi_lim) - X(c) / d) / m.xi_lim);
    const float sigma_compression = steel_stress(m, eps_compression, ranges);
    const float eps_s = stored(3.5 * (1 - X(m.xi_lim)) / m.xi_lim);
    b.sigma_s = steel_stress(m, eps_s, ranges);
    b.As = stored(X(M_lim) / b.z_lim / b.sigma_s + X(dM) / (d - c) / b.sigma_s);
    b.As_compression = stored(X(dM) / (d - c) / sigma_compression);
  }
  return b;
}

// The catalogue, thinnest first.
struct CatalogueBar {
  const char* label;
  float area;  // cm²
};
inline constexpr std::array<CatalogueBar, 11> kCatalogue{{
    {"3/16", 0.18f},
    {"1/4", 0.32f},
    {"5/16", 0.49f},
    {"3/8", 0.71f},
    {"1/2", 1.27f},
    {"5/8", 1.98f},
    {"3/4", 2.85f},
    {"7/8", 3.88f},
    {"1", 5.07f},
    {"1 1/8", 6.41f},
    {"1 1/4", 7.92f},
}};

// A bar picked from the catalogue (number 1 to 11) with its count or its
// spacing; `short_of_bars` where even the largest bar misses the rule, which
// then keeps it with what it needs.
struct Pick {
  int number;
  float value;
  bool short_of_bars;
};

// The first bar of which m cover the area A; past the largest bar, as many of
// it as the area needs.
inline Pick by_count(float A, int m) {
  for (int i = 0; i < 11; ++i) {
    if (stored(X(A) / kCatalogue[i].area) <= m) return {i + 1, float(m), false};
  }
  return {11, stored(-num::floor(-(X(A) / kCatalogue[10].area))), true};
}

// The first bar at a spacing of at least smin over the width W (cm), a whole
// number or a stored value, the spacing reported at most 20; past the largest
// bar, its own spacing.
inline Pick by_spacing(float A, X W, X smin) {
  float s = 0;
  for (int i = 0; i < 11; ++i) {
    const float n = stored(X(A) / kCatalogue[i].area);
    s = stored(W / n);
    if (X(s) >= smin) return {i + 1, s > 20 ? 20.0f : s, false};
  }
  return {11, s, true};
}

// The text of a whole number as the reports print it (no trailing blank).
inline std::string whole_number_text(X value) { return " " + std::to_string(num::integer_value(value)); }
// A spacing rounded to the nearest whole number, halves up, as text.
inline std::string rounded_text(float value) { return whole_number_text(num::floor(X(value) + 0.5)); }

// A value to the decimals the caps' worked examples quote it with.
inline std::string quoted(float x, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(x));
  return text;
}

// Two stored values are the same float; shown to nine digits when not.
inline testing::AssertionResult same_float(const char* program_text, const char* model_text, float program,
                                           float model) {
  if (program == model) return testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.9g (program) against %.9g (model)", program, model);
  return testing::AssertionFailure() << program_text << " is not " << model_text << ": " << text;
}
#define EXPECT_SAME_FLOAT(program, model) EXPECT_PRED_FORMAT2(design_model::same_float, program, model)

inline void expect_same_pick(const char* what, const design_basis::CountSelection& program, const Pick& model) {
  SCOPED_TRACE(what);
  EXPECT_EQ(program.bar_number, model.number);
  EXPECT_EQ(program.label, kCatalogue[model.number - 1].label);
  EXPECT_SAME_FLOAT(program.count.stored(), model.value);
}
inline void expect_same_pick(const char* what, const design_basis::SpacingSelection& program, const Pick& model) {
  SCOPED_TRACE(what);
  EXPECT_EQ(program.bar_number, model.number);
  EXPECT_EQ(program.label, kCatalogue[model.number - 1].label);
  EXPECT_SAME_FLOAT(program.spacing.stored(), model.value);
}

inline void expect_same_materials(const design_basis::Materials& p, const Materials& m) {
  EXPECT_SAME_FLOAT(p.fcd.stored(), m.fcd);
  EXPECT_SAME_FLOAT(p.fyd.stored(), m.fyd);
  EXPECT_SAME_FLOAT(p.eps_yd.stored(), m.eps_yd);
  EXPECT_SAME_FLOAT(p.eps_cu.stored(), m.eps_cu);
  EXPECT_SAME_FLOAT(p.Es.stored(), m.Es);
  EXPECT_SAME_FLOAT(p.eps_y.stored(), m.eps_y);
  EXPECT_SAME_FLOAT(p.xi_lim.stored(), m.xi_lim);
  EXPECT_SAME_FLOAT(p.kz_lim.stored(), m.kz_lim);
  EXPECT_SAME_FLOAT(p.kmd_lim.stored(), m.kmd_lim);
  EXPECT_SAME_FLOAT(p.working_concrete_strength.stored(), m.fcd);
  EXPECT_SAME_FLOAT(p.working_steel_stress.stored(), m.fyd);
}

// The paths a grid of answers takes, by name, so that a grid that stops
// reaching one fails instead of passing on what is left. Each path is named
// at every input, taken or not.
class PathTally {
 public:
  void taken(const std::string& name, bool now) { counts_[name] += now ? 1 : 0; }

  // What a walk of the catalogue by spacing came to.
  void spacing(const std::string& walk, const Pick& p) {
    taken(walk + ": the first bar", p.number == 1);
    taken(walk + ": a later bar", p.number > 1 && !p.short_of_bars);
    taken(walk + ": spacing capped at 20", !p.short_of_bars && p.value == 20);
    taken(walk + ": spacing below 20", !p.short_of_bars && p.value < 20);
    taken(walk + ": past the largest bar", p.short_of_bars);
  }
  // What a walk by count came to.
  void count(const std::string& walk, const Pick& p) {
    taken(walk + ": the first bar", p.number == 1);
    taken(walk + ": a later bar", p.number > 1 && !p.short_of_bars);
    taken(walk + ": past the largest bar", p.short_of_bars);
  }

  // The paths never taken, by name.
  std::string missing() const {
    std::string names;
    for (const auto& [name, count] : counts_) {
      if (count == 0) names += (names.empty() ? "" : ", ") + name;
    }
    return names;
  }

 private:
  std::map<std::string, int> counts_;
};

}  // namespace design_model
