#include "numeric/extended_format.h"

#include <cmath>
#include <utility>
#include <variant>

namespace num::extended {
namespace {

using U128 = Uint128;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

int leading_zeros(U128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// m shifted right by `shift` bits, any bit shifted out kept in bit 0.
U128 shift_right_jamming(U128 m, int shift) {
  if (shift <= 0) return m;
  if (shift >= 128) return m != 0 ? 1 : 0;
  const U128 lost = m & ((U128{1} << shift) - 1);
  return (m >> shift) | (lost != 0 ? 1 : 0);
}

// The unit's operands: a finite value (possibly zero), an infinity, a NaN, or
// an encoding it does not support.
enum class Kind { finite, infinite, nan, unsupported };

Kind kind_of(Bits x) {
  const int e = biased_exponent_of(x);
  const bool integer_bit = (x.significand & kIntegerBit) != 0;
  if (e == kMaxBiasedExponent) {
    if (!integer_bit) return Kind::unsupported;
    return x.significand == kIntegerBit ? Kind::infinite : Kind::nan;
  }
  if (e != 0 && !integer_bit) return Kind::unsupported;
  return Kind::finite;
}

// Both normal: neither zero, denormal, infinite, NaN nor unsupported.
bool both_normal(Bits a, Bits b) {
  const int ea = biased_exponent_of(a), eb = biased_exponent_of(b);
  return ea != 0 && eb != 0 && ea != kMaxBiasedExponent && eb != kMaxBiasedExponent &&
         (a.significand & b.significand & kIntegerBit) != 0;
}

Bits with_quiet_bit(Bits nan) {
  nan.significand |= kQuietBit;
  return nan;
}

// The result of an operation with a NaN or unsupported operand, by the
// unit's rules: of a quiet and a signalling NaN the quiet one; of two alike
// the one with the larger significand, on equal ones the positive one; of one
// NaN that one; each quieted.
Bits nan_result(Bits a, Kind ka, Bits b, Kind kb) {
  if (ka == Kind::unsupported || kb == Kind::unsupported) return kDefaultNaN;
  if (ka == Kind::nan && kb == Kind::nan) {
    const bool a_quiet = (a.significand & kQuietBit) != 0, b_quiet = (b.significand & kQuietBit) != 0;
    if (a_quiet != b_quiet) return with_quiet_bit(a_quiet ? a : b);
    if (a.significand != b.significand) return with_quiet_bit(a.significand > b.significand ? a : b);
    return with_quiet_bit(sign_of(a) ? b : a);
  }
  return with_quiet_bit(ka == Kind::nan ? a : b);
}

// The significand of a finite value as stored, with the biased exponent its
// bit 63 stands for (denormals and pseudo denormals have that of 1).
struct Magnitude {
  int exponent;
  std::uint64_t significand;
};
Magnitude magnitude_of(Bits x) {
  const int e = biased_exponent_of(x);
  return {e == 0 ? 1 : e, x.significand};
}

bool magnitude_less(Magnitude a, Magnitude b) {
  // Normal values (the common case) order by exponent, then significand.
  if ((a.significand & b.significand & kIntegerBit) != 0)
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
  if (a.significand == 0 || b.significand == 0) return a.significand < b.significand;
  // Compare the values, whatever the normalisation of the significands.
  const int za = std::countl_zero(a.significand), zb = std::countl_zero(b.significand);
  const int ea = a.exponent - za, eb = b.exponent - zb;
  if (ea != eb) return ea < eb;
  return (a.significand << za) < (b.significand << zb);
}

// A finite value normalised: m with bit 63 set, and the biased exponent that
// bit stands for (below 1 for a denormal).
Magnitude normalised(Magnitude x) {
  if (x.significand == 0) return x;
  const int shift = std::countl_zero(x.significand);
  return {x.exponent - shift, x.significand << shift};
}

// The integer square root of n, 2^126 ≤ n < 2^128, with the remainder n − r².
std::pair<std::uint64_t, U128> integer_square_root(U128 n) {
  // A start within 2^12 of the root from the double estimate; a Newton step
  // from there lands at or above the root, and steps from above go down to it.
  const double estimate = std::sqrt(static_cast<double>(n));
  U128 x = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  x = (x + n / x) >> 1;
  for (U128 next = (x + n / x) >> 1; next < x; next = (x + n / x) >> 1) x = next;
  auto r = static_cast<std::uint64_t>(x > ~std::uint64_t{0} ? ~std::uint64_t{0} : x);
  while (static_cast<U128>(r) * r > n) --r;
  return {r, n - static_cast<U128>(r) * r};
}

}  // namespace

Bits round_to_extended(bool negative, long long exponent, U128 m) {
  const std::uint16_t sign = negative ? kSignBit : 0;
  // The common case first: the leading bit at 127 or 126 (as sums and
  // products leave it) and a normal result, even after a carry.
  if (const auto top = static_cast<std::uint64_t>(m >> 64); (top >> 62) != 0) {
    const int shift = (top >> 63) != 0 ? 0 : 1;
    const long long normal_exponent = exponent - shift;
    if (normal_exponent >= 1 && normal_exponent < kMaxBiasedExponent - 1) {
      m <<= shift;
      auto high = static_cast<std::uint64_t>(m >> 64);
      const auto low = static_cast<std::uint64_t>(m);
      int field = static_cast<int>(normal_exponent);
      if (low > kHalf || (low == kHalf && (high & 1) != 0)) {
        if (++high == 0) {
          high = kIntegerBit;
          ++field;
        }
      }
      return {high, static_cast<std::uint16_t>(field | sign)};
    }
  }
  if (m == 0) return {0, sign};
  const int shift = leading_zeros(m);
  m <<= shift;
  exponent -= shift;
  if (exponent < 1) {
    m = shift_right_jamming(m, exponent < -200 ? 200 : static_cast<int>(1 - exponent));
    exponent = 1;
  }
  auto high = static_cast<std::uint64_t>(m >> 64);
  const auto low = static_cast<std::uint64_t>(m);
  if (low > kHalf || (low == kHalf && (high & 1) != 0)) {
    if (++high == 0) {
      high = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent >= kMaxBiasedExponent) return with_sign(kInfinity, negative);
  const int field = (high & kIntegerBit) != 0 ? static_cast<int>(exponent) : 0;
  return {high, static_cast<std::uint16_t>(field | sign)};
}

Unpacked unpack(Bits x) {
  const Magnitude n = normalised(magnitude_of(x));
  return {sign_of(x), n.exponent - kExponentBias, n.significand};
}

float to_float(Bits x) {
  const std::uint32_t sign = sign_of(x) ? 0x80000000u : 0;
  // The common case first: a normal value whose float is normal or overflows.
  if (const int e = biased_exponent_of(x) - kExponentBias + 127;
      e >= 1 && biased_exponent_of(x) != kMaxBiasedExponent && (x.significand & kIntegerBit) != 0) {
    std::uint64_t kept = x.significand >> 40;
    const std::uint64_t rest = x.significand << 24;
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(e - 1) << 23) + kept;
    if (magnitude >= 0x7F800000u) return std::bit_cast<float>(sign | 0x7F800000u);
    return std::bit_cast<float>(sign | static_cast<std::uint32_t>(magnitude));
  }
  const Kind k = kind_of(x);
  if (k == Kind::unsupported) return std::bit_cast<float>(0xFFC00000u);
  if (k == Kind::nan) return std::bit_cast<float>(sign | 0x7FC00000u | static_cast<std::uint32_t>((x.significand >> 40) & 0x7fffff));
  if (k == Kind::infinite) return std::bit_cast<float>(sign | 0x7F800000u);
  if (x.significand == 0) return std::bit_cast<float>(sign);
  const Magnitude n = normalised(magnitude_of(x));
  // The float's biased exponent; below 1, a denormal with fewer bits kept.
  const int exponent = n.exponent - kExponentBias + 127;
  const int dropped = 40 + (exponent < 1 ? 1 - exponent : 0);
  std::uint32_t kept = 0;
  if (dropped <= 64) {
    kept = dropped == 64 ? 0 : static_cast<std::uint32_t>(n.significand >> dropped);
    const std::uint64_t rest = dropped == 64 ? n.significand : n.significand << (64 - dropped);
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  }
  // A carry out of the kept bits steps the exponent field, up to infinity.
  const std::uint64_t field = exponent < 1 ? 0 : static_cast<std::uint64_t>(exponent - 1);
  const std::uint64_t magnitude = (field << 23) + kept;
  if (magnitude >= 0x7F800000u) return std::bit_cast<float>(sign | 0x7F800000u);
  return std::bit_cast<float>(sign | static_cast<std::uint32_t>(magnitude));
}

Bits add(Bits a, Bits b) {
  if (!both_normal(a, b)) {
    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported || ka == Kind::nan || kb == Kind::nan)
      return nan_result(a, ka, b, kb);
    if (ka == Kind::infinite || kb == Kind::infinite) {
      if (ka == Kind::infinite && kb == Kind::infinite && sign_of(a) != sign_of(b)) return kDefaultNaN;
      return ka == Kind::infinite ? a : b;
    }
    if (is_zero(a) && is_zero(b)) return {0, static_cast<std::uint16_t>(sign_of(a) && sign_of(b) ? kSignBit : 0)};
  }
  Magnitude ma = magnitude_of(a), mb = magnitude_of(b);
  bool negative = sign_of(a);
  if (magnitude_less(ma, mb)) {
    std::swap(ma, mb);
    negative = sign_of(b);
  }
  // One bit of headroom above the larger significand for a carry.
  const U128 larger = static_cast<U128>(ma.significand) << 63;
  const U128 smaller = shift_right_jamming(static_cast<U128>(mb.significand) << 63, ma.exponent - mb.exponent);
  if (sign_of(a) == sign_of(b)) return round_to_extended(negative, ma.exponent + 1, larger + smaller);
  const U128 difference = larger - smaller;
  if (difference == 0) return {};
  return round_to_extended(negative, ma.exponent + 1, difference);
}

Bits subtract(Bits a, Bits b) {
  // The unit subtracts a NaN as it is, so the sign is flipped only for numbers.
  return add(a, kind_of(b) == Kind::nan ? b : negate(b));
}

Bits multiply(Bits a, Bits b) {
  const bool negative = sign_of(a) != sign_of(b);
  if (!both_normal(a, b)) {
    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported || ka == Kind::nan || kb == Kind::nan)
      return nan_result(a, ka, b, kb);
    if (ka == Kind::infinite || kb == Kind::infinite) {
      if (is_zero(a) || is_zero(b)) return kDefaultNaN;
      return with_sign(kInfinity, negative);
    }
  }
  const Magnitude ma = magnitude_of(a), mb = magnitude_of(b);
  const U128 product = static_cast<U128>(ma.significand) * mb.significand;
  if (product == 0) return {0, static_cast<std::uint16_t>(negative ? kSignBit : 0)};
  return round_to_extended(negative, static_cast<long long>(ma.exponent) + mb.exponent - kExponentBias + 1, product);
}

