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
// format (the x87 backend), or that format done in integers (the software
// backend, extended_format.h), bit for bit the same; the elementary functions
// are the project's own, correctly rounded, in either.
#pragma once

#include <compare>

#include "numeric/extended_format.h"
// The representation of an extended value and its exact conversions, from
// the backend the build chose (FUNDACOES_ARITHMETIC); its operations are
// that backend's source.
#if FUNDACOES_SOFTWARE_ARITHMETIC
#include "numeric/software/arithmetic.h"
#else
#include "numeric/x87/arithmetic.h"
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
  constexpr Ext(int v) : v_(backend::of_whole(v)) {}
  constexpr Ext(long v) : v_(backend::of_whole(v)) {}
  constexpr Ext(long long v) : v_(backend::of_whole(v)) {}
  constexpr Ext(double v) : v_(backend::of_double(v)) {}
  static Ext of_bits(extended::Bits b) { return of_value(backend::of_bits(b)); }
  extended::Bits bits() const { return backend::bits_of(v_); }
  // To and from long double: exact where long double holds every extended
  // value (the extended format itself, or binary128); otherwise rounded.
  static Ext of(long double v) { return of_value(backend::of_long_double(v)); }
  long double value() const { return backend::long_double_of(v_); }

 private:
  friend class Real;
  friend bool operator==(Ext a, Ext b);
  friend std::partial_ordering operator<=>(Ext a, Ext b);
  static constexpr Ext of_value(backend::Value v) {
    Ext e;
    e.v_ = v;
    return e;
  }

  backend::Value v_{};
};

// A stored value: single precision.
class Real {
 public:
  constexpr Real() = default;
  Real(Ext e) : v_(store(e)) {}
  Real(int v) : Real(Ext(v)) {}
  Real(double v) : Real(Ext(v)) {}
  constexpr operator Ext() const { return Ext::of_value(backend::of_float(v_)); }
  constexpr float stored() const { return v_; }

 private:
  static float store(Ext v);
  float v_ = 0;
};

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);
Ext operator-(Ext a);

inline bool operator==(Ext a, Ext b) { return backend::compare(a.v_, b.v_) == 0; }
inline std::partial_ordering operator<=>(Ext a, Ext b) { return backend::compare(a.v_, b.v_); }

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
