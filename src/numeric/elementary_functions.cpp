#include "numeric/elementary_functions.h"

#include <bit>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "numeric/elementary_constants.h"
#include "numeric/wide_float.h"

namespace num::elementary {
namespace {

using extended::Bits;
using extended::Unpacked;

// The precisions of the attempts, in 64-bit words.
constexpr int kFirstWords = 2;
constexpr int kSecondWords = 4;
constexpr int kLastWords = 16;
// The series coefficients are kept to one word more than the widest attempt.
constexpr int kCoefficientWords = kLastWords + 1;

template <int N>
using Words = std::integral_constant<int, N>;

// An approximation of a result: within 2^error_bits units of the last word
// of the exact value.
template <int N>
struct Approximation {
  Wide<N> value;
  int error_bits;
};

template <int N>
Wide<N> one() {
  return wide_from_integer<N>(1);
}

template <int N>
Wide<N> divided_by(const Wide<N>& a, std::uint64_t divisor) {
  std::array<std::uint64_t, N + 1> quotient{};
  Uint128 remainder = 0;
  for (int i = 0; i <= N; ++i) {
    const Uint128 current = (remainder << 64) | (i < N ? a.w[i] : 0);
    quotient[i] = static_cast<std::uint64_t>(current / divisor);
    remainder = current % divisor;
  }
  Wide<N> r;
  r.negative = a.negative;
  const long long zeros = leading_zero_bits(quotient);
  shift_words_left(quotient, zeros);
  r.exponent = a.exponent - zeros;
  for (int i = 0; i < N; ++i) r.w[i] = quotient[i];
  return r;
}

// The coefficients of a power series, to kCoefficientWords words, with the
// base-2 logarithm of each for choosing how many terms a precision needs.
struct Coefficients {
  std::vector<Wide<kCoefficientWords>> values;
  std::vector<double> log2;