Bits divide(Bits a, Bits b) {
  const bool negative = sign_of(a) != sign_of(b);
  if (!both_normal(a, b)) {
    const Kind ka = kind_of(a), kb = kind_of(b);
    if (ka == Kind::unsupported || kb == Kind::unsupported || ka == Kind::nan || kb == Kind::nan)
      return nan_result(a, ka, b, kb);
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (ka == Kind::infinite) return kb == Kind::infinite ? kDefaultNaN : with_sign(kInfinity, negative);
    if (kb == Kind::infinite) return {0, sign};
    if (is_zero(b)) return is_zero(a) ? kDefaultNaN : with_sign(kInfinity, negative);
    if (is_zero(a)) return {0, sign};
  }
  const Magnitude na = normalised(magnitude_of(a)), nb = normalised(magnitude_of(b));
  // One 128-by-64-bit division gives 64 or 65 quotient bits; one more comes
  // from the remainder, and what remains after it is kept in bit 0.
  const U128 numerator = static_cast<U128>(na.significand) << 64;
  const U128 quotient = numerator / nb.significand;
  const U128 twice_remainder = (numerator % nb.significand) << 1;
  const bool next_bit = twice_remainder >= nb.significand;
  const U128 rest = next_bit ? twice_remainder - nb.significand : twice_remainder;
  const U128 m = (quotient << 63) | (static_cast<U128>(next_bit) << 62) | (rest != 0 ? 1 : 0);
  return round_to_extended(negative, static_cast<long long>(na.exponent) - nb.exponent + kExponentBias, m);
}

