// The software extended arithmetic against the x87 unit: random operands,
// uniform bit patterns and the edge classes (zeros, denormals and pseudo
// denormals, the largest values, infinities and NaNs, halfway cases, values
// that overflow or underflow when stored), every result bit for bit the
// unit's. FUNDACOES_DIFFERENTIAL_PAIRS sets the operands per operation (the
// default keeps the test suite short; the long runs set it).
#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "numeric/extended_format.h"

// A long double with another significand, such as 53 or 113 bits, would compare against a
// different format, so the build stops here.
static_assert(LDBL_MANT_DIG == 64, "the differential test needs the x87 unit");

namespace {

namespace ex = num::extended;
using ex::Bits;

// The loops count down from this value while it is above zero, so a setting of 0 tests no
// operands.
long long pair_count() {
  const char* text = std::getenv("FUNDACOES_DIFFERENTIAL_PAIRS");
  return text != nullptr ? std::atoll(text) : 1000000;
}

// The pattern is copied as bytes, the significand in the low eight and the sign with the exponent
// in the next two, so that patterns no arithmetic would produce also reach the unit unchanged.
long double hardware(Bits b) {
  long double v = 0;
  std::memcpy(&v, &b.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &b.sign_exponent, 2);
  return v;
}

// Only the ten bytes that hold the value are read; the padding of a long double has no defined
// content and must stay out of the comparison.
Bits bits_of(long double v) {
  Bits b;
  std::memcpy(&b.significand, &v, 8);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return b;
}

// Sign and exponent, then significand, in hexadecimal: 1.0 shows as 3FFF:8000000000000000.
std::string show(Bits x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.sign_exponent, x.significand);
  return text;
}

constexpr int kBias = ex::kExponentBias;

// Operands of every class, and second operands related to a first one.
class Operands {
 public:
  // Each test passes its own fixed seed, so a failure comes back when the same build runs again.
  explicit Operands(unsigned seed) : random_(seed) {}

  Bits next() {
    switch (pick(12)) {
      case 0: return raw();
      case 1:
      case 2: return with_exponent(pick_in(0, 0x7fff), random_());
      case 3: return {0, sign(0)};  // ±0
      case 4: return with_exponent(0, random_() >> pick_in(1, 63));  // denormals, tiny ones too
      // Built directly, since with_exponent would clear the integer bit for exponent 0.
      case 5: return {random_() | ex::kIntegerBit, sign(0)};  // pseudo denormals
      // Shifting right by n and inverting sets the top n bits, so the significand lies close under
      // its upper limit and rounding up can carry into the exponent.
      case 6: return with_exponent(pick_in(0x7ff0, 0x7ffe), ~(random_() >> pick_in(1, 63)));  // the largest values
      case 7: return special();
      // Near the single-precision limits: overflow, the denormals, underflow.
      case 8: return with_exponent(kBias + pick_in(125, 129), random_());
      // Powers from -120 down to -155 run past the smallest normal float, 2^-126, and the smallest
      // denormal, 2^-149, to values that store as zero. The mask clears random low bits, so ties
      // turn up as well.
      case 9: return with_exponent(kBias - pick_in(120, 155), random_() & ~(random_() >> pick_in(0, 63)));
      // Short significands: exact and halfway products, quotients and sums.
      case 10: return with_exponent(kBias + pick_in(-70, 70), random_() & ~(~std::uint64_t{0} >> pick_in(1, 40)));
      default: return with_exponent(pick_in(1, 80), random_());  // results that become denormal
    }
  }

  // A second operand close to the first in exponent or value, to align the
  // significands as halfway and cancelling sums need.
  Bits related(Bits a) {
    Bits b = a;
    const int e = ex::biased_exponent_of(a);
    switch (pick(6)) {
      // Opposite sign and a significand at most three units away: unless the significand wraps,
      // the sum cancels to a few last-place units, or to zero when the step is 0.
      case 0: b.sign_exponent ^= ex::kSignBit; b.significand += static_cast<std::uint64_t>(pick_in(-3, 3)); break;
      // The last bit of a 64-bit significand lies 63 places below its first, so an operand 64
      // exponents lower is worth half a unit or more. A shift of 63 leaves a single random bit,
      // which decides between an exact tie and just above it.
      case 1: return with_exponent(clamp_exponent(e - pick_in(62, 66)), ex::kIntegerBit | (random_() >> pick_in(1, 63)));
      case 2: return with_exponent(clamp_exponent(e - pick_in(0, 3)), random_());
      case 3: return with_exponent(clamp_exponent(kBias + kBias - e + pick_in(-2, 2)), random_());  // products near 1
      // Bit 63 is left out, so the integer bit stays as it was and the two operands differ in one
      // fraction bit.
      case 4: b.significand ^= std::uint64_t{1} << pick_in(0, 62); break;
      default: return next();
    }
    return b;
  }

