// An extended value as the format's bits, its arithmetic done in integers
// (extended_format.h), on any processor. The operations are in
// arithmetic.cpp beside this file.
#pragma once

#include <compare>

#include "numeric/extended_format.h"

namespace num::backend {

using Value = extended::Bits;

constexpr Value of_whole(long long v) { return extended::from_int64(v); }
constexpr Value of_double(double v) { return extended::from_double(v); }
constexpr Value of_float(float v) { return extended::from_float(v); }
constexpr Value of_bits(extended::Bits b) { return b; }
constexpr extended::Bits bits_of(Value v) { return v; }
// Exact where long double holds every extended value (the extended format
// itself, or binary128); otherwise rounded.
Value of_long_double(long double v);
long double long_double_of(Value v);

inline std::partial_ordering compare(Value a, Value b) { return extended::compare(a, b); }

}  // namespace num::backend
