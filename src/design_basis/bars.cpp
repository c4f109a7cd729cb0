#include "design_basis/bars.h"

#include <array>

namespace design_basis {

namespace {

const std::array<Bar, kBarCount> kCatalogue{{
    {"3/16", 0.18, 3},
    {"1/4", 0.32, 4},
    {"5/16", 0.49, 5},
    {"3/8", 0.71, 6},
    {"1/2", 1.27, 8},
    {"5/8", 1.98, 10},
    {"3/4", 2.85, 12},
    {"7/8", 3.88, 14},
    {"1", 5.07, 16},
    {"1 1/8", 6.41, 18},
    {"1 1/4", 7.92, 20},
}};

// The smallest whole number not below x.
Ext ceiling(Ext x) { return -num::floor(-x); }

SpacingSelection keep_spacing(int number, Real spacing) {
  if (spacing > 20) spacing = 20;
  return {number, bar(number).label, spacing};
}

}  // namespace

const Bar& bar(int number) { return kCatalogue.at(number - 1); }

Ext diameter_cm(const Bar& bar) { return Ext(bar.sixteenths * 254) / 1600; }

CountSelection select_by_count(Real A, int m) {
  for (int number = 1; number <= kBarCount; ++number) {
    const Real n = A / bar(number).area;
    if (n <= m) return {number, bar(number).label, m};
  }
  // Even bar 11 needs more than m bars: report as many as it needs.
  return {kBarCount, bar(kBarCount).label, ceiling(A / bar(kBarCount).area)};
}

SpacingSelection select_by_spacing(Real A, Ext W, Ext smin) {
  Real s;
  for (int number = 1; number <= kBarCount; ++number) {
    const Real n = A / bar(number).area;
    s = W / n;
    if (s >= smin) return keep_spacing(number, s);
  }
  // Even bar 11 needs a spacing below smin: keep bar 11 at the spacing it needs.
  return keep_spacing(kBarCount, s);
}

SpacingSelection select_by_spacing_per_metre(Real A) {
  Real s;
  for (int number = 1; number <= kBarCount; ++number) {
    s = 100 * bar(number).area / A;
    if (s >= 10) return keep_spacing(number, s);
  }
  return keep_spacing(kBarCount, s);
}

}  // namespace design_basis