  std::mt19937_64& engine() { return random_; }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  // Both ends are included: pick_in(-2, 2) draws from five values.
  int pick_in(int low, int high) { return low + pick(high - low + 1); }
  std::uint16_t sign(int exponent) { return static_cast<std::uint16_t>(exponent | ((random_() & 1) ? ex::kSignBit : 0)); }
  // Stops at 0x7ffe because 0x7fff is the exponent of infinities and NaNs, which would hide the
  // alignment that related() is after.
  static int clamp_exponent(int e) { return e < 0 ? 0 : e > 0x7ffe ? 0x7ffe : e; }
  Bits raw() { return {random_(), static_cast<std::uint16_t>(random_())}; }
  // A value of the given biased exponent, its integer bit as the format has it.
  Bits with_exponent(int e, std::uint64_t m) {
    m = e == 0 ? m & ~ex::kIntegerBit : m | ex::kIntegerBit;
    return {m, sign(e)};
  }
  Bits special() {
    switch (pick(4)) {
      case 0: return {ex::kIntegerBit, sign(0x7fff)};  // ±∞
      case 1: return {ex::kIntegerBit | ex::kQuietBit | (random_() >> 2), sign(0x7fff)};  // quiet NaN
      // The shift keeps the quiet bit clear, and the 1 keeps the fraction from being zero, which
      // would make this an infinity.
      case 2: return {ex::kIntegerBit | ((random_() >> 2) | 1), sign(0x7fff)};  // signalling NaN
      // The integer bit is clear although the exponent is not 0, an encoding the unit rejects as
      // an invalid operand.
      default: return {random_() >> 1, sign(pick(2) == 0 ? 0x7fff : pick_in(1, 0x7ffe))};  // unsupported
    }
  }

  std::mt19937_64 random_;
};

struct Tally {
  const char* operation;
  long long count = 0, wrong = 0;
  // The description comes as a function so that its text is built only for a reported difference,
  // not for each of a million operands. Differences after the fifth are counted but not printed.
  void check(bool equal, const std::function<std::string()>& what) {
    ++count;
    if (!equal && ++wrong <= 5) ADD_FAILURE() << operation << ": " << what();
  }
  // The verdict falls when the tally leaves its scope, so a test needs no closing check after its
  // loop.
  ~Tally() {
    EXPECT_EQ(wrong, 0) << operation;
    std::printf("%s: %lld operands, %lld different\n", operation, count, wrong);
  }
};

void binary(const char* name, Bits (*soft)(Bits, Bits), long double (*hard)(long double, long double), unsigned seed) {
  Operands operands(seed);
  Tally tally{name};
  for (long long i = pair_count(); i > 0; --i) {
    const Bits a = operands.next();
    // One pair in four is related, because independent operands seldom lie close enough in
    // exponent to cancel or to round at a tie.
    const Bits b = (i & 3) == 0 ? operands.related(a) : operands.next();
    const Bits got = soft(a, b), want = bits_of(hard(hardware(a), hardware(b)));
    tally.check(got == want, [&] { return show(a) + ", " + show(b) + ": " + show(got) + ", the unit " + show(want); });
  }
}

TEST(ExtendedArithmetic, AdditionAsTheUnit) {
  binary("add", ex::add, [](long double a, long double b) { return a + b; }, 1);
}
TEST(ExtendedArithmetic, SubtractionAsTheUnit) {
  binary("subtract", ex::subtract, [](long double a, long double b) { return a - b; }, 2);
}
TEST(ExtendedArithmetic, MultiplicationAsTheUnit) {
  binary("multiply", ex::multiply, [](long double a, long double b) { return a * b; }, 3);
}
TEST(ExtendedArithmetic, DivisionAsTheUnit) {
  binary("divide", ex::divide, [](long double a, long double b) { return a / b; }, 4);
}

