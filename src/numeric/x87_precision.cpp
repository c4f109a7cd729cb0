#include "numeric/x87_precision.h"

namespace num {

#if defined(__x86_64__) || defined(__i386__)

namespace {

constexpr std::uint16_t kPrecisionControl = 0x0300;  // bits 8-9: 11 is the 64-bit mantissa
constexpr std::uint16_t kRoundingControl = 0x0C00;   // bits 10-11: 00 is to nearest

}  // namespace

std::uint16_t x87_control_word() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void use_extended_precision() {
  std::uint16_t word = x87_control_word();
  word = static_cast<std::uint16_t>((word & ~kRoundingControl) | kPrecisionControl);
  __asm__ volatile("fldcw %0" : : "m"(word));
}

#else

// Without an x87 unit the arithmetic is the software one, which takes no
// setting of the processor's.
void use_extended_precision() {}

#endif

}  // namespace num
