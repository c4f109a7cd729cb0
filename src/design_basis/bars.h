// The catalogue of eleven reinforcing bars and the two ways of walking it.
// A walk never goes past bar 11: when even bar 11 does not meet the rule it
// keeps bar 11 and reports what bar 11 needs, never less steel than required.
#pragma once

#include <string>

#include "numeric/numeric.h"

namespace design_basis {

using num::Ext;
using num::Real;

inline constexpr int kBarCount = 11;

struct Bar {
  const char* label;  // nominal diameter in inches, e.g. "3/8"
  Real area;          // cm²
  int sixteenths;     // the nominal diameter in sixteenths of an inch
};

// Bar number 1..11.
const Bar& bar(int number);

// A bar's nominal diameter in cm (2.54 cm an inch), printed as its decimal
// value ("3.175" for 1 1/4).
Ext diameter_cm(const Bar& bar);

struct CountSelection {
  int bar_number;
  std::string label;
  Real count;  // m, or the whole number of bars 11 needed when bar 11 is short
};

// The first bar of which at most m cover the area A (cm²). The area, like
// every area the selections take, is a stored value.
CountSelection select_by_count(Real A, int m);

struct SpacingSelection {
  int bar_number;
  std::string label;
  Real spacing;  // cm, at most 20; below smin only when bar 11 is short
};

// The first bar that covers A (cm² per width W) at a spacing of at least smin.
SpacingSelection select_by_spacing(Real A, Ext W, Ext smin);

// The eccentric footing's walk: spacing 100·a/A in one expression, minimum 10 cm.
SpacingSelection select_by_spacing_per_metre(Real A);

}  // namespace design_basis