  void add(const Wide<kCoefficientWords>& c) {
    values.push_back(c);
    log2.push_back(std::log2(static_cast<double>(c.w[0]) * 0x1p-64) + static_cast<double>(c.exponent));
  }
};

// 1/n! for n from 0: the series of exp, sin and cos.
const Coefficients& inverse_factorials() {
  static const Coefficients table = [] {
    Coefficients t;
    Wide<kCoefficientWords> c = one<kCoefficientWords>();
    for (std::uint64_t n = 0; n < 240; ++n) {
      if (n > 0) c = divided_by(c, n);
      t.add(c);
    }
    return t;
  }();
  return table;
}

// 1/(2k + 1) for k from 0: the series of atan and of the logarithm.
const Coefficients& inverse_odd_numbers() {
  static const Coefficients table = [] {
    Coefficients t;
    for (std::uint64_t k = 0; k < 230; ++k) t.add(divided_by(one<kCoefficientWords>(), 2 * k + 1));
    return t;
  }();
  return table;
}

// Σ c_{first + stride·k} · z^k by Horner's rule, with the terms needed to
// make the rest smaller than 2^−(64N + 8) (|z| < 1, decreasing coefficients of
// at most 1). Each step leaves at most two units of its partial sum.
template <int N>
Wide<N> power_series(const Wide<N>& z, const Coefficients& c, int first, int stride) {
  const double log2_z = z.is_zero() ? -1e9 : static_cast<double>(z.exponent);  // |z| < 2^exponent
  const int available = (static_cast<int>(c.values.size()) - 1 - first) / stride + 1;
  // The tables are long enough for every argument the functions pass.
  int terms = 1;
  while (terms < available && c.log2[first + stride * terms] + terms * log2_z > -(64.0 * N + 8)) ++terms;
  auto coefficient = [&](int k) {
    const Wide<kCoefficientWords>& v = c.values[first + stride * k];
    return wide_from_words<N>(v.w.data(), v.exponent);
  };
  Wide<N> sum = coefficient(terms - 1);
  for (int k = terms - 2; k >= 0; --k) sum = sum * z + coefficient(k);
  return sum;
}

template <int N>
Wide<N> ln2() {
  return wide_from_words<N>(kLn2, 0);
}

template <int N>
Wide<N> pi_over_two() {
  return wide_from_words<N>(kPiOverTwo, 1);
}

template <int N>
Wide<N> power_of_two(long long exponent) {
  Wide<N> r;
  r.w[0] = std::uint64_t{1} << 63;
  r.exponent = exponent + 1;
  return r;
}

// The rounding of an approximation, when every value within its error bound
// rounds alike.
template <int N>
std::optional<Bits> certain_rounding(const Approximation<N>& a) {
  const Bits nearest = rounded_to_extended(a.value);
  if (a.value.is_zero()) return nearest;
  const Wide<N> error = power_of_two<N>(a.value.exponent - 64 * N + a.error_bits);
  if (rounded_to_extended(a.value + error) != nearest || rounded_to_extended(a.value - error) != nearest)
    return std::nullopt;
  return nearest;
}

// Ziv's strategy: the attempts from the narrowest precision. At 1024 bits an
// approximation that still straddles a midpoint would mean a result within
// 2^−1000 of it, far closer than any argument of the format comes.
template <class Approximate>
Bits correctly_rounded(Approximate approximate) {
  if (const auto r = certain_rounding(approximate(Words<kFirstWords>{}))) return *r;
  if (const auto r = certain_rounding(approximate(Words<kSecondWords>{}))) return *r;
  const auto last = approximate(Words<kLastWords>{});
  if (const auto r = certain_rounding(last)) return *r;
  return rounded_to_extended(last.value);
}

// e^x for |x| < 12000: x = k·ln 2 + r, e^r from its series at r/64, squared
// six times. The error of r from k·ln 2 is below 2^(16 − 64N), that of the
// series and the squarings below 2^(13 − 64N), relative.
constexpr int kExpHalvings = 6;
constexpr int kExpErrorBits = 18;

template <int N>
Wide<N> exp_wide(const Wide<N>& x) {
  const auto k = static_cast<long long>(std::floor(to_double(x) * 1.4426950408889634 + 0.5));
  const Wide<N> r = x - wide_from_integer<N>(static_cast<std::uint64_t>(k < 0 ? -k : k), k < 0) * ln2<N>();
  Wide<N> e = power_series(scaled_by_power_of_two(r, -kExpHalvings), inverse_factorials(), 0, 1);
  for (int i = 0; i < kExpHalvings; ++i) e = e * e;
  return scaled_by_power_of_two(e, k);
}

// ln x for a positive finite x = f · 2^e, f in [1/√2, √2): ln f = 2 atanh s,
// s = (f − 1)/(f + 1), |s| < 0.172, from its series in s². Within 2^9 units.
constexpr int kLogErrorBits = 10;

template <int N>
Wide<N> log_wide(const Unpacked& x) {
  long long e = x.exponent;
  Wide<N> f;
  f.w[0] = x.m;
  f.exponent = 1;
  if (x.m > 0xB504F333F9DE6484u) {  // f > √2
    f.exponent = 0;
    ++e;
  }
  const Wide<N> u = f - one<N>();  // exact, as is f + 1
  Wide<N> log_f;
  if (!u.is_zero()) {
    const Wide<N> s = u * reciprocal(f + one<N>());
    log_f = scaled_by_power_of_two(s * power_series(s * s, inverse_odd_numbers(), 0, 1), 1);
  }
  if (e == 0) return log_f;
  return wide_from_integer<N>(static_cast<std::uint64_t>(e < 0 ? -e : e), e < 0) * ln2<N>() + log_f;
}

// x reduced to r = x − q·π/2 with |r| ≤ π/4 (x positive finite). Beyond π/4
// the product of x with the bits of 2/π that matter (Payne and Hanek's
// reduction) is exact over a window of N + 4 words; the bits left out change
// the fraction by less than 2^(66 − 64(N + 4)). With no extended value within
// 2^−128 of a multiple of π/2 (for 64-bit significands the closest are
// expected near 2^−80), r is within 3 units, relative.
template <int N>
struct Reduced {
  Wide<N> r;
  int quadrant;
};

template <int N>
Reduced<N> reduced_by_quarter_turns(const Unpacked& x) {
  Reduced<N> out{};
  if (x.exponent < -1 || (x.exponent == -1 && x.m <= 0xC90FDAA22168C234u)) {  // x < π/4
    out.r.w[0] = x.m;
    out.r.exponent = x.exponent + 1;
    return out;
  }
  constexpr int kWindowWords = N + 4;
  // Bits first … first + 64·kWindowWords − 1 of 2/π (bit 1 the first after
  // the point); those before it make multiples of 4 quarter turns.
  const long long first = x.exponent - 64 > 1 ? x.exponent - 64 : 1;
  std::array<std::uint64_t, kWindowWords> window{};
  for (int j = 0; j < kWindowWords; ++j) {
    const long long bit = first - 1 + 64LL * j;
    const auto word = static_cast<std::size_t>(bit / 64);
    const int offset = static_cast<int>(bit % 64);
    window[j] = kTwoOverPi[word] << offset;
    if (offset != 0) window[j] |= kTwoOverPi[word + 1] >> (64 - offset);
  }
  std::array<std::uint64_t, kWindowWords + 1> product{};
  std::uint64_t carry = 0;
  for (int j = kWindowWords - 1; j >= 0; --j) {
    const Uint128 t = static_cast<Uint128>(x.m) * window[j] + carry;
    product[j + 1] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  product[0] = carry;
  // x·2/π = product · 2^(exponent − 63 − first − 64·kWindowWords + 1): its
  // leading (2 + exponent − first) bits are the whole quarter turns.
  const long long whole_bits = 2 + x.exponent - first;
  auto bit_at = [&](long long index) -> int {  // from the most significant, 0 first
    if (index < 0) return 0;
    return static_cast<int>((product[static_cast<std::size_t>(index / 64)] >> (63 - index % 64)) & 1);
  };
  int quadrant = bit_at(whole_bits - 1) + 2 * bit_at(whole_bits - 2);
  shift_words_left(product, whole_bits);
  bool negative = false;
  if ((product[0] >> 63) != 0) {  // a fraction of at least 1/2: from the next quarter turn back
    ++quadrant;
    negative = true;
    std::uint64_t borrow = 1;
    for (int j = kWindowWords; j >= 0; --j) {
      product[j] = ~product[j] + borrow;
      borrow = (borrow != 0 && product[j] == 0) ? 1 : 0;
    }
  }
  const long long zeros = leading_zero_bits(product);
  shift_words_left(product, zeros);
  Wide<N> fraction;
  fraction.negative = negative;
  fraction.exponent = -zeros;
  for (int i = 0; i < N; ++i) fraction.w[i] = product[i];
  out.r = fraction * pi_over_two<N>();
  out.quadrant = quadrant & 3;
  return out;
}

// sin r and cos r for |r| ≤ π/4 from their series in r²: within 2^6 units
// each, and 2^7 with the error of r.
template <int N>
Wide<N> sin_wide(const Wide<N>& r) {
  return r * power_series(-(r * r), inverse_factorials(), 1, 2);
}
template <int N>
Wide<N> cos_wide(const Wide<N>& r) {
  return power_series(-(r * r), inverse_factorials(), 0, 2);
}
constexpr int kTrigonometricErrorBits = 10;

// atan x for 0 < x ≤ 1 after halving the angle twice, t ← t/(1 + √(1 + t²)),
// from its series in t² ≤ 0.0097: within 2^8 units.
template <int N>
Wide<N> atan_wide(Wide<N> t) {
  for (int i = 0; i < 2; ++i) t = t * reciprocal(one<N>() + square_root(one<N>() + t * t));
  return scaled_by_power_of_two(t * power_series(-(t * t), inverse_odd_numbers(), 0, 1), 2);
}
constexpr int kAtanErrorBits = 10;

// A function of a NaN gives that NaN, quieted; of an encoding the unit does
// not support (an unnormal among them), the default NaN.
Bits quiet_nan_of(Bits nan) {
  if (!extended::is_infinite(nan) && biased_exponent_of(nan) == extended::kMaxBiasedExponent &&
      (nan.significand & extended::kIntegerBit) != 0) {
    nan.significand |= extended::kQuietBit;
    return nan;
  }
  return extended::kDefaultNaN;
}

constexpr Bits kOne = extended::from_int64(1);
constexpr Bits kPositiveZero{};

template <int N>
Approximation<N> sin_or_cos(const Unpacked& x, int quadrant_shift, Words<N>) {
  const Reduced<N> reduced = reduced_by_quarter_turns<N>(x);
  const int quadrant = (reduced.quadrant + quadrant_shift) & 3;
  Wide<N> v = (quadrant & 1) == 0 ? sin_wide(reduced.r) : cos_wide(reduced.r);
  if (quadrant >= 2) v = -v;
  if (x.negative && quadrant_shift == 0) v = -v;
  return {v, kTrigonometricErrorBits};
}

// exp, with the error bound of an argument known to within `argument_error`
// (an absolute bound, a power of two).
template <int N>
Approximation<N> exp_approximation(const Wide<N>& x, long long argument_error_exponent) {
  // The relative error of e^x gains the absolute error of x.
  const long long error_exponent = argument_error_exponent + 64 * N;
  const int bits = static_cast<int>(error_exponent > kExpErrorBits ? error_exponent : kExpErrorBits) + 1;
  return {exp_wide(x), bits};
}

// Whether a finite y is a whole number, and whether it is odd.
struct Wholeness {
  bool whole;
  bool odd;
};
Wholeness wholeness(Bits y) {
  if (extended::is_zero(y)) return {true, false};
  const Unpacked u = extended::unpack(y);
  if (u.exponent >= 64) return {true, false};
  if (u.exponent < 0) return {false, false};
  const int fraction_bits = 63 - static_cast<int>(u.exponent);
  const std::uint64_t fraction = fraction_bits == 0 ? 0 : u.m << (64 - fraction_bits);
  const bool odd = ((u.m >> fraction_bits) & 1) != 0;
  return {fraction == 0, fraction == 0 && odd};
}

// x^y (x positive) when it is a binary fraction of at most 128 significant
// bits, exactly and rounded once; otherwise x^y is no midpoint between two
// extended values. With x = a·2^p and y = n·2^−k (a, n odd): for a = 1, x^y
// is such a fraction exactly when p·y is whole; for a > 1 it needs y > 0 and
// a to be a (2^k)-th power, b^(2^k) with b ≥ 3, so k ≤ 5, and p a multiple
// of 2^k: then x^y = b^n · 2^(p·n/2^k).
std::optional<Bits> exact_power(const Unpacked& x, const Unpacked& y, bool negative) {
  const int x_zeros = std::countr_zero(x.m);
  const std::uint64_t a = x.m >> x_zeros;
  const long long p = x.exponent - 63 + x_zeros;
  const int y_zeros = std::countr_zero(y.m);
  const std::uint64_t n = y.m >> y_zeros;
  const long long k = 63 - y.exponent - y_zeros;  // y = n · 2^−k
  constexpr long long kFarBeyondTheRange = 100000;
  if (a == 1) {
    __extension__ typedef __int128 Int128;
    Int128 power;  // of two
    if (k <= 0) {
      if (-k > 40) {
        power = kFarBeyondTheRange;
      } else {
        power = static_cast<Int128>(p) * static_cast<Int128>(n) * (static_cast<Int128>(1) << -k);
      }
    } else {
      if (k > 20 || p % (1LL << k) != 0) return std::nullopt;
      power = static_cast<Int128>(p / (1LL << k)) * static_cast<Int128>(n);
    }
    if (y.negative) power = -power;
    if (power > kFarBeyondTheRange) power = kFarBeyondTheRange;
    if (power < -kFarBeyondTheRange) power = -kFarBeyondTheRange;
    return extended::round_to_extended(negative, static_cast<long long>(power) + extended::kExponentBias,
                                       static_cast<Uint128>(1) << 127);
  }
  if (y.negative) return std::nullopt;
  std::uint64_t b = a;
  long long times;  // b^times · 2^(p·y)
  if (k > 0) {
    if (k > 5 || p % (1LL << k) != 0) return std::nullopt;
    for (long long i = 0; i < k; ++i) {
      const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(b)));
      std::uint64_t r = root;
      while (static_cast<Uint128>(r) * r > b) --r;
      while (static_cast<Uint128>(r + 1) * (r + 1) <= b) ++r;
      if (static_cast<Uint128>(r) * r != b) return std::nullopt;
      b = r;
    }
    times = static_cast<long long>(n);
  } else {
    if (-k > 7 || n > 128) return std::nullopt;
    times = static_cast<long long>(n) << -k;
  }
  // b ≥ 3, so beyond 128 factors the odd part has more than 128 bits.
  if (times > 128) return std::nullopt;
  Uint128 value = 1;
  for (long long i = 0; i < times; ++i) {
    if (value > ~static_cast<Uint128>(0) / b) return std::nullopt;
    value *= b;
  }
  const long long two_power = k > 0 ? (p / (1LL << k)) * static_cast<long long>(n) : p * times;
  return extended::round_to_extended(negative, two_power + extended::kExponentBias + 127, value);
}

// e^x at the edges of the range: an argument beyond these gives an infinity
// or zero after rounding, whatever its last bits.
constexpr double kExpOverflows = 11357.3;   // ln(2^16384) = 11356.52…
constexpr double kExpUnderflows = -11400.5;  // ln(2^−16446) = −11399.5…

// sin, cos and tan of a NaN, an infinity or a zero (`of_zero`), which need
// no approximation.
std::optional<Bits> trigonometric_special_case(Bits x, Bits of_zero) {
  if (extended::is_nan(x)) return quiet_nan_of(x);
  if (extended::is_infinite(x)) return extended::kDefaultNaN;
  if (extended::is_zero(x)) return of_zero;
  return std::nullopt;
}

// The cube roots of the pile spacing search raise to the extended value
// nearest 1/3, which is 1/3 + 2^−65/3: x^y = ∛x · e^t with t = ln x · 2^−65/3,
// |t| < 2^−53, so e^t = 1 + t + t²/2 within 2^−160, and a double estimate of
// ln x, within 2^−50 (1 + |ln x|), leaves t within 2^−103. For x = v · 2^3q,
// v in [1, 8), ∛x = ∛v · 2^q from Newton's iteration for 1/∛v from its double
// estimate, r ← r + r(1 − v r³)/3, twice (50, 100, 200 bits), then v · r²:
// within 2^−120. In all within 2^26 units of the last of two words.
constexpr Bits kNearestThird{0xAAAAAAAAAAAAAAABu, extended::kExponentBias - 2};
constexpr int kCubeRootErrorBits = 30;

Approximation<2> cube_root_approximation(const Unpacked& x, double log_estimate) {
  const long long q = x.exponent >= 0 ? x.exponent / 3 : -((2 - x.exponent) / 3);  // ⌊exponent/3⌋
  const int v_exponent = static_cast<int>(x.exponent - 3 * q);                     // 0, 1 or 2
  Wide<2> v;
  v.w[0] = x.m;
  v.exponent = v_exponent + 1;
  const double v_estimate = std::ldexp(static_cast<double>(x.m), v_exponent - 63);
  Wide<2> r = wide_from_extended<2>(extended::from_double(1 / std::cbrt(v_estimate)));
  const Wide<2> third = divided_by(one<2>(), 3);
  for (int i = 0; i < 2; ++i) r = r + r * (one<2>() - v * (r * r * r)) * third;
  Wide<2> result = v * (r * r);
  const double t_estimate = log_estimate / 3 * 0x1p-65;
  if (t_estimate != 0) {
    const Wide<2> t = wide_from_extended<2>(extended::from_double(t_estimate));
    result = result * (one<2>() + t + scaled_by_power_of_two(t * t, -1));
  }
  return {scaled_by_power_of_two(result, q), kCubeRootErrorBits};
}

// ln x, or log10 x = ln x · (1/ln 10) within one unit more.
Bits logarithm(Bits x, bool decimal) {
  if (extended::is_nan(x)) return quiet_nan_of(x);
  if (extended::is_zero(x)) return extended::with_sign(extended::kInfinity, true);
  if (extended::sign_of(x)) return extended::kDefaultNaN;
  if (extended::is_infinite(x)) return x;
  const Unpacked u = extended::unpack(x);
  return correctly_rounded([&](auto words) {
    constexpr int N = decltype(words)::value;
    const Wide<N> ln = log_wide<N>(u);
    if (!decimal) return Approximation<N>{ln, kLogErrorBits};
    return Approximation<N>{ln * wide_from_words<N>(kLog10OfE, -1), kLogErrorBits + 1};
  });
}

}  // namespace

