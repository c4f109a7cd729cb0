#include "numeric/numeric.h"

#include <cmath>
#include <cstring>

#include "numeric/elementary_functions.h"

namespace num {

void raise_fault(int code) { throw ArithmeticFault{code}; }

#if FUNDACOES_SOFTWARE_ARITHMETIC

const char* arithmetic_name() { return "software"; }

namespace {
Ext of(extended::Bits b) { return Ext::of_bits(b); }
}  // namespace

Ext Ext::of(long double v) {
  if constexpr (LDBL_MANT_DIG == 64) {
    extended::Bits b;
    std::memcpy(&b.significand, &v, sizeof b.significand);
    std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + sizeof b.significand, sizeof b.sign_exponent);
    return of_bits(b);
  } else {
    // A wider or narrower format: its value rounded once to 64 bits.
    const bool negative = std::signbit(v);
    if (std::isnan(v)) return of_bits(extended::kDefaultNaN);
    if (std::isinf(v)) return of_bits(extended::with_sign(extended::kInfinity, negative));
    if (v == 0) return of_bits(extended::with_sign(extended::Bits{}, negative));
    int exponent;
    const long double fraction = std::frexp(std::fabs(v), &exponent);  // in [1/2, 1)
    const long double high = std::floor(std::ldexp(fraction, 64));
    const long double rest = std::ldexp(std::ldexp(fraction, 64) - high, 64);  // the next 64 bits and below
    const long double low = std::floor(rest);
    extended::Uint128 m = (static_cast<extended::Uint128>(static_cast<std::uint64_t>(high)) << 64) |
                          static_cast<std::uint64_t>(low);
    if (rest != low) m |= 1;
    return of_bits(extended::round_to_extended(negative, exponent - 1 + extended::kExponentBias, m));
  }
}

long double Ext::value() const {
  if constexpr (LDBL_MANT_DIG == 64) {
    long double v = 0;
    std::memcpy(&v, &bits_.significand, sizeof bits_.significand);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof bits_.significand, &bits_.sign_exponent,
                sizeof bits_.sign_exponent);
    return v;
  } else {
    const bool negative = extended::sign_of(bits_);
    if (extended::is_nan(bits_)) return std::nanl("");
    if (extended::is_infinite(bits_)) return negative ? -HUGE_VALL : HUGE_VALL;
    if (extended::is_zero(bits_)) return negative ? -0.0L : 0.0L;
    const extended::Unpacked u = extended::unpack(bits_);
    const long double magnitude = std::ldexp(static_cast<long double>(u.m), u.exponent - 63);
    return negative ? -magnitude : magnitude;
  }
}

float Real::store(Ext v) {
  if (extended::is_nan(v.bits())) raise_fault(kFaultInvalid);
  const float f = extended::to_float(v.bits());
  if (std::isinf(f)) raise_fault(kFaultOverflow);
  return f;
}

Ext operator+(Ext a, Ext b) { return of(extended::add(a.bits(), b.bits())); }
Ext operator-(Ext a, Ext b) { return of(extended::subtract(a.bits(), b.bits())); }
Ext operator*(Ext a, Ext b) { return of(extended::multiply(a.bits(), b.bits())); }
Ext operator/(Ext a, Ext b) {
  if (extended::is_zero(b.bits())) raise_fault(kFaultDivisionByZero);
  return of(extended::divide(a.bits(), b.bits()));
}
Ext operator-(Ext a) { return of(extended::negate(a.bits())); }

Ext floor(Ext x) { return of(extended::floor(x.bits())); }
Ext nearest_even(Ext x) { return of(extended::nearest_even(x.bits())); }
long long integer_value(Ext whole) { return extended::integer_value(whole.bits()); }
Ext abs(Ext x) { return of(extended::absolute(x.bits())); }

Ext sqrt(Ext x) {
  if (x < 0) raise_fault(kFaultInvalid);
  return of(extended::square_root(x.bits()));
}

#else

const char* arithmetic_name() { return "hardware x87"; }

// The format's ten bytes as long double holds them (the rest is padding).
Ext Ext::of_bits(extended::Bits b) {
  long double v = 0;
  std::memcpy(&v, &b.significand, sizeof b.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof b.significand, &b.sign_exponent, sizeof b.sign_exponent);
  return of(v);
}

extended::Bits Ext::bits() const {
  extended::Bits b;
  std::memcpy(&b.significand, &v_, sizeof b.significand);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v_) + sizeof b.significand, sizeof b.sign_exponent);
  return b;
}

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

Ext sqrt(Ext x) {
  if (x.value() < 0) raise_fault(kFaultInvalid);
  return Ext::of(std::sqrt(x.value()));
}

#endif

Ext rounded(Ext x) { return floor(x + 0.5); }
Ext truncated2(Ext x) { return floor(x * 100) / 100; }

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
