// The x87 unit evaluates every expression: its precision control must be the
// full 64-bit mantissa and its rounding to nearest. Runtimes differ in what
// they leave there at the start (the Windows default is a 53-bit mantissa),
// so the program entry sets it rather than trusting it.
#pragma once

#include <cstdint>

namespace num {

#if defined(__x86_64__) || defined(__i386__)
// The x87 control word as it stands.
std::uint16_t x87_control_word();
#endif
// Sets the precision control to 64 bits and the rounding to nearest, leaving
// the exception masks as they are; nothing where there is no x87 unit.
void use_extended_precision();

}  // namespace num