Bits sin(Bits x) {
  if (const auto special = trigonometric_special_case(x, x)) return *special;
  const Unpacked u = extended::unpack(x);
  return correctly_rounded([&](auto words) { return sin_or_cos(u, 0, words); });
}

Bits cos(Bits x) {
  if (const auto special = trigonometric_special_case(x, kOne)) return *special;
  const Unpacked u = extended::unpack(x);
  return correctly_rounded([&](auto words) { return sin_or_cos(u, 1, words); });
}

Bits tan(Bits x) {
  if (const auto special = trigonometric_special_case(x, x)) return *special;
  const Unpacked u = extended::unpack(x);
  return correctly_rounded([&](auto words) {
    constexpr int N = decltype(words)::value;
    const Reduced<N> reduced = reduced_by_quarter_turns<N>(u);
    const Wide<N> s = sin_wide(reduced.r), c = cos_wide(reduced.r);
    Wide<N> t = (reduced.quadrant & 1) == 0 ? s * reciprocal(c) : -(c * reciprocal(s));
    if (u.negative) t = -t;
    return Approximation<N>{t, kTrigonometricErrorBits + 1};
  });
}

Bits atan(Bits x) {
  if (extended::is_nan(x)) return quiet_nan_of(x);
  if (extended::is_zero(x)) return x;
  const bool negative = extended::sign_of(x);
  if (extended::is_infinite(x)) {
    return correctly_rounded([&](auto words) {
      constexpr int N = decltype(words)::value;
      Wide<N> half_pi = pi_over_two<N>();
      half_pi.negative = negative;
      return Approximation<N>{half_pi, 1};
    });
  }
  const Unpacked u = extended::unpack(x);
  const bool beyond_one = u.exponent >= 0 && !(u.exponent == 0 && u.m == extended::kIntegerBit);
  return correctly_rounded([&](auto words) {
    constexpr int N = decltype(words)::value;
    Wide<N> t = wide_from_extended<N>(extended::absolute(x));
    Wide<N> a = beyond_one ? pi_over_two<N>() - atan_wide(reciprocal(t)) : atan_wide(t);
    a.negative = negative;
    return Approximation<N>{a, kAtanErrorBits + (beyond_one ? 1 : 0)};
  });
}

