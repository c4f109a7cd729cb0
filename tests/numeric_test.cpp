#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "numeric/numeric.h"

using num::ArithmeticFault;
using num::Ext;
using num::Real;

namespace {

int fault_of(void (*f)()) {
  try {
    f();
  } catch (const ArithmeticFault& fault) {
    return fault.code;
  }
  return 0;
}

TEST(Numeric, ArithmeticFaultsCarryTheirNumbers) {
  EXPECT_EQ(fault_of([] { (void)(Ext(1) / 0); }), 11);
  EXPECT_EQ(fault_of([] { (void)(Ext(0) / Real()); }), 11);
  EXPECT_EQ(fault_of([] { Real r = Ext(1e38) * 10; (void)r; }), 6);
  EXPECT_EQ(fault_of([] { Real r = -Ext(1e38) * 10; (void)r; }), 6);
  EXPECT_EQ(fault_of([] { (void)num::sqrt(Ext(-1)); }), 5);
  EXPECT_EQ(fault_of([] { (void)num::sqrt(Ext(0)); }), 0);  // a side of zero length is no fault
  EXPECT_EQ(fault_of([] { (void)num::pow(Ext(-8), Ext(1) / 3); }), 5);
  EXPECT_EQ(fault_of([] { (void)num::pow(Ext(-2), 2); }), 0);
  EXPECT_EQ(fault_of([] { Real r = Ext(1e38) * 10 / 100; (void)r; }), 0);  // wide in between is fine
}

TEST(Numeric, StoresInSingleAndEvaluatesInExtended) {
  const Real third = Ext(1) / 3;
  EXPECT_EQ(third.stored(), 1.0f / 3.0f);
  // The stored value differs from the unrounded expression it came from.
  EXPECT_FALSE(Ext(third) == Ext(1) / 3);
  // Extended keeps what double would lose: (2^63 + 1) - 2^63.
  const Ext big = Ext(1LL << 62) * 2;
  EXPECT_EQ(((big + 1) - big).value(), 1.0L);
  // Fractional constants are the nearest double, widened exactly.
  EXPECT_EQ(Ext(0.1).value(), static_cast<long double>(0.1));
  EXPECT_EQ(num::floor(Ext(-2.5)).value(), -3.0L);
  EXPECT_EQ(num::rounded(Ext(2.5)).value(), 3.0L);
  EXPECT_EQ(num::truncated2(Ext(179) / 100 + Ext(1) / 1000), Ext::of(1.79L));
}

}  // namespace

namespace {

// The integer part at the edges of the fast way it is taken: whole values,
// values just off them, negative fractions, and values beyond 64 bits.
TEST(Numeric, IntegerPartIsTheFloor) {
  const long double cases[] = {0.0L,  -0.0L,   2.0L,    -2.0L,   2.999999999L, -2.000000001L, 0.5L,
                               -0.5L, 1e-30L,  -1e-30L, 8.9e18L, -8.9e18L,     9.3e18L,       -9.3e18L,
                               1e30L, -1e300L, 4503599627370495.5L};
  for (long double x : cases) {
    EXPECT_EQ(num::floor(Ext::of(x)), Ext::of(std::floor(x))) << static_cast<double>(x);
  }
}

// The integer part and the conversion of a whole number, bit for bit (the
// sign of a zero included) against the C library's floor, over values of
// every size up to and past 2^63 with fractions of every length, halves
// (which a rounding to nearest takes to the even side) and whole numbers
// among them.
TEST(Numeric, IntegerPartAndWholeNumbersOverEveryMagnitude) {
  std::mt19937_64 random(20261225);
  const auto same_bits = [](Ext a, Ext b) {
    return a.bits().significand == b.bits().significand && a.bits().sign_exponent == b.bits().sign_exponent;
  };
  for (int i = 0; i < 300000; ++i) {
    // A significand with its integer bit, at an exponent from 2^-3 to 2^66;
    // every fourth one cut to a whole number or a half.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent = static_cast<int>(random() % 70) - 3;
    long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
    if (i % 4 == 1) x = std::floor(x);
    if (i % 4 == 2) x = std::floor(x) + 0.5L;
    if (random() & 1) x = -x;
    const Ext value = Ext::of(x);
    const Ext whole = Ext::of(std::floor(value.value()));
    ASSERT_TRUE(same_bits(num::floor(value), whole)) << static_cast<double>(x);
    if (std::fabs(whole.value()) < 9e18L) {
      ASSERT_EQ(num::integer_value(whole), static_cast<long long>(whole.value())) << static_cast<double>(x);
    }
  }
}

}  // namespace

namespace {

// The decimal exponent of the number format: its shortcut agrees with the
// floor of the correctly rounded log10 everywhere, next to the powers of ten
// (where that logarithm reaches the next whole number from just below) too.
TEST(Numeric, DecimalExponentIsTheFloorOfTheRoundedLogarithm) {
  std::mt19937_64 random(1);
  for (int k = -4900; k <= 4900; ++k) {
    const Ext power = num::pow(10, k);
    for (int step = -3; step <= 3; ++step) {
      // The step-th neighbour: normal values in order are consecutive in
      // (exponent, fraction) read as one integer.
      const num::extended::Bits bits = power.bits();
      const auto place = static_cast<num::extended::Uint128>(bits.sign_exponent) << 63 |
                         (bits.significand & ~num::extended::kIntegerBit);
      const auto neighbour = place + static_cast<num::extended::Uint128>(static_cast<long long>(step));
      const Ext x = Ext::of_bits({static_cast<std::uint64_t>(neighbour & ~num::extended::kIntegerBit) |
                                      num::extended::kIntegerBit,
                                  static_cast<std::uint16_t>(neighbour >> 63)});
      ASSERT_EQ(num::decimal_exponent(x), num::integer_value(num::floor(num::log10(x)))) << k << " " << step;
    }
  }
  for (int i = 0; i < 100000; ++i) {
    const num::extended::Bits bits{random() | num::extended::kIntegerBit,
                                   static_cast<std::uint16_t>(1 + random() % 0x7ffe)};
    const Ext x = Ext::of_bits(bits);
    ASSERT_EQ(num::decimal_exponent(x), num::integer_value(num::floor(num::log10(x))));
  }
}

}  // namespace
