// Media time: a signed count of ticks.
#pragma once

#include <iosfwd>

#include "zavo/export.h"
#include "zavo/time/frame_rate.h"
#include "zavo/time/tick_arithmetic.h"

namespace Zavo {

// A signed tick count (kTicksPerSecond ticks a second). Arithmetic is integer arithmetic on
// the ticks: it wraps on overflow, and every division or conversion from floating point
// truncates toward zero. Write `Time(1.0)` for one second: `Time(1)` would name the private
// tick constructor; `TicksToTime` is the public way from ticks.
class ZAVO_API Time {
public:
  // The zero time.
  constexpr Time() noexcept = default;

  // trunc(ticks per second × seconds). Seconds that give no 64-bit tick count (infinities,
  // not-a-number, beyond about 36 million seconds) give the invalid time.
  constexpr Time(double seconds) noexcept
      : ticks_(seconds == 0.0
                   ? 0
                   : detail::TruncateToTicks(static_cast<double>(kTicksPerSecond) * seconds,
                                             detail::kInvalidTimeTicks)) {}

  // `frames` frames at `rate`.
  constexpr Time(long long frames, const FrameRate& rate) noexcept
      : ticks_(detail::WrappingMultiply(frames, rate.GetTicksPerFrame())) {}

  // Copies the time.
  constexpr Time(const Time&) noexcept = default;
  // Copies the time.
  constexpr Time& operator=(const Time&) noexcept = default;

  // The time of `ticks` ticks.
  static constexpr Time TicksToTime(long long ticks) noexcept { return Time(ticks); }
  // The tick count.
  [[nodiscard]] constexpr long long GetTicks() const noexcept { return ticks_; }

  // --- Frames ---

  // Adds `frames` frames at `rate`, wrapping on overflow.
  constexpr void AddFrames(long long frames, const FrameRate& rate) noexcept {
    ticks_ = detail::WrappingAdd(ticks_, detail::WrappingMultiply(frames, rate.GetTicksPerFrame()));
  }

  // The frame this time falls in, truncated toward zero (-1 tick is frame 0). 0 for the
  // no-rate value, and for a rate of 0 ticks per frame, which has no frames to count.
  [[nodiscard]] constexpr long long ToFrame64(const FrameRate& rate) const noexcept {
    const long long ticksPerFrame = rate.GetTicksPerFrame();
    if (rate == FrameRate() || ticksPerFrame == 0) return 0;
    return detail::TruncatingDivide(ticks_, ticksPerFrame);
  }
  // The same frame number reduced to its low 32 bits.
  [[nodiscard]] constexpr std::int32_t ToFrame32(const FrameRate& rate) const noexcept {
    return static_cast<std::int32_t>(ToFrame64(rate));
  }

  // Moves the time toward zero to the start of its frame. With the no-rate value every time
  // becomes 0; a rate of 0 ticks per frame has no frame grid and leaves the time as it is.
  constexpr void AlignToFrame(const FrameRate& rate) noexcept {
    const long long ticksPerFrame = rate.GetTicksPerFrame();
    if (ticksPerFrame == 0) return;
    ticks_ =
        detail::WrappingMultiply(ticksPerFrame, detail::TruncatingDivide(ticks_, ticksPerFrame));
  }

  // The rate at which `frameCount` frames last this long. A zero time, and a frame count of 0
  // (which spreads a time over no frames), give the no-rate value.
  constexpr void CalculateFrameRate(unsigned long long frameCount, FrameRate& rate) const noexcept {
    if (ticks_ == 0 || frameCount == 0) {
      rate = FrameRate();
      return;
    }
    rate = FrameRate::Create(detail::TruncatingDivide(ticks_, static_cast<long long>(frameCount)));
  }

  // --- Comparison ---

  // The tick counts compared.
  constexpr bool operator==(const Time& other) const noexcept { return ticks_ == other.ticks_; }
  constexpr bool operator!=(const Time& other) const noexcept { return ticks_ != other.ticks_; }
  constexpr bool operator<(const Time& other) const noexcept { return ticks_ < other.ticks_; }
  constexpr bool operator>(const Time& other) const noexcept { return ticks_ > other.ticks_; }
  constexpr bool operator<=(const Time& other) const noexcept { return ticks_ <= other.ticks_; }
  constexpr bool operator>=(const Time& other) const noexcept { return ticks_ >= other.ticks_; }

  // --- Arithmetic ---

  // Adds, wrapping on overflow.
  constexpr Time& operator+=(const Time& other) noexcept {
    ticks_ = detail::WrappingAdd(ticks_, other.ticks_);
    return *this;
  }
  // Subtracts, wrapping on overflow.
  constexpr Time& operator-=(const Time& other) noexcept {
    ticks_ = detail::WrappingSubtract(ticks_, other.ticks_);
    return *this;
  }
  // The sum, wrapping on overflow.
  constexpr Time operator+(const Time& other) const noexcept { return Time(*this) += other; }
  // The difference, wrapping on overflow.
  constexpr Time operator-(const Time& other) const noexcept { return Time(*this) -= other; }
  // The negated time, wrapping on overflow.
  constexpr Time operator-() const noexcept { return Time(detail::WrappingNegate(ticks_)); }

