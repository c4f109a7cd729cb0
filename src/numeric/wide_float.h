// A binary floating value of N 64-bit words, the working precision of the
// correctly rounded functions: ±0.w₀w₁…w_{N−1} (binary) · 2^exponent, kept
// normalised (the top bit of w₀ set) unless it is zero.
//
// Every operation truncates its exact result to N words: a product, or a sum
// of values of one sign, is below its exact value by less than one unit of
// the last word (2^(exponent − 64N)), and a sum of values of opposite signs
// lies within one unit of the larger operand's last word. The functions count
// these units in their error bounds.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/extended_format.h"

namespace num::elementary {

using extended::Uint128;

template <int N>
struct Wide {
  bool negative = false;
  long long exponent = 0;
  std::array<std::uint64_t, N> w{};

  bool is_zero() const { return w[0] == 0; }
  Wide operator-() const {
    Wide r = *this;
    r.negative = !negative;
    return r;
  }
};

// The words shifted towards the most significant end by `shift` bits (or the
// other way), zeros coming in.
template <std::size_t M>
void shift_words_left(std::array<std::uint64_t, M>& w, long long shift) {
  const long long words = shift / 64;
  const int bits = static_cast<int>(shift % 64);
  for (std::size_t i = 0; i < M; ++i) {
    const std::size_t from = i + static_cast<std::size_t>(words);
    std::uint64_t v = from < M ? w[from] << bits : 0;
    if (bits != 0 && from + 1 < M) v |= w[from + 1] >> (64 - bits);
    w[i] = v;
  }
}

template <std::size_t M>
void shift_words_right(std::array<std::uint64_t, M>& w, long long shift) {
  if (shift >= static_cast<long long>(64 * M)) {
    w.fill(0);
    return;
  }
  const auto words = static_cast<std::size_t>(shift / 64);
  const int bits = static_cast<int>(shift % 64);
  for (std::size_t i = M; i-- > 0;) {
    std::uint64_t v = i >= words ? w[i - words] >> bits : 0;
    if (bits != 0 && i >= words + 1) v |= w[i - words - 1] << (64 - bits);
    w[i] = v;
  }
}

template <std::size_t M>
long long leading_zero_bits(const std::array<std::uint64_t, M>& w) {
  for (std::size_t i = 0; i < M; ++i)
    if (w[i] != 0) return 64 * static_cast<long long>(i) + std::countl_zero(w[i]);
  return 64 * static_cast<long long>(M);
}

template <int N>
void normalise(Wide<N>& a) {
  const long long zeros = leading_zero_bits(a.w);
  if (zeros == 64 * N) {
    a.exponent = 0;
    return;
  }
  if (zeros != 0) {
    shift_words_left(a.w, zeros);
    a.exponent -= zeros;
  }
}

template <int N>
Wide<N> wide_from_words(const std::uint64_t* words, long long exponent, bool negative = false) {
  Wide<N> r;
  r.negative = negative;
  r.exponent = exponent;
  for (int i = 0; i < N; ++i) r.w[i] = words[i];
  return r;
}

template <int N>
Wide<N> wide_from_integer(std::uint64_t v, bool negative = false) {
  Wide<N> r;
  r.negative = negative;
  r.exponent = 64;
  r.w[0] = v;
  normalise(r);
  return r;
}

// A finite extended value, exactly.
template <int N>
Wide<N> wide_from_extended(extended::Bits x) {
  const extended::Unpacked u = extended::unpack(x);
  Wide<N> r;
  r.negative = u.negative;
  if (u.m == 0) return r;
  r.exponent = u.exponent + 1;
  r.w[0] = u.m;
  return r;
}

template <int N>
Wide<N> scaled_by_power_of_two(Wide<N> a, long long power) {
  if (!a.is_zero()) a.exponent += power;
  return a;
}

// |a| < |b|
template <int N>
bool magnitude_less(const Wide<N>& a, const Wide<N>& b) {
  if (a.is_zero() || b.is_zero()) return !b.is_zero() && a.is_zero();
  if (a.exponent != b.exponent) return a.exponent < b.exponent;
  return a.w < b.w;
}

template <int N>
Wide<N> operator*(const Wide<N>& a, const Wide<N>& b) {
  Wide<N> r;
  r.negative = a.negative != b.negative;
  if (a.is_zero() || b.is_zero()) return r;
  std::array<std::uint64_t, 2 * N> p{};
  for (int i = N - 1; i >= 0; --i) {
    std::uint64_t carry = 0;
    for (int j = N - 1; j >= 0; --j) {
      const Uint128 t = static_cast<Uint128>(a.w[i]) * b.w[j] + p[i + j + 1] + carry;
      p[i + j + 1] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    p[i] = carry;
  }
  r.exponent = a.exponent + b.exponent;
  if ((p[0] >> 63) == 0) {
    shift_words_left(p, 1);
    --r.exponent;
  }
  for (int i = 0; i < N; ++i) r.w[i] = p[i];
  return r;
}

// The sum below for two words, in 128-bit integers with a guard word: the
// first attempt of every function spends most of its time here.
inline Wide<2> sum_of_two_words(const Wide<2>& large, const Wide<2>& small) {
  const Uint128 x = (static_cast<Uint128>(large.w[0]) << 64) | large.w[1];
  Uint128 y = (static_cast<Uint128>(small.w[0]) << 64) | small.w[1];
  std::uint64_t guard = 0;  // the word below y
  const long long shift = large.exponent - small.exponent;
  if (shift >= 192) {
    y = 0;
  } else if (shift >= 64) {
    guard = static_cast<std::uint64_t>(y >> (shift - 64));
    y = shift >= 128 ? 0 : y >> shift;
  } else if (shift > 0) {
    guard = static_cast<std::uint64_t>(y << (64 - shift));
    y >>= shift;
  }
  Wide<2> r;
  r.negative = large.negative;
  r.exponent = large.exponent;
  Uint128 high;
  if (large.negative == small.negative) {
    high = x + y;
    if (high < x) {  // a carry: one bit more in front
      high = (high >> 1) | (static_cast<Uint128>(1) << 127);
      ++r.exponent;
    }
  } else {
    high = x - y - (guard != 0 ? 1 : 0);
    guard = 0 - guard;
    if (high == 0 && guard == 0) return Wide<2>{};
    const int zeros = high != 0 ? (static_cast<std::uint64_t>(high >> 64) != 0
                                       ? std::countl_zero(static_cast<std::uint64_t>(high >> 64))
                                       : 64 + std::countl_zero(static_cast<std::uint64_t>(high)))
                                : 128 + std::countl_zero(guard);
    if (zeros >= 128) {
      high = static_cast<Uint128>(guard) << (zeros - 64);
    } else if (zeros > 0) {
      high = (high << zeros) | (zeros > 64 ? static_cast<Uint128>(guard) << (zeros - 64)
                                           : static_cast<Uint128>(guard >> (64 - zeros)));
    }
    r.exponent -= zeros;
  }
  r.w[0] = static_cast<std::uint64_t>(high >> 64);
  r.w[1] = static_cast<std::uint64_t>(high);
  return r;
}

template <int N>
Wide<N> operator+(const Wide<N>& a, const Wide<N>& b) {
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  const bool b_larger = magnitude_less(a, b);
  const Wide<N>& large = b_larger ? b : a;
  const Wide<N>& small = b_larger ? a : b;
  if constexpr (N == 2) return sum_of_two_words(large, small);
  // One word more than kept, so that a cancellation brings in true bits.
  std::array<std::uint64_t, N + 1> x{}, y{};
  for (int i = 0; i < N; ++i) x[i] = large.w[i], y[i] = small.w[i];
  shift_words_right(y, large.exponent - small.exponent);
  Wide<N> r;
  r.negative = large.negative;
  r.exponent = large.exponent;
  if (large.negative == small.negative) {
    std::uint64_t carry = 0;
    for (int i = N; i >= 0; --i) {
      const Uint128 t = static_cast<Uint128>(x[i]) + y[i] + carry;
      x[i] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    if (carry != 0) {
      shift_words_right(x, 1);
      x[0] |= std::uint64_t{1} << 63;
      ++r.exponent;
    }
  } else {
    std::uint64_t borrow = 0;
    for (int i = N; i >= 0; --i) {
      const std::uint64_t d = x[i] - y[i] - borrow;
      borrow = (x[i] < y[i] || (x[i] == y[i] && borrow != 0)) ? 1 : 0;
      x[i] = d;
    }
    const long long zeros = leading_zero_bits(x);
    if (zeros == 64 * (N + 1)) return Wide<N>{};
    shift_words_left(x, zeros);
    r.exponent -= zeros;
  }
  for (int i = 0; i < N; ++i) r.w[i] = x[i];
  return r;
}

template <int N>
Wide<N> operator-(const Wide<N>& a, const Wide<N>& b) {
  return a + (-b);
}

// 1/a (a nonzero) by Newton's iteration from the double estimate, each step
// z ← z + z·(1 − a·z) doubling the correct bits: within 4 units of the last
// word.
template <int N>
Wide<N> reciprocal(const Wide<N>& a) {
  const double leading = static_cast<double>(a.w[0]) * 0x1p-64;  // in [1/2, 1)
  const double estimate = 1 / leading;                          // in (1, 2]
  Wide<N> z = wide_from_integer<N>(static_cast<std::uint64_t>(estimate * 0x1p62));
  z.exponent -= 62 + a.exponent;
  z.negative = a.negative;
  const Wide<N> one = wide_from_integer<N>(1);
  for (int correct_bits = 50; correct_bits < 64 * N + 8; correct_bits *= 2) z = z + z * (one - a * z);
  return z;
}

// √a (a positive) from Newton's iteration for 1/√a, y ← y + y·(1 − a·y²)/2,
// then a·y: within 8 units of the last word.
template <int N>
Wide<N> square_root(const Wide<N>& a) {
  // a = f · 2^(2h) with f in [1/4, 1).
  const long long h = a.exponent >= 0 ? (a.exponent + 1) / 2 : -((-a.exponent) / 2);
  Wide<N> f = a;
  f.exponent -= 2 * h;
  const double estimate = 1 / std::sqrt(static_cast<double>(f.w[0]) * 0x1p-64 * (f.exponent == 0 ? 1.0 : 0.5));
  Wide<N> y = wide_from_integer<N>(static_cast<std::uint64_t>(estimate * 0x1p61));
  y.exponent -= 61;
  const Wide<N> one = wide_from_integer<N>(1);
  for (int correct_bits = 50; correct_bits < 64 * N + 8; correct_bits *= 2)
    y = y + scaled_by_power_of_two(y * (one - f * (y * y)), -1);
  Wide<N> root = f * y;
  root.exponent += h;
  return root;
}

template <int N>
double to_double(const Wide<N>& a) {
  if (a.is_zero()) return 0;
  const long long e = a.exponent < -2000 ? -2000 : a.exponent > 2000 ? 2000 : a.exponent;
  const double v = std::ldexp(static_cast<double>(a.w[0]) * 0x1p-64, static_cast<int>(e));
  return a.negative ? -v : v;
}

// a rounded to the extended format: to nearest, ties to even, from the
// leading 128 bits and whether any bit below them is set.
template <int N>
extended::Bits rounded_to_extended(const Wide<N>& a) {
  if (a.is_zero()) return {0, static_cast<std::uint16_t>(a.negative ? extended::kSignBit : 0)};
  Uint128 m = static_cast<Uint128>(a.w[0]) << 64;
  if constexpr (N > 1) m |= a.w[1];
  bool below = false;
  for (int i = 2; i < N; ++i) below = below || a.w[i] != 0;
  if (below) m |= 1;
  // a = m · 2^(exponent − 128): its leading bit stands for 2^(exponent − 1).
  const long long exponent = a.exponent - 1 + extended::kExponentBias;
  const long long clamped = exponent > 100000 ? 100000 : exponent < -100000 ? -100000 : exponent;
  return extended::round_to_extended(a.negative, clamped, m);
}

}  // namespace num::elementary
