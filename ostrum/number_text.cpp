// Number formatting: hexadecimal integers and fixed-notation decimals, as UTF-16.
#include <array>
#include <charconv>
#include <cmath>

#include "ostrum/utility.h"

namespace ostrum::utility {
namespace {

// The exact decimal expansion of any double has at most 1074 fraction digits (the smallest
// subnormal is 2^-1074); further digits are zeros, which are appended rather than formatted.
constexpr long long kMaxSignificantFractionDigits = 1074;
// Sign, up to 309 integer digits, the point and the fraction digits.
constexpr std::size_t kFixedBufferSize = 1 + 309 + 1 + kMaxSignificantFractionDigits + 16;

String16 Widen(const char* begin, const char* end, std::size_t extraZeros = 0) {
  String16 result;
  result.reserve(static_cast<std::size_t>(end - begin) + extraZeros);
  for (const char* next = begin; next != end; ++next)
    result.push_back(static_cast<char16_t>(*next));
  result.append(extraZeros, u'0');
  return result;
}

}  // namespace

String16 NumberToHexString(std::int32_t value) {
  std::array<char, 8> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                    static_cast<std::uint32_t>(value), 16);
  return Widen(digits.data(), result.ptr);
}

String16 NumberToString(double value, std::uint32_t /*count*/, long long precision,
                        Flags<std::uint16_t> /*flags*/, std::uint32_t /*width*/) {
  if (precision < 0) precision = 0;
  const long long formatted =
      precision < kMaxSignificantFractionDigits ? precision : kMaxSignificantFractionDigits;
  std::array<char, kFixedBufferSize> text;
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, static_cast<int>(formatted));
  // Infinities and NaN have no fraction to pad.
  const auto zeros = std::isfinite(value) ? static_cast<std::size_t>(precision - formatted) : 0u;
  return Widen(text.data(), result.ptr, zeros);
}

}  // namespace ostrum::utility
