#include "numeric/numeric.h"

#include <cmath>

#include "numeric/elementary_functions.h"

namespace num {

void raise_fault(int code) { throw ArithmeticFault{code}; }

namespace {
Ext from(extended::Bits b) { return Ext::of_bits(b); }
}  // namespace

Ext pow(Ext base, Ext exponent) {
  if (base < 0 && floor(exponent) != exponent) raise_fault(kFaultInvalid);
  if (base == 0 && exponent < 0) raise_fault(kFaultDivisionByZero);
  return from(elementary::pow(base.bits(), exponent.bits()));
}

Ext sin(Ext x) { return from(elementary::sin(x.bits())); }
Ext cos(Ext x) { return from(elementary::cos(x.bits())); }
Ext tan(Ext x) { return from(elementary::tan(x.bits())); }
Ext atan(Ext x) { return from(elementary::atan(x.bits())); }

Ext log(Ext x) {
  if (x <= 0) raise_fault(kFaultInvalid);
  return from(elementary::log(x.bits()));
}

Ext log10(Ext x) {
  if (x <= 0) raise_fault(kFaultInvalid);
  return from(elementary::log10(x.bits()));
}

int decimal_exponent(Ext x) {
  // log10 x = log10(m / 2^63) + e · log10 2 in double precision is within
  // 10^−11 of it; farther than that from a whole number, its floor is that of
  // the exact logarithm and of the rounded one alike.
  const extended::Unpacked u = extended::unpack(x.bits());
  const double estimate = std::log10(std::ldexp(static_cast<double>(u.m), -63)) +
                          static_cast<double>(u.exponent) * 0.30102999566398120;
  const double below = std::floor(estimate);
  if (estimate - below > 1e-9 && below + 1 - estimate > 1e-9) return static_cast<int>(below);
  return static_cast<int>(integer_value(floor(log10(x))));
}

Ext exp(Ext x) { return from(elementary::exp(x.bits())); }

}  // namespace num
