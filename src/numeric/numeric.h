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
#pragma once

#include <cfloat>
#include <compare>

static_assert(LDBL_MANT_DIG == 64, "the design arithmetic needs the 80-bit extended format");

namespace num {

struct ArithmeticFault {
  int code;
};

inline constexpr int kFaultInvalid = 5;
inline constexpr int kFaultOverflow = 6;
inline constexpr int kFaultDivisionByZero = 11;

[[noreturn]] void raise_fault(int code);

// An expression value: 80-bit extended.
class Ext {
 public:
  constexpr Ext() = default;
  constexpr Ext(int v) : v_(v) {}
  constexpr Ext(long v) : v_(static_cast<long double>(v)) {}
  constexpr Ext(long long v) : v_(static_cast<long double>(v)) {}
  constexpr Ext(double v) : v_(v) {}
  static constexpr Ext of(long double v) {
    Ext e;
    e.v_ = v;
    return e;
  }
  constexpr long double value() const { return v_; }

 private:
  long double v_ = 0;
};

// A stored value: single precision.
class Real {
 public:
  constexpr Real() = default;
  Real(Ext e) : v_(store(e.value())) {}
  Real(int v) : Real(Ext(v)) {}
  Real(double v) : Real(Ext(v)) {}
  constexpr operator Ext() const { return Ext::of(v_); }
  constexpr float stored() const { return v_; }

 private:
  static float store(long double v);
  float v_ = 0;
};

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);
Ext operator-(Ext a);

inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }
inline std::partial_ordering operator<=>(Ext a, Ext b) { return a.value() <=> b.value(); }

// The integer part: the largest whole number not above x.
Ext floor(Ext x);
// ⌊x + 0.5⌋: a value rounded to a whole number, halves up.
Ext rounded(Ext x);
// ⌊100·x⌋/100: a value truncated to two decimals.
Ext truncated2(Ext x);

Ext abs(Ext x);
Ext sqrt(Ext x);
Ext pow(Ext base, Ext exponent);
Ext sin(Ext x);
Ext cos(Ext x);
Ext tan(Ext x);
Ext atan(Ext x);
Ext log(Ext x);
Ext exp(Ext x);

}  // namespace num
