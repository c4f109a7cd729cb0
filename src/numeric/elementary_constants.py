#!/usr/bin/env python3
"""Writes elementary_constants.cpp: the constants of the correctly rounded
functions, computed here in integer arithmetic to far more bits than used.

    python3 src/numeric/elementary_constants.py > src/numeric/elementary_constants.cpp
"""

GUARD = 256  # bits computed beyond those written, so that every written bit is right


def arctan_inverse(n, bits):
    """atan(1/n) · 2^bits, by its series in integers."""
    total, power, k, sign = 0, (1 << bits) // n, 1, 1
    while power:
        total += sign * (power // k)
        power //= n * n
        k += 2
        sign = -sign
    return total


def pi_scaled(bits):
    """π · 2^bits (Machin's formula)."""
    b = bits + GUARD
    return (16 * arctan_inverse(5, b) - 4 * arctan_inverse(239, b)) >> GUARD


def ln2_scaled(bits):
    """ln 2 · 2^bits, from ln 2 = Σ 1/(k·2^k)."""
    b = bits + GUARD
    total, k = 0, 1
    while (1 << b) >> k:
        total += ((1 << b) >> k) // k
        k += 1
    return total >> GUARD


def ln10_scaled(bits):
    """ln 10 · 2^bits: 3 ln 2 + ln(5/4), ln(5/4) = 2 atanh(1/9)."""
    b = bits + GUARD
    atanh, power, k = 0, (1 << b) // 9, 1
    while power:
        atanh += power // k
        power //= 81
        k += 2
    return (3 * ln2_scaled(b) + 2 * atanh) >> GUARD


def words(value, count):
    """The `count` 64-bit words of a fraction value / 2^(64·count), most significant first."""
    return [(value >> (64 * (count - 1 - i))) & (2**64 - 1) for i in range(count)]


def table(name, comment, ws):
    lines = [f"// {comment}", f"extern const std::uint64_t {name}[{len(ws)}] = {{"]
    for i in range(0, len(ws), 4):
        lines.append("    " + " ".join(f"0x{w:016X}u," for w in ws[i:i + 4]))
    lines.append("};")
    return "\n".join(lines)


CONSTANT_WORDS = 18       # the widest working precision, 16 words, and two more
TWO_OVER_PI_WORDS = 280   # past the largest exponent, 16384, by the widest reduction window

pi_bits = 64 * TWO_OVER_PI_WORDS + 64
pi = pi_scaled(pi_bits + GUARD)
two_over_pi = (2 << (2 * (pi_bits + GUARD))) // pi >> GUARD  # 2/π · 2^pi_bits
bits = 64 * CONSTANT_WORDS
one = 1 << (bits + GUARD)

print("// Written by elementary_constants.py: do not edit.")
print('#include "numeric/elementary_constants.h"\n')
print("namespace num::elementary {\n")
print(table("kTwoOverPi", "2/π: its bits after the point, the first word holding the first 64.",
            words(two_over_pi >> 64, TWO_OVER_PI_WORDS)))
print()
print(table("kPiOverTwo", "π/2 = 0.(these bits) · 2^1.", words(pi_scaled(bits) >> 2, CONSTANT_WORDS)))
print()
print(table("kLn2", "ln 2 = 0.(these bits) · 2^0.", words(ln2_scaled(bits), CONSTANT_WORDS)))
print()
print(table("kLog10OfE", "1/ln 10 = 0.(these bits) · 2^−1.",
            words((one * one // ln10_scaled(bits + GUARD)) >> (GUARD - 1), CONSTANT_WORDS)))
print("\n}  // namespace num::elementary")
