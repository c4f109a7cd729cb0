// The arithmetic model of every design: values are stored in single precision
// (`Real`), every expression is evaluated in the 80-bit extended format (`Ext`)
// and rounded to single precision when it is stored again.
//
// `Real` has no arithmetic of its own: any operation on it first widens it to
// `Ext`, so a formula cannot be evaluated in float or double by accident.
// Whole-number constants (int) are exact; constants with a fraction (double
// literals) are the nearest double-precision value, widened exactly.
//
// Arithmetic faults raise `ArithmeticFault`, turned into the fault stop by the
// menu: division by zero (11), a value beyond the single range when stored (6),
// the square root of a negative number or a negative number raised to a
// non-whole power (5).
//
// The arithmetic is the processor's own where long double is the extended
// format (FUNDACOES_SOFTWARE_ARITHMETIC unset), or that format done in
// integers (extended_format.h), bit for bit the same; the elementary functions
// are the project's own, correctly rounded, in either.
#pragma once

#include <cfloat>
#include <compare>

#include "numeric/extended_format.h"

#if !FUNDACOES_SOFTWARE_ARITHMETIC
static_assert(LDBL_MANT_DIG == 64, "the hardware arithmetic needs long double to be the 80-bit extended format");
#endif

namespace num {

struct ArithmeticFault {
  int code;
};

inline constexpr int kFaultInvalid = 5;
inline constexpr int kFaultOverflow = 6;
inline constexpr int kFaultDivisionByZero = 11;

[[noreturn]] void raise_fault(int code);

// The arithmetic in use, as --version names it.
const char* arithmetic_name();

// An expression value: 80-bit extended.
class Ext {
 public:
  constexpr Ext() = default;
#if FUNDACOES_SOFTWARE_ARITHMETIC
  constexpr Ext(int v) : bits_(extended::from_int64(v)) {}
  constexpr Ext(long v) : bits_(extended::from_int64(v)) {}
  constexpr Ext(long long v) : bits_(extended::from_int64(v)) {}
  constexpr Ext(double v) : bits_(extended::from_double(v)) {}
  static constexpr Ext of_bits(extended::Bits b) {
    Ext e;
    e.bits_ = b;
    return e;
  }
  constexpr extended::Bits bits() const { return bits_; }
#else
  constexpr Ext(int v) : v_(v) {}
  constexpr Ext(long v) : v_(static_cast<long double>(v)) {}
  constexpr Ext(long long v) : v_(static_cast<long double>(v)) {}
  constexpr Ext(double v) : v_(v) {}
  static Ext of_bits(extended::Bits b);
  extended::Bits bits() const;
#endif
  // To and from long double: exact where long double holds every extended
  // value (the extended format itself, or binary128); otherwise rounded.
#if FUNDACOES_SOFTWARE_ARITHMETIC
  static Ext of(long double v);
  long double value() const;
#else
  static constexpr Ext of(long double v) {
    Ext e;
    e.v_ = v;
    return e;
  }
  constexpr long double value() const { return v_; }
#endif

 private:
#if FUNDACOES_SOFTWARE_ARITHMETIC
  extended::Bits bits_{};
#else
  long double v_ = 0;
#endif
};

// A stored value: single precision.
class Real {
 public:
  constexpr Real() = default;
  Real(Ext e) : v_(store(e)) {}
  Real(int v) : Real(Ext(v)) {}
  Real(double v) : Real(Ext(v)) {}
  constexpr operator Ext() const { return widened(v_); }
  constexpr float stored() const { return v_; }

 private:
  static float store(Ext v);
  static constexpr Ext widened(float v) {
#if FUNDACOES_SOFTWARE_ARITHMETIC
    return Ext::of_bits(extended::from_float(v));
#else
    return Ext(static_cast<double>(v));
#endif
  }
  float v_ = 0;
};

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);
Ext operator-(Ext a);

#if FUNDACOES_SOFTWARE_ARITHMETIC
inline bool operator==(Ext a, Ext b) { return extended::compare(a.bits(), b.bits()) == 0; }
inline std::partial_ordering operator<=>(Ext a, Ext b) { return extended::compare(a.bits(), b.bits()); }
#else
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }
inline std::partial_ordering operator<=>(Ext a, Ext b) { return a.value() <=> b.value(); }
#endif

// The integer part: the largest whole number not above x.
Ext floor(Ext x);
// ⌊x + 0.5⌋: a value rounded to a whole number, halves up.
Ext rounded(Ext x);
// ⌊100·x⌋/100: a value truncated to two decimals.
Ext truncated2(Ext x);
// x rounded to the nearest whole number, halves to the even one (the
// processor's rounding).
Ext nearest_even(Ext x);
// A whole number within the range of a 64-bit integer, as that integer.
long long integer_value(Ext whole);

Ext abs(Ext x);
Ext sqrt(Ext x);
Ext pow(Ext base, Ext exponent);
Ext sin(Ext x);
Ext cos(Ext x);
Ext tan(Ext x);
Ext atan(Ext x);
Ext log(Ext x);
Ext log10(Ext x);
// ⌊log10 x⌋ for a positive finite x, as the correctly rounded log10 gives it
// (which reaches the next whole number just below a power of ten).
int decimal_exponent(Ext x);
Ext exp(Ext x);

}  // namespace num
