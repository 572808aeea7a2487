// FrameRate: its constants, the absent rate, decimal rates and their order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
namespace rates = Zavo::FrameRates;

// The longest frame a 64-bit count can hold, so the absent rate sorts below 15 frames a second in
// the order test further down.
constexpr long long kNoRate = std::numeric_limits<long long>::max();

// Rates are literal values: usable in constant expressions.
static_assert(FrameRate(24.0) == rates::kFrameRate_Film24);
// A higher rate has fewer ticks per frame, so the order runs against the stored number:
// 10584000000 ticks is the lower rate, 8467200000 the higher.
static_assert(rates::kFrameRate_Film24 < rates::kFrameRate_Video30);
static_assert(FrameRate().GetTicksPerFrame() == kNoRate);

struct RateCase {
  FrameRate constant;
  long long ticksPerFrame;
  double framesPerSecond;
  bool wholeRate;  // FrameRate(framesPerSecond) is exactly the constant
};

// Ticks times rate comes to 254016000000 ticks a second in each row, such as 24 * 10584000000 or
// 48000 * 5292000. A new row must keep that product, fractions included: 8475667200 * 30000 /
// 1001.
TEST(FrameRate, ConstantsHoldExactTicksAndTheirRates) {
  const RateCase cases[] = {
      {rates::kFrameRate_Video15, 16934400000, 15, true},
      {rates::kFrameRate_23976, 10594584000, 24000.0 / 1001.0, false},
      {rates::kFrameRate_Film24, 10584000000, 24, true},
      {rates::kFrameRate_VideoPAL, 10160640000, 25, true},
      {rates::kFrameRate_VideoNTSC, 8475667200, 30000.0 / 1001.0, false},
      {rates::kFrameRate_Video30, 8467200000, 30, true},
      {rates::kFrameRate_VideoPAL_HD, 5080320000, 50, true},
      {rates::kFrameRate_VideoNTSC_HD, 4237833600, 60000.0 / 1001.0, false},
      {rates::kFrameRate_Video60, 4233600000, 60, true},
      {rates::kFrameRate_Video100, 2540160000, 100, true},
      {rates::kFrameRate_Audio22050, 11520000, 22050, true},
      {rates::kFrameRate_Audio32000, 7938000, 32000, true},
      {rates::kFrameRate_Audio44100, 5760000, 44100, true},
      {rates::kFrameRate_Audio48000, 5292000, 48000, true},
      {rates::kFrameRate_Audio88200, 2880000, 88200, true},
      {rates::kFrameRate_Audio96000, 2646000, 96000, true},
      {rates::kFrameRate_Audio192000, 1323000, 192000, true},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.framesPerSecond);
    EXPECT_EQ(c.constant.GetTicksPerFrame(), c.ticksPerFrame);
    EXPECT_DOUBLE_EQ(c.constant.GetValue(), c.framesPerSecond);
    // 24000/1001 and its like have no exact double, so dividing by them and truncating can miss
    // the constant by a tick.
    if (c.wholeRate) {
      EXPECT_EQ(FrameRate(c.framesPerSecond), c.constant);
    }
  }
}

TEST(FrameRate, NoRateFromDefaultZeroAndTheConstant) {
  EXPECT_EQ(FrameRate(), rates::kFrameRate_Zero);
  EXPECT_EQ(FrameRate(0.0), rates::kFrameRate_Zero);
  EXPECT_EQ(rates::kFrameRate_Zero.GetTicksPerFrame(), kNoRate);
  // GetValue must treat the absent rate apart: plain division by its tick count would give about
  // 2.75e-8 frames a second, and this comparison is exact.
  EXPECT_EQ(FrameRate().GetValue(), 0.0);
  EXPECT_EQ(FrameRate(0.0).GetValue(), 0.0);
}

TEST(FrameRate, DecimalRatesTruncateTheirTicks) {
  // 254016000000 / 29.97 is about 8475675675.68, cut to 8475675675. That is 8475 ticks longer than
  // the NTSC frame, so the decimal spelling is a different rate.
  EXPECT_EQ(FrameRate(29.97).GetTicksPerFrame(), 8475675675);
  EXPECT_NE(FrameRate(29.97), rates::kFrameRate_VideoNTSC);
  EXPECT_NEAR(rates::kFrameRate_VideoNTSC.GetValue(), 29.97002997, 1e-8);
  EXPECT_EQ(FrameRate(25.0).GetTicksPerFrame(), 10160640000);
  EXPECT_EQ(FrameRate(-25.0).GetTicksPerFrame(), -10160640000);
  // Create takes ticks per frame, where the constructor takes frames a second.
  EXPECT_EQ(FrameRate::Create(10584000000), rates::kFrameRate_Film24);
}

TEST(FrameRate, OrdersByFramesPerSecond) {
  const FrameRate film = rates::kFrameRate_Film24;
  const FrameRate video = rates::kFrameRate_Video30;
  EXPECT_TRUE(film < video);
  EXPECT_FALSE(video < film);
  EXPECT_TRUE(video > film);
  EXPECT_FALSE(film > video);
  EXPECT_TRUE(film <= video);
  EXPECT_TRUE(film <= film);
  EXPECT_FALSE(video <= film);
  EXPECT_TRUE(video >= film);
  EXPECT_TRUE(film >= film);
  EXPECT_FALSE(film >= video);
  EXPECT_TRUE(rates::kFrameRate_Zero < rates::kFrameRate_Video15);
  EXPECT_TRUE(film != video);
  EXPECT_FALSE(film != FrameRate(24.0));
}

TEST(FrameRate, RatesWithoutAFrameLengthAreSound) {
  // A quotient beyond 64 bits, or not a number, is no rate rather than an undefined
  // conversion.
  EXPECT_EQ(FrameRate(1e-300), rates::kFrameRate_Zero);
  EXPECT_EQ(FrameRate(std::nan("")), rates::kFrameRate_Zero);
  // An infinite rate and a frame of 0 ticks are counterparts, and neither is the absent rate,
  // whose value is 0.
  EXPECT_EQ(FrameRate(std::numeric_limits<double>::infinity()).GetTicksPerFrame(), 0);
  EXPECT_EQ(FrameRate::Create(0).GetValue(), std::numeric_limits<double>::infinity());
}

}  // namespace
