// The constants of the correctly rounded functions, written by
// elementary_constants.py: each the leading words of its binary fraction.
#pragma once

#include <cstdint>

namespace num::elementary {

inline constexpr int kConstantWords = 18;
inline constexpr int kTwoOverPiWords = 280;

extern const std::uint64_t kTwoOverPi[kTwoOverPiWords];
extern const std::uint64_t kPiOverTwo[kConstantWords];
extern const std::uint64_t kLn2[kConstantWords];
extern const std::uint64_t kLog10OfE[kConstantWords];

}  // namespace num::elementary