  // Makes the time non-negative in place and returns it.
  constexpr Time& Abs() noexcept {
    if (ticks_ < 0) ticks_ = detail::WrappingNegate(ticks_);
    return *this;
  }

  // Floating-point factors and divisors: trunc(ticks × factor), trunc(ticks / divisor). A
  // result with no 64-bit tick count (a division by 0.0 among them) is the invalid time.
  constexpr Time& operator*=(double factor) noexcept {
    ticks_ =
        detail::TruncateToTicks(static_cast<double>(ticks_) * factor, detail::kInvalidTimeTicks);
    return *this;
  }
  // trunc(ticks / divisor).
  constexpr Time& operator/=(double divisor) noexcept {
    ticks_ =
        detail::TruncateToTicks(static_cast<double>(ticks_) / divisor, detail::kInvalidTimeTicks);
    return *this;
  }
  // trunc(ticks × factor).
  constexpr Time operator*(double factor) const noexcept { return Time(*this) *= factor; }
  // trunc(ticks / divisor).
  constexpr Time operator/(double divisor) const noexcept { return Time(*this) /= divisor; }

  // Integer factors: a wrapping 64-bit product, the factor widened with or without its sign.
  constexpr Time& operator*=(int factor) noexcept { return MultiplyBy(factor); }
  // As the int form.
  constexpr Time& operator*=(long factor) noexcept { return MultiplyBy(factor); }
  // As the int form.
  constexpr Time& operator*=(unsigned int factor) noexcept { return MultiplyBy(factor); }
  constexpr Time& operator*=(unsigned long factor) noexcept {
    return MultiplyBy(static_cast<long long>(factor));  // same low 64 bits of the product
  }
  // The product, as *= gives it.
  constexpr Time operator*(int factor) const noexcept { return Time(*this) *= factor; }
  // The product, as *= gives it.
  constexpr Time operator*(long factor) const noexcept { return Time(*this) *= factor; }
  // The product, as *= gives it.
  constexpr Time operator*(unsigned int factor) const noexcept { return Time(*this) *= factor; }
  // The product, as *= gives it.
  constexpr Time operator*(unsigned long factor) const noexcept { return Time(*this) *= factor; }

  // Integer divisors: signed division truncated toward zero; an unsigned divisor keeps its
  // value, so a negative time divided by 2u stays negative. A divisor of 0 has no quotient
  // and gives the invalid time.
  constexpr Time& operator/=(int divisor) noexcept { return DivideBy(divisor); }
  // As the int form.
  constexpr Time& operator/=(long divisor) noexcept { return DivideBy(divisor); }
  // Unsigned division: the divisor keeps its value.
  constexpr Time& operator/=(unsigned int divisor) noexcept { return DivideByUnsigned(divisor); }
  // Unsigned division: the divisor keeps its value.
  constexpr Time& operator/=(unsigned long divisor) noexcept { return DivideByUnsigned(divisor); }
  // The quotient, as /= gives it.
  constexpr Time operator/(int divisor) const noexcept { return Time(*this) /= divisor; }
  // The quotient, as /= gives it.
  constexpr Time operator/(long divisor) const noexcept { return Time(*this) /= divisor; }
  // The quotient, as /= gives it.
  constexpr Time operator/(unsigned int divisor) const noexcept { return Time(*this) /= divisor; }
  // The quotient, as /= gives it.
  constexpr Time operator/(unsigned long divisor) const noexcept { return Time(*this) /= divisor; }

  // The ratio of two times.
  constexpr double operator/(const Time& other) const noexcept {
    return static_cast<double>(ticks_) / static_cast<double>(other.ticks_);
  }

private:
  constexpr explicit Time(long long ticks) noexcept : ticks_(ticks) {}

  constexpr Time& MultiplyBy(long long factor) noexcept {
    ticks_ = detail::WrappingMultiply(ticks_, factor);
    return *this;
  }
  constexpr Time& DivideBy(long long divisor) noexcept {
    ticks_ = divisor == 0 ? detail::kInvalidTimeTicks : detail::TruncatingDivide(ticks_, divisor);
    return *this;
  }
  constexpr Time& DivideByUnsigned(unsigned long long divisor) noexcept {
    ticks_ = divisor == 0 ? detail::kInvalidTimeTicks
                          : detail::TruncatingDivideUnsigned(ticks_, divisor);
    return *this;
  }

  long long ticks_ = 0;
};

// The zero time.
inline constexpr Time kTime_Zero = Time();
// 360000 seconds (100 hours): reference values for callers; nothing clamps to them.
inline constexpr Time kTime_Max = Time::TicksToTime(kTicksPerSecond * 360000LL);
// -360000 seconds.
inline constexpr Time kTime_Min = -kTime_Max;
// -400000 seconds, below kTime_Min: the marker of a time that could not be obtained.
inline constexpr Time kTime_Invalid = Time::TicksToTime(kTicksPerSecond * -400000LL);
static_assert(kTime_Invalid.GetTicks() == detail::kInvalidTimeTicks);

// Writes the time in seconds with the stream's own formatting of a double.
ZAVO_API std::ostream& operator<<(std::ostream& out, const Time& time);

}  // namespace Zavo