Bits log(Bits x) { return logarithm(x, false); }
Bits log10(Bits x) { return logarithm(x, true); }

Bits exp(Bits x) {
  if (extended::is_nan(x)) return quiet_nan_of(x);
  if (extended::is_infinite(x)) return extended::sign_of(x) ? kPositiveZero : x;
  if (extended::is_zero(x)) return kOne;
  const Unpacked u = extended::unpack(x);
  const double estimate = std::ldexp(static_cast<double>(u.m), static_cast<int>(u.exponent > 100 ? 100 : u.exponent) - 63) *
                          (u.negative ? -1 : 1);
  if (estimate > kExpOverflows) return extended::kInfinity;
  if (estimate < kExpUnderflows) return kPositiveZero;
  return correctly_rounded([&](auto words) {
    constexpr int N = decltype(words)::value;
    return Approximation<N>{exp_wide(wide_from_extended<N>(x)), kExpErrorBits};
  });
}

Bits pow(Bits x, Bits y) {
  if (extended::is_zero(y) && !extended::is_nan(y)) return kOne;
  if (x == kOne) return kOne;
  if (extended::is_nan(x)) return quiet_nan_of(x);
  if (extended::is_nan(y)) return quiet_nan_of(y);
  const bool x_negative = extended::sign_of(x);
  const bool y_negative = extended::sign_of(y);
  const std::partial_ordering size = extended::compare(extended::absolute(x), kOne);
  if (extended::is_infinite(y)) {
    if (size == 0) return kOne;
    return (size > 0) != y_negative ? extended::kInfinity : kPositiveZero;
  }
  const Wholeness w = wholeness(y);
  if (extended::is_infinite(x) || extended::is_zero(x)) {
    // ±∞^y and ±0^y: an infinity or zero, its sign kept for odd whole y.
    const bool infinite = extended::is_infinite(x) != y_negative;
    const Bits magnitude = infinite ? extended::kInfinity : kPositiveZero;
    return extended::with_sign(magnitude, x_negative && w.odd);
  }
  if (x_negative && !w.whole) return extended::kDefaultNaN;
  const bool negative = x_negative && w.odd;
  const Unpacked ux = extended::unpack(extended::absolute(x)), uy = extended::unpack(y);
  if (const auto exact = exact_power(ux, uy, negative)) return *exact;
  // Beyond the edges of exp's range the result is an infinity or zero: a
  // double estimate of y·ln|x| tells, ln|x| taken near 1 without cancellation.
  const double fraction_above_one = std::ldexp(static_cast<double>(ux.m - extended::kIntegerBit), -63);
  const double fraction_below_one = -std::ldexp(static_cast<double>(0 - ux.m), -64);
  const double log_estimate = ux.exponent == 0    ? std::log1p(fraction_above_one)
                              : ux.exponent == -1 ? std::log1p(fraction_below_one)
                                                  : std::log1p(fraction_above_one) + static_cast<double>(ux.exponent) * 0.6931471805599453;
  const long long y_scale = uy.exponent > 100 ? 100 : uy.exponent < -2000 ? -2000 : uy.exponent;
  const double y_estimate = std::ldexp(static_cast<double>(uy.m), static_cast<int>(y_scale) - 63) * (y_negative ? -1 : 1);
  const double exponent_estimate = log_estimate * y_estimate;
  if (exponent_estimate > kExpOverflows + 1) return extended::with_sign(extended::kInfinity, negative);
  if (exponent_estimate < kExpUnderflows - 1) return extended::with_sign(kPositiveZero, negative);
  if (y == kNearestThird) {
    if (const auto r = certain_rounding(cube_root_approximation(ux, log_estimate))) return *r;
  }
  return correctly_rounded([&](auto words) {
    constexpr int N = decltype(words)::value;
    const Wide<N> t = wide_from_extended<N>(y) * log_wide<N>(ux);
    // |t| < 2^t.exponent, its error below |t| · 2^(kLogErrorBits + 1 − 64N).
    Approximation<N> a = exp_approximation(t, t.exponent + kLogErrorBits + 1 - 64 * N);
    a.value.negative = negative;
    return a;
  });
}

}  // namespace num::elementary
