// The correctly rounded functions against MPFR at 64-bit precision with the
// extended format's exponent range and denormals: every result must be the
// one MPFR rounds to. The number of random arguments per function and class
// is FUNDACOES_MPFR_ARGUMENTS (the default keeps the test suite short; the
// long runs set it).
#include <gtest/gtest.h>

#include <cinttypes>  // before mpfr.h, for its functions of intmax_t
#include <cmath>
#include <mpfr.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "numeric/elementary_constants.h"
#include "numeric/elementary_functions.h"
#include "numeric/extended_format.h"

namespace {

using num::extended::Bits;
namespace ex = num::extended;
namespace el = num::elementary;

long long argument_count() {
  const char* text = std::getenv("FUNDACOES_MPFR_ARGUMENTS");
  return text != nullptr ? std::atoll(text) : 20000;
}

std::string show(Bits x) {
  char text[64];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.sign_exponent, x.significand);
  return text;
}

// An MPFR number of 64 bits holding extended values exactly.
class Big {
 public:
  explicit Big(mpfr_prec_t precision = 64) { mpfr_init2(v_, precision); }
  ~Big() { mpfr_clear(v_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

void set_extended(mpfr_ptr to, Bits x) {
  const bool negative = ex::sign_of(x);
  if (ex::is_nan(x)) {
    mpfr_set_nan(to);
  } else if (ex::is_infinite(x)) {
    mpfr_set_inf(to, negative ? -1 : 1);
  } else if (ex::is_zero(x)) {
    mpfr_set_zero(to, negative ? -1 : 1);
  } else {
    const ex::Unpacked u = ex::unpack(x);
    mpfr_set_uj_2exp(to, u.m, u.exponent - 63, MPFR_RNDN);  // exact
    if (negative) mpfr_neg(to, to, MPFR_RNDN);
  }
}

// The extended value of a number MPFR has rounded to the format.
Bits extended_of(mpfr_srcptr v) {
  if (mpfr_nan_p(v)) return ex::kDefaultNaN;
  const bool negative = mpfr_signbit(v) != 0;
  if (mpfr_inf_p(v)) return ex::with_sign(ex::kInfinity, negative);
  if (mpfr_zero_p(v)) return ex::with_sign(Bits{}, negative);
  Big scaled;
  const mpfr_exp_t e = mpfr_get_exp(v);  // v = 0.1… · 2^e
  const bool denormal = e - 1 < 1 - ex::kExponentBias;
  mpfr_mul_2si(scaled.get(), v, denormal ? ex::kExponentBias - 1 + 63 : 64 - e, MPFR_RNDN);
  mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
  const std::uint64_t m = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  const int field = denormal ? 0 : static_cast<int>(e - 1 + ex::kExponentBias);
  return {m, static_cast<std::uint16_t>(field | (negative ? ex::kSignBit : 0))};
}

// MPFR's correctly rounded value of f in the extended format.
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
Bits reference(MpfrUnary f, Bits x) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  Big in, out;
  set_extended(in.get(), x);
  // The format's range: the smallest denormal is 2^−16445 = 0.1 · 2^−16444.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  const int inexact = f(out.get(), in.get(), MPFR_RNDN);
  mpfr_subnormalize(out.get(), inexact, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return extended_of(out.get());
}

Bits reference_pow(Bits x, Bits y) {
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  Big bx, by, out;
  set_extended(bx.get(), x);
  set_extended(by.get(), y);
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  const int inexact = mpfr_pow(out.get(), bx.get(), by.get(), MPFR_RNDN);
  mpfr_subnormalize(out.get(), inexact, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return extended_of(out.get());
}

Bits from_long_double_parts(bool negative, int biased_exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>(biased_exponent | (negative ? ex::kSignBit : 0))};
}

Bits of(double v) { return ex::from_double(v); }

// Random extended values of a class: uniform significands with an exponent
// drawn from [low, high] (biased), the sign as given or random.
class Arguments {
 public:
  explicit Arguments(unsigned seed) : random_(seed) {}

  Bits with_exponent(int low, int high, int sign = -1) {
    const int e = std::uniform_int_distribution<int>(low, high)(random_);
    const bool negative = sign < 0 ? (random_() & 1) != 0 : sign != 0;
    const std::uint64_t m = random_() | (e == 0 ? 0 : ex::kIntegerBit);
    return from_long_double_parts(negative, e, e == 0 ? m >> 1 : m);
  }
  // A value within a few units of the last place of v (v not zero).
  Bits near(Bits v, int units) {
    const long long step = std::uniform_int_distribution<long long>(-units, units)(random_);
    Bits r = v;
    r.significand += static_cast<std::uint64_t>(step);
    r.significand |= ex::kIntegerBit;
    return r;
  }
  // Uniform in [low, high] as a double, widened.
  Bits uniform(double low, double high) { return of(std::uniform_real_distribution<double>(low, high)(random_)); }
  std::mt19937_64& engine() { return random_; }

 private:
  std::mt19937_64 random_;
};

// Checks f against MPFR on `count` arguments from `next`, reporting the first
// few differences.
void check_unary(const char* name, Bits (*f)(Bits), MpfrUnary reference_f, long long count,
                 const std::function<Bits()>& next) {
  long long wrong = 0;
  for (long long i = 0; i < count; ++i) {
    const Bits x = next();
    const Bits got = f(x), want = reference(reference_f, x);
    if (ex::is_nan(want) && ex::is_nan(got)) continue;
    if (got != want) {
      if (++wrong <= 5) ADD_FAILURE() << name << "(" << show(x) << ") = " << show(got) << ", MPFR " << show(want);
    }
  }
  EXPECT_EQ(wrong, 0) << name << ": " << wrong << " of " << count << " arguments";
  std::printf("%s: %lld arguments, %lld not correctly rounded\n", name, count, wrong);
}

constexpr int kBias = ex::kExponentBias;

// Values spread over every exponent of the format, denormals included.
std::function<Bits()> every_magnitude(Arguments& a, int sign = -1) {
  return [&a, sign] { return a.with_exponent(0, 0x7ffe, sign); };
}

TEST(CorrectlyRounded, SineCosineAndTangentOfTheAnglesTheModulesMeet) {
  const long long n = argument_count();
  Arguments a(1);
  // The inclinations of the struts and the soil friction angles: up to a
  // right angle, and the single-precision values they are stored as.
  const auto angle = [&a] { return a.uniform(0, 1.5707963267948966); };
  const auto stored_angle = [&a] {
    return ex::from_float(static_cast<float>(std::uniform_real_distribution<double>(0, 1.6)(a.engine())));
  };
  for (const auto& [name, f, r] : {std::tuple{"sin", &el::sin, &mpfr_sin}, std::tuple{"cos", &el::cos, &mpfr_cos},
                                   std::tuple{"tan", &el::tan, &mpfr_tan}}) {
    check_unary(name, f, r, n, angle);
    check_unary(name, f, r, n, stored_angle);
  }
}

TEST(CorrectlyRounded, SineCosineAndTangentOverTheWholeRange) {
  const long long n = argument_count();
  Arguments a(2);
  // Near multiples of π/4, where the reduction cancels; small and huge values.
  const auto near_quarter_turns = [&a] {
    const int k = std::uniform_int_distribution<int>(1, 4000)(a.engine());
    return a.near(of(k * 0.78539816339744830962), 1 << 20);
  };
  const auto small = [&a] { return a.with_exponent(kBias - 80, kBias, -1); };
  const auto large = [&a] { return a.with_exponent(kBias, kBias + 200, -1); };
  for (const auto& [name, f, r] : {std::tuple{"sin", &el::sin, &mpfr_sin}, std::tuple{"cos", &el::cos, &mpfr_cos},
                                   std::tuple{"tan", &el::tan, &mpfr_tan}}) {
    check_unary(name, f, r, n, near_quarter_turns);
    check_unary(name, f, r, n, small);
    check_unary(name, f, r, n, large);
    check_unary(name, f, r, n / 10, every_magnitude(a));
  }
}

TEST(CorrectlyRounded, ArcTangent) {
  const long long n = argument_count();
  Arguments a(3);
  check_unary("atan", &el::atan, &mpfr_atan, n, [&a] { return a.uniform(-4, 4); });
  check_unary("atan", &el::atan, &mpfr_atan, n, [&a] { return a.with_exponent(kBias - 70, kBias + 70); });
  check_unary("atan", &el::atan, &mpfr_atan, n, every_magnitude(a));
  check_unary("atan", &el::atan, &mpfr_atan, n / 10 + 1, [&a] { return a.near(of(1), 1000); });
}

TEST(CorrectlyRounded, Logarithms) {
  const long long n = argument_count();
  Arguments a(4);
  for (const auto& [name, f, r] : {std::tuple{"log", &el::log, &mpfr_log}, std::tuple{"log10", &el::log10, &mpfr_log10}}) {
    check_unary(name, f, r, n, [&a] { return a.uniform(0, 1000); });
    check_unary(name, f, r, n, every_magnitude(a, 0));
    // Near 1, where the result is small, and around the powers of ten.
    check_unary(name, f, r, n, [&a] { return a.near(of(1), 1 << 24); });
    check_unary(name, f, r, n, [&a] {
      const int p = std::uniform_int_distribution<int>(-300, 300)(a.engine());
      return a.near(of(std::pow(10.0, p)), 1 << 12);
    });
  }
}

TEST(CorrectlyRounded, Exponential) {
  const long long n = argument_count();
  Arguments a(5);
  check_unary("exp", &el::exp, &mpfr_exp, n, [&a] { return a.uniform(-50, 50); });
  check_unary("exp", &el::exp, &mpfr_exp, n, [&a] { return a.uniform(-11410, 11360); });
  check_unary("exp", &el::exp, &mpfr_exp, n, [&a] { return a.with_exponent(0, kBias + 20); });
  // The edges of overflow and of the denormals.
  check_unary("exp", &el::exp, &mpfr_exp, n / 10 + 1, [&a] { return a.near(of(11356.523406294143), 1 << 20); });
  check_unary("exp", &el::exp, &mpfr_exp, n / 10 + 1, [&a] { return a.near(of(-11355.137111933024), 1 << 20); });
  check_unary("exp", &el::exp, &mpfr_exp, n / 10 + 1, [&a] { return a.near(of(-11399.498531488498), 1 << 20); });
}

void check_pow(long long count, const std::function<std::pair<Bits, Bits>()>& next) {
  long long wrong = 0;
  for (long long i = 0; i < count; ++i) {
    const auto [x, y] = next();
    const Bits got = el::pow(x, y), want = reference_pow(x, y);
    if (ex::is_nan(want) && ex::is_nan(got)) continue;
    if (got != want) {
      if (++wrong <= 5) ADD_FAILURE() << "pow(" << show(x) << ", " << show(y) << ") = " << show(got) << ", MPFR " << show(want);
    }
  }
  EXPECT_EQ(wrong, 0) << "pow: " << wrong << " of " << count << " arguments";
  std::printf("pow: %lld arguments, %lld not correctly rounded\n", count, wrong);
}

TEST(CorrectlyRounded, Powers) {
  const long long n = argument_count();
  Arguments a(6);
  const Bits third = ex::divide(ex::from_int64(1), ex::from_int64(3));
  // The cube roots of the pile spacing search.
  check_pow(n, [&] { return std::pair{a.uniform(0, 2000), third}; });
  check_pow(n, [&] { return std::pair{a.with_exponent(1, 0x7ffe, 0), third}; });
  // General positive bases and exponents with results in range.
  check_pow(n, [&] { return std::pair{a.uniform(0, 100), a.uniform(-100, 100)}; });
  check_pow(n, [&] { return std::pair{a.with_exponent(0, 0x7ffe, 0), a.with_exponent(kBias - 40, kBias + 3)}; });
  // Negative bases with whole exponents, and whole exponents generally.
  check_pow(n, [&] {
    const int e = std::uniform_int_distribution<int>(-60, 60)(a.engine());
    return std::pair{a.uniform(-30, 30), ex::from_int64(e)};
  });
  // Exact results and midpoints: squares and cubes of short significands,
  // roots of exact powers, powers of two, and all powers of ten.
  check_pow(n, [&] {
    const std::uint64_t m = a.engine()() >> std::uniform_int_distribution<int>(20, 40)(a.engine());
    const int e = std::uniform_int_distribution<int>(2, 3)(a.engine());
    return std::pair{ex::from_int64(static_cast<long long>(m | 1)), ex::from_int64(e)};
  });
  check_pow(n, [&] {
    const std::uint64_t root = (a.engine()() >> 44) | 1;
    const int k = std::uniform_int_distribution<int>(1, 3)(a.engine());
    Bits x = ex::from_int64(static_cast<long long>(root));
    for (int i = 0; i < k; ++i) x = ex::multiply(x, x);
    const int n_odd = 2 * std::uniform_int_distribution<int>(0, 8)(a.engine()) + 1;
    return std::pair{x, ex::divide(ex::from_int64(n_odd), ex::from_int64(1 << k))};
  });
  check_pow(n, [&] {
    const Bits x = from_long_double_parts(false, std::uniform_int_distribution<int>(1, 0x7ffe)(a.engine()), ex::kIntegerBit);
    return std::pair{x, a.with_exponent(kBias - 16, kBias + 16)};
  });
  int p = -5000;
  check_pow(10001, [&] { return std::pair{ex::from_int64(10), ex::from_int64(p++)}; });
}

TEST(CorrectlyRounded, SpecialValues) {
  const Bits inf = ex::kInfinity, minus_inf = ex::negate(inf), zero{}, minus_zero = ex::negate(zero);
  const Bits one = ex::from_int64(1), two = ex::from_int64(2), minus_one = ex::from_int64(-1);
  const Bits half = of(0.5), three = ex::from_int64(3), minus_three = ex::from_int64(-3);
  EXPECT_EQ(el::sin(minus_zero), minus_zero);
  EXPECT_EQ(el::tan(minus_zero), minus_zero);
  EXPECT_EQ(el::cos(minus_zero), one);
  EXPECT_EQ(el::atan(minus_zero), minus_zero);
  EXPECT_EQ(el::exp(minus_zero), one);
  EXPECT_EQ(el::exp(minus_inf), zero);
  EXPECT_EQ(el::exp(inf), inf);
  EXPECT_EQ(el::log(one), zero);
  EXPECT_EQ(el::log(zero), minus_inf);
  EXPECT_EQ(el::log10(ex::from_int64(1000)), three);
  EXPECT_TRUE(ex::is_nan(el::log(minus_one)));
  EXPECT_TRUE(ex::is_nan(el::sin(inf)));
  EXPECT_EQ(el::atan(minus_inf), el::atan(of(-0x1p70)));
  struct PowCase {
    Bits x, y, result;
  };
  const PowCase pow_cases[] = {
      {ex::kDefaultNaN, zero, one}, {one, ex::kDefaultNaN, one}, {minus_one, inf, one},
      {half, inf, zero},            {half, minus_inf, inf},      {two, minus_inf, zero},
      {minus_zero, minus_three, minus_inf}, {minus_zero, ex::from_int64(-2), inf}, {minus_zero, three, minus_zero},
      {zero, half, zero},           {minus_inf, three, minus_inf}, {minus_inf, minus_three, minus_zero},
      {minus_inf, half, inf},       {minus_three, three, ex::from_int64(-27)}, {two, ex::from_int64(-16446), zero},
      {two, ex::from_int64(-16445), from_long_double_parts(false, 0, 1)}, {two, ex::from_int64(16384), inf},
  };
  for (const auto& c : pow_cases) EXPECT_EQ(el::pow(c.x, c.y), c.result) << show(c.x) << " ^ " << show(c.y);
  EXPECT_TRUE(ex::is_nan(el::pow(minus_three, half)));
}

// The constants, bit for bit those MPFR computes.
TEST(CorrectlyRounded, ConstantsAreThoseOfMpfr) {
  auto words_of = [](mpfr_ptr v, int count, long exponent) {
    // v · 2^(64·count − exponent), truncated, as words.
    Big scaled(64 * count + 64);
    mpfr_mul_2si(scaled.get(), v, 64 * count - exponent, MPFR_RNDZ);
    mpz_t z;
    mpz_init(z);
    mpfr_get_z(z, scaled.get(), MPFR_RNDZ);
    std::vector<std::uint64_t> words(count);
    for (int i = count - 1; i >= 0; --i) {
      words[i] = mpz_getlimbn(z, 0);
      mpz_tdiv_q_2exp(z, z, 64);
    }
    mpz_clear(z);
    return words;
  };
  const int precision = 64 * el::kTwoOverPiWords + 256;
  Big pi(precision), value(precision);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_ui_div(value.get(), 2, pi.get(), MPFR_RNDN);
  EXPECT_EQ(words_of(value.get(), el::kTwoOverPiWords, 0),
            std::vector<std::uint64_t>(el::kTwoOverPi, el::kTwoOverPi + el::kTwoOverPiWords));
  mpfr_div_2ui(value.get(), pi.get(), 1, MPFR_RNDN);
  EXPECT_EQ(words_of(value.get(), el::kConstantWords, 1),
            std::vector<std::uint64_t>(el::kPiOverTwo, el::kPiOverTwo + el::kConstantWords));
  mpfr_const_log2(value.get(), MPFR_RNDN);
  EXPECT_EQ(words_of(value.get(), el::kConstantWords, 0),
            std::vector<std::uint64_t>(el::kLn2, el::kLn2 + el::kConstantWords));
  mpfr_set_ui(value.get(), 10, MPFR_RNDN);
  mpfr_log(value.get(), value.get(), MPFR_RNDN);
  mpfr_ui_div(value.get(), 1, value.get(), MPFR_RNDN);
  EXPECT_EQ(words_of(value.get(), el::kConstantWords, -1),
            std::vector<std::uint64_t>(el::kLog10OfE, el::kLog10OfE + el::kConstantWords));
}

}  // namespace
