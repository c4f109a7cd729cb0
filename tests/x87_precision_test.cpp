/*
 * Loads chosen x87 control words, then checks precision both from the bits read back and from a
 * real long double addition. The control word is shared by the whole thread, so each test saves it
 * first and restores it before its expectations run.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "numeric/x87_precision.h"

namespace {

void load_control_word(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// 1 + 2^-63 differs from 1 only with the full 64-bit mantissa.
bool keeps_the_last_mantissa_bit() {
  // volatile keeps the compiler from folding the sum at build time; the addition must run under
  // the control word loaded at that moment.
  volatile long double one = 1.0L;
  volatile long double last_bit = 0x1p-63L;
  volatile long double sum = one + last_bit;
  return sum != one;
}

TEST(X87Precision, SetsTheFullMantissaAndRoundingToNearestWhateverTheStart) {
  const std::uint16_t saved = num::x87_control_word();
  struct Case {
    const char* start;
    std::uint16_t word;
  };
  const Case cases[] = {
      {"already 64-bit, to nearest", 0x037F},
      {"53-bit, as Windows starts a thread", 0x027F},
      {"24-bit", 0x007F},
      {"53-bit, rounding up", 0x0A7F},
      {"64-bit, toward zero", 0x0F7F},
  };
  for (const Case& c : cases) {
    load_control_word(c.word);
    num::use_extended_precision();
    const std::uint16_t word = num::x87_control_word();
    const bool full_mantissa = keeps_the_last_mantissa_bit();
    load_control_word(saved);
    // The mask covers precision (bits 8-9) and rounding (bits 10-11): 0x0A7F starts as 0x0A00 here
    // and must become 0x0300, 64-bit to nearest.
    EXPECT_EQ(word & 0x0F00, 0x0300) << c.start;
    EXPECT_EQ(word & 0x003F, c.word & 0x003F) << c.start << ": the exception masks stay";
    EXPECT_TRUE(full_mantissa) << c.start;
  }
}

TEST(X87Precision, ALowerPrecisionDropsTheLastBit) {
  // The check above would pass on any unit that ignored the control word.
  const std::uint16_t saved = num::x87_control_word();
  // With a 53-bit mantissa 1 + 2^-63 rounds back to 1, so the helper must return false.
  load_control_word(0x027F);
  const bool full_mantissa = keeps_the_last_mantissa_bit();
  load_control_word(saved);
  EXPECT_FALSE(full_mantissa);
}

}  // namespace
