#include "numeric/number_format.h"
#include "numeric/blanks.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace num {
namespace {

// 10^n for 0 <= n <= 27, exact in the extended format.
Ext exact_power_of_ten(int n) {
  // The table stops at 27 because 10^27 = 2^27 · 5^27 and 5^27 is below 2^63, so it fits the
  // 64-bit significand; 5^28 does not. The index is not checked, so callers must keep n within 0
  // to 27.
  static const auto kPowers = [] {
    std::array<Ext, 28> powers{};
    Ext p = 1;
    for (Ext& power : powers) {
      power = p;
      p = p * 10;
    }
    return powers;
  }();
  return kPowers[static_cast<std::size_t>(n)];
}

// |x|·10^p in the extended format, dividing by an exact power where p < 0.
Ext scale_by_power_of_ten(Ext x, int p) {
  if (p >= 0 && p <= 27) return x * exact_power_of_ten(p);
  // Dividing by an exact power rounds once; multiplying by 10^-n would add the error of a factor
  // that has no exact binary form.
  if (p < 0 && p >= -27) return x / exact_power_of_ten(-p);
  // 10^p itself would overflow: the value is among the smallest; scale in steps.
  if (p > 4900) return scale_by_power_of_ten(x * exact_power_of_ten(27), p - 27);
  return x * pow(Ext(10), Ext(p));
}

std::string strip_trailing_zeros(std::string digits_with_point) {
  // Without a point the zeros are significant, as in "100". With one, the loop below stops at the
  // point at the latest, so the string cannot run empty.
  if (digits_with_point.find('.') == std::string::npos) return digits_with_point;
  while (digits_with_point.back() == '0') digits_with_point.pop_back();
  if (digits_with_point.back() == '.') digits_with_point.pop_back();
  return digits_with_point;
}

// `well_formed` is set where a number stands at `pos`: it stays false where
// nothing does, or what does reads as 0 for being malformed.
Ext read_value(std::string_view text, std::size_t& pos, bool& well_formed) {
  well_formed = false;
  auto at = [&](std::size_t i) -> char { return i < text.size() ? text[i] : '\0'; };
  while (pos < text.size() && blanks::is_blank(text[pos], blanks::kAnswerLine)) ++pos;

  if (at(pos) == '&') {
    ++pos;
    int base = 8;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(at(pos))));
    if (letter == 'H') base = 16, ++pos;
    else if (letter == 'B') base = 2, ++pos;
    else if (letter == 'O' || letter == 'Q') base = 8, ++pos;
    else if (!std::isdigit(static_cast<unsigned char>(at(pos)))) return 0;
    std::uint32_t value = 0;
    bool any_digit = false, too_big = false;
    for (;;) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(at(pos))));
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else break;
      if (digit >= base) break;
      ++pos;
      any_digit = true;
      value = value * base + digit;
      if (value > 0xFFFF) too_big = true, value &= 0xFFFF;
    }
    if (!any_digit || too_big) return 0;
    well_formed = true;
    return Ext(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
  }

  bool negative = false;
  if (at(pos) == '+' || at(pos) == '-') negative = at(pos) == '-', ++pos;
  std::uint64_t mantissa = 0;
  int digits = 0, digits_after_point = 0;
  bool seen_point = false;
  for (;;) {
    const char c = at(pos);
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (digits < 19) mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (seen_point) ++digits_after_point;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    ++pos;
  }
  bool valid = digits > 0 && digits <= 18;

  int exponent = 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(at(pos))));
  if (letter == 'E' || letter == 'D') {
    ++pos;
    bool exponent_negative = false;
    if (at(pos) == '+' || at(pos) == '-') exponent_negative = at(pos) == '-', ++pos;
    bool exponent_digit = false;
    while (std::isdigit(static_cast<unsigned char>(at(pos)))) {
      exponent_digit = true;
      if (exponent <= 324) exponent = exponent * 10 + (at(pos) - '0');
      if (exponent > 324) valid = false;
      ++pos;
    }
    if (!exponent_digit) valid = false;
    if (exponent_negative) exponent = -exponent;
  }
  if (!valid) return 0;

  const int power = exponent - digits_after_point;
  if (power < -306 || power > 306) return 0;
  well_formed = true;
  // At most 18 digits: the mantissa is a 64-bit integer.
  const Ext value = scale_by_power_of_ten(Ext(static_cast<long long>(mantissa)), power);
  return negative ? -value : value;
}

}  // namespace

std::string number_text(Ext x) {
  // Negative zero compares equal to 0 and so prints without a minus.
  if (x == 0) return " 0";
  std::string text = x < 0 ? "-" : " ";
  const Ext magnitude = abs(x);
  if (magnitude < Ext(10000000000000000LL) && floor(magnitude) == magnitude)
    return text + std::to_string(integer_value(magnitude));

  // log10 may land one off next to a power of ten (it rounds up to the power
  // from just below); k is right when the scaled value, before it is rounded
  // to D, has 16 digits in front of the point.
  int k = decimal_exponent(magnitude);
  Ext scaled = scale_by_power_of_ten(magnitude, 15 - k);
  if (scaled < Ext(1000000000000000LL)) {
    --k;
    scaled = scale_by_power_of_ten(magnitude, 15 - k);
  } else if (scaled >= Ext(10000000000000000LL)) {
    ++k;
    scaled = scale_by_power_of_ten(magnitude, 15 - k);
  }
  const std::string digits = std::to_string(integer_value(nearest_even(scaled)));

  if (k >= -1 && k <= 15) {
    // For k = -1 nothing stands before the point, so 0.5 prints as " .5". If rounding gave 17
    // digits, the extra one moves in front and a value just under 1 prints as " 1".
    const std::size_t before_point = digits.size() - static_cast<std::size_t>(15 - k);
    return text + strip_trailing_zeros(digits.substr(0, before_point) + "." + digits.substr(before_point));
  }
  // Seventeen digits mean that rounding reached 10^16, so the leading digit is worth one power
  // more: 10^20 - 8 has k = 19 but prints as " 1E+020".
  const int power = digits.size() == 17 ? k + 1 : k;
  std::string mantissa = strip_trailing_zeros(digits.substr(0, 1) + "." + digits.substr(1));
  std::string exponent = std::to_string(std::abs(power));
  while (exponent.size() < 3) exponent.insert(exponent.begin(), '0');
  return text + mantissa + "E" + (power < 0 ? "-" : "+") + exponent;
}

Ext read_number(std::string_view text, std::size_t& pos, bool& well_formed) {
  return read_value(text, pos, well_formed);
}

Ext read_number(std::string_view text, std::size_t& pos) {
  bool well_formed;
  return read_value(text, pos, well_formed);
}

Ext number_value(std::string_view text) {
  std::size_t pos = 0;
  // The end position is dropped, so text after the number is ignored: "12 km" gives 12.
  return read_number(text, pos);
}

}  // namespace num