// The comparison writes its finding into difference, and the message reads it only inside check,
// after the comparison has returned.
void unary(const char* name, const std::function<bool(Bits, std::string&)>& same, unsigned seed) {
  Operands operands(seed);
  Tally tally{name};
  std::string difference;
  for (long long i = pair_count(); i > 0; --i) {
    const Bits a = operands.next();
    tally.check(same(a, difference), [&] { return show(a) + ": " + difference; });
  }
}

bool equal_bits(Bits got, Bits want, std::string& difference) {
  if (got == want) return true;
  difference = show(got) + ", the unit " + show(want);
  return false;
}

TEST(ExtendedArithmetic, SquareRootAsTheUnit) {
  unary("square root", [](Bits a, std::string& d) {
    return equal_bits(ex::square_root(a), bits_of(__builtin_sqrtl(hardware(a))), d);
  }, 5);
}

TEST(ExtendedArithmetic, WholeNumbersAsTheUnit) {
  unary("floor", [](Bits a, std::string& d) { return equal_bits(ex::floor(a), bits_of(std::floor(hardware(a))), d); }, 6);
  unary("nearest even", [](Bits a, std::string& d) {
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return equal_bits(ex::nearest_even(a), bits_of(std::nearbyint(hardware(a))), d);
  }, 7);
  unary("integer value", [](Bits a, std::string& d) {
    const long double v = hardware(a);
    // Written as a negated "less than" so that NaNs, for which every ordering is false, are
    // skipped too.
    if (!(std::fabs(v) < 0x1p63L)) return true;  // beyond the range the conversion is undefined
    const long long got = ex::integer_value(a), want = static_cast<long long>(v);
    d = std::to_string(got) + ", the unit " + std::to_string(want);
    return got == want;
  }, 8);
}

TEST(ExtendedArithmetic, StoringInSinglePrecisionAsTheUnit) {
  unary("store", [](Bits a, std::string& d) {
    std::uint32_t got, want;
    const float soft = ex::to_float(a), hard = static_cast<float>(hardware(a));
    // Compared as bit patterns, since == on floats would take -0 for +0 and call a NaN different
    // from itself.
    std::memcpy(&got, &soft, 4);
    std::memcpy(&want, &hard, 4);
    char text[64];
    std::snprintf(text, sizeof text, "%08X, the unit %08X", got, want);
    d = text;
    return got == want;
  }, 9);
}

TEST(ExtendedArithmetic, ComparisonsAsTheUnit) {
  Operands operands(10);
  Tally tally{"compare"};
  for (long long i = pair_count(); i > 0; --i) {
    const Bits a = operands.next();
    const Bits b = (i & 1) == 0 ? operands.related(a) : operands.next();
    // A partial ordering has a fourth outcome, unordered, which a NaN on either side must give; +0
    // and -0 must come out equivalent.
    const std::partial_ordering got = ex::compare(a, b), want = hardware(a) <=> hardware(b);
    tally.check(got == want, [&] { return show(a) + " against " + show(b); });
  }
}

TEST(ExtendedArithmetic, ConversionsAsTheUnit) {
  std::mt19937_64 random(11);
  Tally tally{"convert"};
  for (long long i = pair_count(); i > 0; --i) {
    const std::uint64_t pattern = random();
    double d;
    float f;
    const auto narrow = static_cast<std::uint32_t>(pattern >> 32);
    std::memcpy(&d, &pattern, 8);
    std::memcpy(&f, &narrow, 4);
    // The random shift of 0 to 63 places spreads the integers over all magnitudes; unshifted
    // patterns would nearly all be huge.
    const auto integer = static_cast<long long>(pattern >> (random() % 64));
    const auto negated = -integer;
    // Nothing may round here: significands of 24 and 53 bits and 64-bit integers all fit the
    // 64-bit significand.
    tally.check(ex::from_double(d) == bits_of(d) && ex::from_float(f) == bits_of(f) &&
                    ex::from_int64(integer) == bits_of(static_cast<long double>(integer)) &&
                    ex::from_int64(negated) == bits_of(static_cast<long double>(negated)),
                [&] { return "pattern " + std::to_string(pattern); });
  }
  // The one value whose magnitude, 2^63, has no positive counterpart in the type; random patterns
  // would practically never hit it.
  EXPECT_EQ(ex::from_int64(INT64_MIN), bits_of(static_cast<long double>(INT64_MIN)));
}

}  // namespace