Bits square_root(Bits x) {
  const Kind k = kind_of(x);
  if (k == Kind::unsupported) return kDefaultNaN;
  if (k == Kind::nan) return with_quiet_bit(x);
  if (is_zero(x)) return x;
  if (sign_of(x)) return kDefaultNaN;
  if (k == Kind::infinite) return x;
  const Magnitude n = normalised(magnitude_of(x));
  // x = m · 2^e with e = exponent − bias − 63; the root of m · 2^64 or m · 2^63
  // (whichever leaves an even power) has 64 bits.
  const int e = n.exponent - kExponentBias - 63;
  const bool odd = (e & 1) != 0;
  const U128 radicand = static_cast<U128>(n.significand) << (odd ? 63 : 64);
  const auto [root, remainder] = integer_square_root(radicand);
  const int half_exponent = (e - (odd ? 63 : 64)) / 2;
  // The root is never halfway between two integers, so the remainder tells
  // whether it lies above the half (remainder > root) or just above the root.
  const std::uint64_t below = remainder > root ? kHalf | 1 : (remainder != 0 ? 1 : 0);
  const U128 m = (static_cast<U128>(root) << 64) | below;
  return round_to_extended(false, half_exponent + kExponentBias + 63, m);
}

// A value as a whole number is rounded: its significand, the biased exponent
// of its bit 63, and how many of its bits lie in front of the point; or the
// result itself where nothing is to round (a NaN, an infinity, a zero, a
// value beyond 2^63).
struct ToRound {
  Magnitude n;
  int whole_bits;
};
std::variant<Bits, ToRound> to_round(Bits x) {
  const Kind k = kind_of(x);
  if (k == Kind::unsupported) return kDefaultNaN;
  if (k == Kind::nan) return with_quiet_bit(x);
  if (k == Kind::infinite || is_zero(x)) return x;
  const Magnitude n = normalised(magnitude_of(x));
  const int whole_bits = n.exponent - kExponentBias + 1;
  if (whole_bits >= 64) return x;
  return ToRound{n, whole_bits};
}

