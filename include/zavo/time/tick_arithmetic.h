// Integer helpers behind FrameRate and Time: 64-bit arithmetic that wraps instead of
// overflowing, division without the two undefined cases, and double-to-tick conversion that
// never leaves the 64-bit range.
#pragma once

#include <cstdint>

namespace Zavo::detail {

// Written out rather than taken from numeric_limits: these headers must compile after
// <windows.h>, whose min and max macros would take the member names.
inline constexpr long long kLargestTicks = 0x7FFFFFFFFFFFFFFFLL;
inline constexpr long long kSmallestTicks = -kLargestTicks - 1;
// The tick count of the no-rate frame rate, and of the invalid time (-400000 seconds).
inline constexpr long long kNoRateTicks = kLargestTicks;
inline constexpr long long kInvalidTimeTicks = -101606400000000000LL;

// Two's-complement wrapping, done in unsigned arithmetic so that no signed overflow occurs.
constexpr long long WrappingAdd(long long a, long long b) noexcept {
  return static_cast<long long>(static_cast<unsigned long long>(a) +
                                static_cast<unsigned long long>(b));
}
constexpr long long WrappingSubtract(long long a, long long b) noexcept {
  return static_cast<long long>(static_cast<unsigned long long>(a) -
                                static_cast<unsigned long long>(b));
}
constexpr long long WrappingMultiply(long long a, long long b) noexcept {
  return static_cast<long long>(static_cast<unsigned long long>(a) *
                                static_cast<unsigned long long>(b));
}
constexpr long long WrappingNegate(long long a) noexcept {
  return static_cast<long long>(0ULL - static_cast<unsigned long long>(a));
}

// Signed division truncated toward zero. The one quotient that does not fit (the smallest
// value divided by -1) wraps to itself; the divisor must not be 0.
constexpr long long TruncatingDivide(long long dividend, long long divisor) noexcept {
  if (divisor == -1) return WrappingNegate(dividend);
  return dividend / divisor;
}

// The signed quotient of a tick count by an unsigned divisor of any width: divisors beyond the
// signed range are exact too (the quotient is then 0, or -1 for the smallest count divided by
// 2^63). The divisor must not be 0.
constexpr long long TruncatingDivideUnsigned(long long dividend,
                                             unsigned long long divisor) noexcept {
  constexpr unsigned long long kTwoToThe63 = 1ULL << 63;
  if (divisor < kTwoToThe63) return dividend / static_cast<long long>(divisor);
  return (dividend == kSmallestTicks && divisor == kTwoToThe63) ? -1 : 0;
}

// trunc(value) when it fits in 64 bits; `outOfRange` for a value that does not (infinities
// and not-a-number included). A plain conversion of such a value is undefined behaviour.
constexpr long long TruncateToTicks(double value, long long outOfRange) noexcept {
  // 2^63 is exact in double; every double strictly between -2^63 - 1 and 2^63 truncates to
  // a value that fits.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(value > -kLimit - 1.0 && value < kLimit)) return outOfRange;
  return static_cast<long long>(value);
}

}  // namespace Zavo::detail
