// The software backend: every operation on the format's bits, in integers.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "numeric/numeric.h"

namespace num {

// Each operator unwraps its Ext operands to bits, hands them to the integer routines in extended
// and wraps the result again. Faults are raised around those calls: a zero divisor or negative
// root before the work, NaN and overflow when a value is stored as a float. Only the long double
// conversions depend on the platform's format.
const char* arithmetic_name() { return "software"; }

namespace backend {

Value of_long_double(long double v) {
  if constexpr (LDBL_MANT_DIG == 64) {
    return extended::bits_of_x87(v);
  } else {
    // A wider or narrower format: its value rounded once to 64 bits.
    const bool negative = std::signbit(v);
    if (std::isnan(v)) return extended::kDefaultNaN;
    if (std::isinf(v)) return extended::with_sign(extended::kInfinity, negative);
    if (v == 0) return extended::with_sign(extended::Bits{}, negative);
    int exponent;
    const long double fraction = std::frexp(std::fabs(v), &exponent);  // in [1/2, 1)
    const long double high = std::floor(std::ldexp(fraction, 64));
    const long double rest = std::ldexp(std::ldexp(fraction, 64) - high, 64);  // the next 64 bits and below
    const long double low = std::floor(rest);
    extended::Uint128 m = (static_cast<extended::Uint128>(static_cast<std::uint64_t>(high)) << 64) |
                          static_cast<std::uint64_t>(low);
    // Bits below the 128 kept are folded into the lowest one, so a value just above a halfway
    // point is not rounded as a tie.
    if (rest != low) m |= 1;
    // The fraction is below 1, so its leading bit stands for 2^(exponent − 1): 1.0 splits into 0.5
    // · 2^1 and gets the bare bias.
    return extended::round_to_extended(negative, exponent - 1 + extended::kExponentBias, m);
  }
}

long double long_double_of(Value bits) {
  if constexpr (LDBL_MANT_DIG == 64) {
    return extended::x87_of_bits(bits);
  } else {
    const bool negative = extended::sign_of(bits);
    if (extended::is_nan(bits)) return std::nanl("");
    if (extended::is_infinite(bits)) return negative ? -HUGE_VALL : HUGE_VALL;
    if (extended::is_zero(bits)) return negative ? -0.0L : 0.0L;
    const extended::Unpacked u = extended::unpack(bits);
    // The top bit of m stands for 2^exponent, hence the 63: m = 2^63 with exponent 0 gives 1.
    const long double magnitude = std::ldexp(static_cast<long double>(u.m), u.exponent - 63);
    return negative ? -magnitude : magnitude;
  }
}

}  // namespace backend

namespace {
Ext of(extended::Bits b) { return Ext::of_bits(b); }
}  // namespace

float Real::store(Ext v) {
  if (extended::is_nan(v.bits())) raise_fault(kFaultInvalid);
  const float f = extended::to_float(v.bits());
  // Catches both a finite value too large for a float and an infinity passed in.
  if (std::isinf(f)) raise_fault(kFaultOverflow);
  return f;
}

Ext operator+(Ext a, Ext b) { return of(extended::add(a.bits(), b.bits())); }
Ext operator-(Ext a, Ext b) { return of(extended::subtract(a.bits(), b.bits())); }
Ext operator*(Ext a, Ext b) { return of(extended::multiply(a.bits(), b.bits())); }
// The check comes first, so 0/0 also raises division by zero.
Ext operator/(Ext a, Ext b) {
  if (extended::is_zero(b.bits())) raise_fault(kFaultDivisionByZero);
  return of(extended::divide(a.bits(), b.bits()));
}
Ext operator-(Ext a) { return of(extended::negate(a.bits())); }

Ext floor(Ext x) { return of(extended::floor(x.bits())); }
Ext nearest_even(Ext x) { return of(extended::nearest_even(x.bits())); }
long long integer_value(Ext whole) { return extended::integer_value(whole.bits()); }
Ext abs(Ext x) { return of(extended::absolute(x.bits())); }
// Here, beside the operations and the integer part, which they then inline:
// the batch rounds every value it prints.
Ext rounded(Ext x) { return floor(x + 0.5); }
// The floor goes downwards for negatives too: −1.234 becomes −124/100 = −1.24.
Ext truncated2(Ext x) { return floor(x * 100) / 100; }

Ext sqrt(Ext x) {
  if (x < 0) raise_fault(kFaultInvalid);
  return of(extended::square_root(x.bits()));
}

}  // namespace num
