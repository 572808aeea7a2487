// Frame rates held as a whole number of ticks per frame.
#pragma once

#include <limits>

#include "zavo/export.h"
#include "zavo/time/tick_arithmetic.h"

namespace Zavo {

// Ticks in one second: the time unit shared by FrameRate and Time. Every broadcast, film and
// audio rate has a whole number of ticks per frame at this resolution.
inline constexpr long long kTicksPerSecond = 254016000000LL;

// The length of one frame (or one audio sample) in ticks. Rates order by frames per second:
// the slower rate (more ticks per frame) is the smaller one, and the no-rate value (the
// largest tick count) is below every real rate.
class ZAVO_API FrameRate {
public:
  // The no-rate value.
  constexpr FrameRate() noexcept = default;

  // trunc(ticks per second / framesPerSecond). A rate of 0, and any rate whose frame length
  // does not fit in 64 bits (a tiny rate, not-a-number), is the no-rate value.
  constexpr FrameRate(double framesPerSecond) noexcept
      : ticksPerFrame_(
            framesPerSecond == 0.0
                ? detail::kNoRateTicks
                : detail::TruncateToTicks(static_cast<double>(kTicksPerSecond) / framesPerSecond,
                                          detail::kNoRateTicks)) {}

  // Copies the rate.
  constexpr FrameRate(const FrameRate&) noexcept = default;
  // Copies the rate.
  constexpr FrameRate& operator=(const FrameRate&) noexcept = default;

  // A rate of exactly `ticksPerFrame`, unchecked.
  static constexpr FrameRate Create(long long ticksPerFrame) noexcept {
    FrameRate rate;
    rate.ticksPerFrame_ = ticksPerFrame;
    return rate;
  }

  // Frames per second: 0.0 for the no-rate value, infinity for a rate of 0 ticks per frame.
  [[nodiscard]] constexpr double GetValue() const noexcept {
    if (ticksPerFrame_ == detail::kNoRateTicks) return 0.0;
    if (ticksPerFrame_ == 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(kTicksPerSecond) / static_cast<double>(ticksPerFrame_);
  }

  // The length of one frame in ticks.
  [[nodiscard]] constexpr long long GetTicksPerFrame() const noexcept { return ticksPerFrame_; }

  // The same frame length.
  constexpr bool operator==(const FrameRate& other) const noexcept {
    return ticksPerFrame_ == other.ticksPerFrame_;
  }
  // Different frame lengths.
  constexpr bool operator!=(const FrameRate& other) const noexcept {
    return ticksPerFrame_ != other.ticksPerFrame_;
  }
  // Slower: more ticks per frame.
  constexpr bool operator<(const FrameRate& other) const noexcept {
    return ticksPerFrame_ > other.ticksPerFrame_;
  }
  // Faster: fewer ticks per frame.
  constexpr bool operator>(const FrameRate& other) const noexcept {
    return ticksPerFrame_ < other.ticksPerFrame_;
  }
  // Slower or the same.
  constexpr bool operator<=(const FrameRate& other) const noexcept {
    return ticksPerFrame_ >= other.ticksPerFrame_;
  }
  // Faster or the same.
  constexpr bool operator>=(const FrameRate& other) const noexcept {
    return ticksPerFrame_ <= other.ticksPerFrame_;
  }

private:
  long long ticksPerFrame_ = detail::kNoRateTicks;
};

namespace FrameRates {

// The rates by name: frames a second (fps) for pictures, samples a second (Hz) for sound.

inline constexpr FrameRate kFrameRate_Zero = FrameRate();                              // no rate
inline constexpr FrameRate kFrameRate_Video15 = FrameRate::Create(16934400000LL);      // 15 fps
inline constexpr FrameRate kFrameRate_23976 = FrameRate::Create(10594584000LL);        // 24000/1001
inline constexpr FrameRate kFrameRate_Film24 = FrameRate::Create(10584000000LL);       // 24 fps
inline constexpr FrameRate kFrameRate_VideoPAL = FrameRate::Create(10160640000LL);     // 25 fps
inline constexpr FrameRate kFrameRate_VideoNTSC = FrameRate::Create(8475667200LL);     // 30000/1001
inline constexpr FrameRate kFrameRate_Video30 = FrameRate::Create(8467200000LL);       // 30 fps
inline constexpr FrameRate kFrameRate_VideoPAL_HD = FrameRate::Create(5080320000LL);   // 50 fps
inline constexpr FrameRate kFrameRate_VideoNTSC_HD = FrameRate::Create(4237833600LL);  // 60000/1001
inline constexpr FrameRate kFrameRate_Video60 = FrameRate::Create(4233600000LL);       // 60 fps
inline constexpr FrameRate kFrameRate_Video100 = FrameRate::Create(2540160000LL);      // 100 fps
inline constexpr FrameRate kFrameRate_Audio22050 = FrameRate::Create(11520000LL);      // 22050 Hz
inline constexpr FrameRate kFrameRate_Audio32000 = FrameRate::Create(7938000LL);       // 32000 Hz
inline constexpr FrameRate kFrameRate_Audio44100 = FrameRate::Create(5760000LL);       // 44100 Hz
inline constexpr FrameRate kFrameRate_Audio48000 = FrameRate::Create(5292000LL);       // 48000 Hz
inline constexpr FrameRate kFrameRate_Audio88200 = FrameRate::Create(2880000LL);       // 88200 Hz
inline constexpr FrameRate kFrameRate_Audio96000 = FrameRate::Create(2646000LL);       // 96000 Hz
inline constexpr FrameRate kFrameRate_Audio192000 = FrameRate::Create(1323000LL);      // 192000 Hz

}  // namespace FrameRates

}  // namespace Zavo
