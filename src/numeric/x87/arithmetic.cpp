// The x87 backend: every operation the unit's own, on long double.
#include <cmath>

#include "numeric/numeric.h"

namespace num {

const char* arithmetic_name() { return "hardware x87"; }

float Real::store(Ext e) {
  const long double v = e.value();
  if (std::isnan(v)) raise_fault(kFaultInvalid);
  const float f = static_cast<float>(v);
  if (std::isinf(f)) raise_fault(kFaultOverflow);
  return f;
}

Ext operator+(Ext a, Ext b) { return Ext::of(a.value() + b.value()); }
Ext operator-(Ext a, Ext b) { return Ext::of(a.value() - b.value()); }
Ext operator*(Ext a, Ext b) { return Ext::of(a.value() * b.value()); }
Ext operator/(Ext a, Ext b) {
  if (b.value() == 0) raise_fault(kFaultDivisionByZero);
  return Ext::of(a.value() / b.value());
}
Ext operator-(Ext a) { return Ext::of(-a.value()); }

Ext floor(Ext x) {
  const long double v = x.value();
  // Within the range of a 64-bit integer (the values the designs meet): v
  // rounded to the nearest whole number by adding and taking away 2^63, where
  // the 64-bit significand keeps no fraction, then one lower if that went up.
  // The unit's conversion to an integer would truncate instead, but only
  // after switching its rounding mode there and back, which stalls it.
  if (v > -9e18L && v < 9e18L && v != 0) {
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    long double whole = v > 0 ? (v + kTwoTo63) - kTwoTo63 : (v - kTwoTo63) + kTwoTo63;
    if (whole > v) whole -= 1;
    return Ext::of(whole);
  }
  return Ext::of(std::floor(v));
}
// rint, not nearbyint: the same value, without saving and restoring the
// unit's environment (slow) to keep the inexact flag, which nothing reads.
Ext nearest_even(Ext x) { return Ext::of(std::rint(x.value())); }
// A whole number converts alike in every rounding mode: in the unit's own
// (rounding to nearest), which needs no switch of modes.
long long integer_value(Ext whole) { return std::llrint(whole.value()); }
Ext abs(Ext x) { return Ext::of(std::fabs(x.value())); }
// Here, beside the operations and the integer part, which they then inline:
// the batch rounds every value it prints.
Ext rounded(Ext x) { return floor(x + 0.5); }
Ext truncated2(Ext x) { return floor(x * 100) / 100; }

Ext sqrt(Ext x) {
  if (x.value() < 0) raise_fault(kFaultInvalid);
  return Ext::of(std::sqrt(x.value()));
}

}  // namespace num
