// The working precisions of the correctly rounded functions: sums,
// differences and products of N-word values exact wherever the exact result
// fits in N words, at each precision the functions use. Most arguments are
// settled at two words, so the wider ones are held to the integers here.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "numeric/wide_float.h"

namespace {

using num::elementary::Wide;
using num::elementary::wide_from_integer;
using num::extended::Uint128;

// A signed whole number below 2^127, as its sign and magnitude.
struct Whole {
  bool negative = false;
  Uint128 magnitude = 0;
  bool operator==(const Whole&) const = default;
};

Whole sum_of(Whole a, Whole b) {
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
  if (a.magnitude >= b.magnitude) return {a.negative && a.magnitude != b.magnitude, a.magnitude - b.magnitude};
  return {b.negative, b.magnitude - a.magnitude};
}

// The whole number a value holds; every bit below its units must be zero.
template <int N>
Whole whole_of(const Wide<N>& v) {
  if (v.is_zero()) return {};
  if (v.exponent < 1 || v.exponent > 127) {
    ADD_FAILURE() << "no whole number below 2^127: exponent " << v.exponent;
    return {v.negative, ~Uint128{0}};
  }
  const Uint128 top = (static_cast<Uint128>(v.w[0]) << 64) | v.w[1];
  const int fraction_bits = 128 - static_cast<int>(v.exponent);
  EXPECT_EQ(top & ((Uint128{1} << fraction_bits) - 1), 0u) << "a fraction in an exact whole result";
  for (int i = 2; i < N; ++i) EXPECT_EQ(v.w[i], 0u) << "word " << i;
  return {v.negative, top >> fraction_bits};
}

template <int N>
void check_whole_arithmetic(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 2000; ++i) {
    // Operands of any length up to 62 bits, of either sign.
    const std::uint64_t x = random() >> (2 + random() % 62), y = random() >> (2 + random() % 62);
    const bool x_negative = random() % 2 != 0, y_negative = random() % 2 != 0;
    const Wide<N> a = wide_from_integer<N>(x, x_negative), b = wide_from_integer<N>(y, y_negative);
    const Whole wa{x_negative, x}, wb{y_negative, y};
    SCOPED_TRACE(::testing::Message() << N << " words: " << (x_negative ? "-" : "") << x << ", "
                                      << (y_negative ? "-" : "") << y);
    const Whole sum = sum_of(wa, wb), difference = sum_of(wa, {!y_negative, y});
    if (sum.magnitude != 0) {
      EXPECT_EQ(whole_of(a + b), sum);
    } else {
      EXPECT_TRUE((a + b).is_zero());
    }
    if (difference.magnitude != 0) {
      EXPECT_EQ(whole_of(a - b), difference);
    } else {
      EXPECT_TRUE((a - b).is_zero());
    }
    if (x != 0 && y != 0) {
      EXPECT_EQ(whole_of(a * b), (Whole{x_negative != y_negative, static_cast<Uint128>(x) * y}));
    }
  }
}

TEST(WideFloat, WholeNumbersAddSubtractAndMultiplyExactlyAtEveryPrecision) {
  check_whole_arithmetic<2>(2);
  check_whole_arithmetic<4>(4);
  check_whole_arithmetic<16>(16);
}

// A small value far below a large one, added and taken away again, comes
// back whole where both fit in the words: the carries and borrows between
// the words of the wider precisions.
template <int N>
void check_far_apart(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 2000; ++i) {
    const Wide<N> large = wide_from_integer<N>(random() >> 2 | 1, random() % 2 != 0);
    Wide<N> small = wide_from_integer<N>(random() >> 2 | 1, random() % 2 != 0);
    small.exponent -= 64 * (N - 2) + static_cast<long long>(random() % 64);
    const Wide<N> back = (large + small) - large;
    EXPECT_EQ(back.negative, small.negative);
    EXPECT_EQ(back.exponent, small.exponent);
    EXPECT_EQ(back.w, small.w);
  }
}

TEST(WideFloat, ASmallValueFarBelowALargeOneComesBackWhole) {
  check_far_apart<4>(40);
  check_far_apart<16>(160);
}

}  // namespace
