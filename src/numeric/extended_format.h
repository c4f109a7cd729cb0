// The 80-bit extended format as bits, and its arithmetic done with integers.
// Every operation gives the bits the x87 unit gives with 64-bit precision
// control and rounding to nearest, ties to even: denormal results are rounded
// once at their own precision (gradual underflow), an overflow gives infinity,
// an invalid operation gives the unit's default NaN, and a NaN operand comes
// through quieted.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>

namespace num::extended {

struct Bits {
  std::uint64_t significand = 0;    // the explicit integer bit is bit 63
  std::uint16_t sign_exponent = 0;  // the sign in bit 15, the biased exponent below it
  friend constexpr bool operator==(Bits, Bits) = default;
};

inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxBiasedExponent = 0x7fff;
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The "real indefinite" the unit writes for an invalid operation.
inline constexpr Bits kDefaultNaN{0xC000000000000000u, 0xFFFF};
inline constexpr Bits kInfinity{kIntegerBit, kMaxBiasedExponent};

constexpr bool sign_of(Bits x) { return (x.sign_exponent & kSignBit) != 0; }
constexpr int biased_exponent_of(Bits x) { return x.sign_exponent & kMaxBiasedExponent; }
constexpr Bits with_sign(Bits x, bool negative) {
  x.sign_exponent = static_cast<std::uint16_t>((x.sign_exponent & kMaxBiasedExponent) | (negative ? kSignBit : 0));
  return x;
}

// A NaN, or an encoding the unit refuses as an operand (an unnormal, a pseudo
// NaN or pseudo infinity): either compares unordered.
constexpr bool is_nan(Bits x) {
  const int e = biased_exponent_of(x);
  if (e == kMaxBiasedExponent) return x.significand != kIntegerBit;
  return e != 0 && (x.significand & kIntegerBit) == 0;
}
constexpr bool is_infinite(Bits x) {
  return biased_exponent_of(x) == kMaxBiasedExponent && x.significand == kIntegerBit;
}
constexpr bool is_zero(Bits x) { return biased_exponent_of(x) == 0 && x.significand == 0; }

// Exact conversions: every int, double and float has its extended value (a
// signalling NaN comes through quieted, as the unit loads it).
constexpr Bits from_int64(long long v) {
  if (v == 0) return {};
  const bool negative = v < 0;
  const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  const int shift = std::countl_zero(magnitude);
  return {magnitude << shift,
          static_cast<std::uint16_t>((kExponentBias + 63 - shift) | (negative ? kSignBit : 0))};
}

// A binary format of `fraction_bits` stored fraction bits and the given bias,
// its fields already taken apart.
constexpr Bits from_binary_fields(bool negative, int exponent_field, int max_exponent_field, std::uint64_t fraction,
                                  int fraction_bits, int bias) {
  const std::uint16_t sign = negative ? kSignBit : 0;
  if (exponent_field == max_exponent_field) {
    if (fraction == 0) return with_sign(kInfinity, negative);
    return {kIntegerBit | kQuietBit | (fraction << (63 - fraction_bits)),
            static_cast<std::uint16_t>(kMaxBiasedExponent | sign)};
  }
  if (exponent_field == 0) {
    if (fraction == 0) return {0, sign};
    const int shift = std::countl_zero(fraction);
    return {fraction << shift, static_cast<std::uint16_t>((kExponentBias + 64 - bias - fraction_bits - shift) | sign)};
  }
  return {kIntegerBit | (fraction << (63 - fraction_bits)),
          static_cast<std::uint16_t>((exponent_field - bias + kExponentBias) | sign)};
}

constexpr Bits from_double(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  return from_binary_fields((bits >> 63) != 0, static_cast<int>((bits >> 52) & 0x7ff), 0x7ff,
                            bits & ((std::uint64_t{1} << 52) - 1), 52, 1023);
}

constexpr Bits from_float(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return from_binary_fields((bits >> 31) != 0, static_cast<int>((bits >> 23) & 0xff), 0xff, bits & 0x7fffff, 23, 127);
}

// The format's ten bytes as a long double of that format holds them (the
// rest of it is padding); only where long double is the extended format.
inline Bits bits_of_x87(long double v) {
  Bits b;
  std::memcpy(&b.significand, &v, sizeof b.significand);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + sizeof b.significand, sizeof b.sign_exponent);
  return b;
}
inline long double x87_of_bits(Bits b) {
  long double v = 0;
  std::memcpy(&v, &b.significand, sizeof b.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof b.significand, &b.sign_exponent, sizeof b.sign_exponent);
  return v;
}

// Rounded to single precision as the unit stores it: to nearest, ties to even,
// denormal when tiny, infinity on overflow.
float to_float(Bits x);

Bits add(Bits a, Bits b);
Bits subtract(Bits a, Bits b);
Bits multiply(Bits a, Bits b);
Bits divide(Bits a, Bits b);
Bits square_root(Bits x);
// The largest whole number not above x.
Bits floor(Bits x);
// x rounded to a whole number, to nearest, ties to even; a zero keeps the sign.
Bits nearest_even(Bits x);
// x truncated to a 64-bit integer; beyond that range, or for a NaN, −2^63.
long long integer_value(Bits whole);
constexpr Bits negate(Bits x) { return with_sign(x, !sign_of(x)); }
constexpr Bits absolute(Bits x) { return with_sign(x, false); }
std::partial_ordering compare(Bits a, Bits b);

// The value m · 2^(exponent − kExponentBias − 127) rounded to the format:
// `exponent` is the biased exponent the result has when bit 127 of m is its
// leading bit; bit 0 of m may stand for any nonzero bits below it. The
// rounding of every operation, and of any wider result brought to the format.
__extension__ typedef unsigned __int128 Uint128;
Bits round_to_extended(bool negative, long long exponent, Uint128 m);

// x = m · 2^(exponent − 63) for a finite x, m its significand, normalised
// (bit 63 set) unless x is zero; a denormal's exponent is that of the
// smallest normal values.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t m;
};
Unpacked unpack(Bits finite);

}  // namespace num::extended
