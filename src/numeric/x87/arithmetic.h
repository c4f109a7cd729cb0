// An extended value as the x87 unit holds it: long double, which is the
// 80-bit extended format where this arithmetic is built. The operations are
// the unit's own (arithmetic.cpp beside this file).
#pragma once

#include <cfloat>
#include <compare>

#include "numeric/extended_format.h"

static_assert(LDBL_MANT_DIG == 64, "the hardware arithmetic needs long double to be the 80-bit extended format");

namespace num::backend {

using Value = long double;

constexpr Value of_whole(long long v) { return static_cast<long double>(v); }
constexpr Value of_double(double v) { return v; }
constexpr Value of_float(float v) { return v; }
constexpr Value of_long_double(long double v) { return v; }
constexpr long double long_double_of(Value v) { return v; }

inline Value of_bits(extended::Bits b) { return extended::x87_of_bits(b); }
inline extended::Bits bits_of(Value v) { return extended::bits_of_x87(v); }

constexpr std::partial_ordering compare(Value a, Value b) { return a <=> b; }

}  // namespace num::backend