Bits floor(Bits x) {
  const auto rounding = to_round(x);
  if (const Bits* result = std::get_if<Bits>(&rounding)) return *result;
  const auto [n, whole_bits] = std::get<ToRound>(rounding);
  const bool negative = sign_of(x);
  if (whole_bits <= 0) return negative ? from_int64(-1) : Bits{};
  const std::uint64_t fraction_mask = ~std::uint64_t{0} >> whole_bits;
  const bool has_fraction = (n.significand & fraction_mask) != 0;
  U128 whole = n.significand & ~fraction_mask;
  if (negative && has_fraction) whole += fraction_mask + 1;
  return round_to_extended(negative, n.exponent + 64, whole);
}

Bits nearest_even(Bits x) {
  const auto rounding = to_round(x);
  if (const Bits* result = std::get_if<Bits>(&rounding)) return *result;
  const auto [n, whole_bits] = std::get<ToRound>(rounding);
  const bool negative = sign_of(x);
  if (whole_bits < 0) return {0, static_cast<std::uint16_t>(negative ? kSignBit : 0)};  // below 1/2
  const std::uint64_t fraction_mask = ~std::uint64_t{0} >> whole_bits;
  const std::uint64_t fraction = n.significand & fraction_mask;
  const std::uint64_t half = (fraction_mask >> 1) + 1;
  U128 whole = n.significand & ~fraction_mask;
  const bool odd = ((whole >> (64 - whole_bits)) & 1) != 0;
  if (fraction > half || (fraction == half && odd)) whole += static_cast<U128>(fraction_mask) + 1;
  return round_to_extended(negative, n.exponent + 64, whole);
}

long long integer_value(Bits whole) {
  if (is_zero(whole)) return 0;
  // Beyond the range (and for a NaN) the unit's "integer indefinite".
  if (kind_of(whole) != Kind::finite) return static_cast<long long>(kIntegerBit);
  const Unpacked u = unpack(whole);
  if (u.exponent >= 63) return static_cast<long long>(kIntegerBit);
  if (u.exponent < 0) return 0;
  const auto magnitude = static_cast<long long>(u.m >> (63 - u.exponent));
  return u.negative ? -magnitude : magnitude;
}

std::partial_ordering compare(Bits a, Bits b) {
  const int ea = biased_exponent_of(a), eb = biased_exponent_of(b);
  if (ea != 0 && eb != 0 && ea != kMaxBiasedExponent && eb != kMaxBiasedExponent &&
      (a.significand & b.significand & kIntegerBit) != 0) {
    // Two normal values: by sign, then by exponent and significand.
    const bool na = sign_of(a), nb = sign_of(b);
    if (na != nb) return na ? std::partial_ordering::less : std::partial_ordering::greater;
    const U128 ka = (static_cast<U128>(ea) << 64) | a.significand, kb = (static_cast<U128>(eb) << 64) | b.significand;
    if (ka == kb) return std::partial_ordering::equivalent;
    return (ka < kb) != na ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  if (is_nan(a) || is_nan(b)) return std::partial_ordering::unordered;
  const Kind ka = kind_of(a), kb = kind_of(b);
  const bool a_zero = ka == Kind::finite && a.significand == 0, b_zero = kb == Kind::finite && b.significand == 0;
  if (a_zero && b_zero) return std::partial_ordering::equivalent;
  const bool na = sign_of(a) && !a_zero, nb = sign_of(b) && !b_zero;
  if (na != nb) return na ? std::partial_ordering::less : std::partial_ordering::greater;
  // Same sign: compare magnitudes (an infinity above every finite value).
  const Magnitude ma = ka == Kind::infinite ? Magnitude{kMaxBiasedExponent + 64, kIntegerBit} : magnitude_of(a);
  const Magnitude mb = kb == Kind::infinite ? Magnitude{kMaxBiasedExponent + 64, kIntegerBit} : magnitude_of(b);
  std::partial_ordering order = std::partial_ordering::equivalent;
  if (magnitude_less(ma, mb)) order = std::partial_ordering::less;
  else if (magnitude_less(mb, ma)) order = std::partial_ordering::greater;
  if (!na) return order;
  return order == std::partial_ordering::less      ? std::partial_ordering::greater
         : order == std::partial_ordering::greater ? std::partial_ordering::less
                                                   : order;
}

}  // namespace num::extended
