#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
