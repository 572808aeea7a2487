// 64-bit integer arithmetic for text and field conversions: checked forms that report an
// overflow instead of committing one, saturating forms, and division rounded toward minus
// infinity for carrying between units.
#pragma once

#include <limits>

namespace Zavo::timecalc {

inline constexpr long long kLargest = std::numeric_limits<long long>::max();
inline constexpr long long kSmallest = std::numeric_limits<long long>::min();

// Each returns false, leaving `result` unspecified, when the exact result does not fit.
inline bool AddChecked(long long a, long long b, long long& result) {
  return !__builtin_add_overflow(a, b, &result);
}
inline bool MultiplyChecked(long long a, long long b, long long& result) {
  return !__builtin_mul_overflow(a, b, &result);
}
inline bool NegateChecked(long long a, long long& result) {
  if (a == kSmallest) return false;
  result = -a;
  return true;
}

inline long long SaturatingAdd(long long a, long long b) {
  long long sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? kLargest : kSmallest;
}
inline long long SaturatingSubtract(long long a, long long b) {
  long long difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? kLargest : kSmallest;
}

// Carries whole units of `base` (at least 1) out of `value`: `value` is left in [0, base) and
// the number of units carried, negative for a borrow, is returned.
inline long long CarryOut(long long& value, long long base) {
  long long units = value / base;
  long long rest = value % base;
  if (rest < 0) {
    rest += base;
    units -= 1;
  }
  value = rest;
  return units;
}

}  // namespace Zavo::timecalc
