#include "numeric/numeric.h"

#include <cmath>

namespace num {

void raise_fault(int code) { throw ArithmeticFault{code}; }

float Real::store(long double v) {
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
  // Within the range of a 64-bit integer (the values the designs meet), the
  // integer part is the truncation, one lower for a negative fraction.
  if (v > -9e18L && v < 9e18L && v != 0) {
    long double whole = static_cast<long double>(static_cast<long long>(v));
    if (whole > v) whole -= 1;
    return Ext::of(whole);
  }
  return Ext::of(std::floor(v));
}
Ext rounded(Ext x) { return floor(x + 0.5); }
Ext truncated2(Ext x) { return floor(x * 100) / 100; }

Ext abs(Ext x) { return Ext::of(std::fabs(x.value())); }

Ext sqrt(Ext x) {
  if (x.value() < 0) raise_fault(kFaultInvalid);
  return Ext::of(std::sqrt(x.value()));
}

Ext pow(Ext base, Ext exponent) {
  const long double b = base.value();
  const long double e = exponent.value();
  if (b < 0 && std::floor(e) != e) raise_fault(kFaultInvalid);
  if (b == 0 && e < 0) raise_fault(kFaultDivisionByZero);
  return Ext::of(std::pow(b, e));
}

Ext sin(Ext x) { return Ext::of(std::sin(x.value())); }
Ext cos(Ext x) { return Ext::of(std::cos(x.value())); }
Ext tan(Ext x) { return Ext::of(std::tan(x.value())); }
Ext atan(Ext x) { return Ext::of(std::atan(x.value())); }

Ext log(Ext x) {
  if (x.value() <= 0) raise_fault(kFaultInvalid);
  return Ext::of(std::log(x.value()));
}

Ext exp(Ext x) { return Ext::of(std::exp(x.value())); }

}  // namespace num
