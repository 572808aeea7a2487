// Time: construction, its constants and its frame arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
namespace rates = Zavo::FrameRates;

constexpr long long kSecond = 254016000000;
constexpr long long kFilmFrame = 10584000000;
constexpr long long kLargest = std::numeric_limits<long long>::max();
constexpr long long kSmallest = std::numeric_limits<long long>::min();

Time Ticks(long long ticks) { return Time::TicksToTime(ticks); }

// Times are literal values.
static_assert(Time(48, rates::kFrameRate_Film24) == Time(2.0));
static_assert(Zavo::kTime_Min == -Zavo::kTime_Max);

// Seconds and frames per second convert to times and rates where a caller passes a number.
constexpr Time kTwoSeconds = 2.0;
constexpr FrameRate kTwentyFour = 24.0;
static_assert(kTwoSeconds == Time(48, kTwentyFour));

TEST(Time, ConstructsFromSecondsFramesAndTicks) {
  EXPECT_EQ(Time(1.0).GetTicks(), kSecond);
  EXPECT_EQ(Time(0.0).GetTicks(), 0);
  EXPECT_EQ(Time().GetTicks(), 0);
  EXPECT_EQ(Time(-0.5).GetTicks(), -127008000000);
  EXPECT_EQ(Time(48, rates::kFrameRate_Film24), Time(2.0));
  EXPECT_EQ(Ticks(12345).GetTicks(), 12345);
  // Seconds that give no 64-bit tick count are the invalid time, not an undefined conversion.
  EXPECT_EQ(Time(1e300), Zavo::kTime_Invalid);
  EXPECT_EQ(Time(std::nan("")), Zavo::kTime_Invalid);
}

TEST(Time, Constants) {
  EXPECT_EQ(Zavo::kTime_Zero.GetTicks(), 0);
  EXPECT_EQ(Zavo::kTime_Max.GetTicks(), 91445760000000000);
  EXPECT_EQ(Zavo::kTime_Min.GetTicks(), -91445760000000000);
  EXPECT_EQ(Zavo::kTime_Invalid.GetTicks(), -101606400000000000);
  EXPECT_LT(Zavo::kTime_Invalid, Zavo::kTime_Min);
}

TEST(Time, FramesTruncateTowardZero) {
  struct Case {
    long long ticks;
    long long frame;
  };
  const Case cases[] = {
      {2 * kFilmFrame, 2},   {kFilmFrame - 1, 0}, {-1, 0}, {-(kFilmFrame + kFilmFrame / 2), -1},
      {48 * kFilmFrame, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(Ticks(c.ticks).ToFrame64(rates::kFrameRate_Film24), c.frame);
    EXPECT_EQ(Ticks(c.ticks).ToFrame32(rates::kFrameRate_Film24), c.frame);
  }
  EXPECT_EQ(Ticks(kLargest).ToFrame64(rates::kFrameRate_Zero), 0);
  EXPECT_EQ(Time(-3.0).ToFrame64(rates::kFrameRate_Zero), 0);
  // The low 32 bits of a frame number that needs more.
  EXPECT_EQ(Ticks(0x100000005LL).ToFrame32(FrameRate::Create(1)), 5);
}

TEST(Time, AddFramesAndAlignToFrame) {
  Time time = Time(1.0);
  time.AddFrames(-24, rates::kFrameRate_Film24);
  EXPECT_EQ(time, Time());

  Time up = Ticks(kFilmFrame + kFilmFrame / 2);
  up.AlignToFrame(rates::kFrameRate_Film24);
  EXPECT_EQ(up.GetTicks(), kFilmFrame);
  Time down = Ticks(-(kFilmFrame + kFilmFrame / 2));
  down.AlignToFrame(rates::kFrameRate_Film24);
  EXPECT_EQ(down.GetTicks(), -kFilmFrame);
  Time noRate = Time(100.0);
  noRate.AlignToFrame(rates::kFrameRate_Zero);
  EXPECT_EQ(noRate, Time());
}

TEST(Time, CalculateFrameRate) {
  FrameRate rate;
  Time(2.0).CalculateFrameRate(48, rate);
  EXPECT_EQ(rate, rates::kFrameRate_Film24);
  rate = rates::kFrameRate_Film24;
  Time().CalculateFrameRate(48, rate);
  EXPECT_EQ(rate, rates::kFrameRate_Zero);
  // The count is taken as signed.
  Time(1.0).CalculateFrameRate(static_cast<unsigned long long>(-2), rate);
  EXPECT_EQ(rate.GetTicksPerFrame(), -kSecond / 2);
}

TEST(Time, ComparisonsAndAdditiveArithmetic) {
  const Time one(1.0);
  const Time two(2.0);
  EXPECT_TRUE(one < two && two > one && one <= one && one >= one && one != two);
  EXPECT_FALSE(one == two || one > two || two <= one);
  EXPECT_EQ(one + one, two);
  EXPECT_EQ(two - one, one);
  EXPECT_EQ((-one).GetTicks(), -kSecond);
  Time sum = one;
  sum += two;
  sum -= one;
  EXPECT_EQ(sum, two);
  Time negative = Time(-1.5);
  EXPECT_EQ(&negative.Abs(), &negative);
  EXPECT_EQ(negative, Time(1.5));
  // 64-bit wrapping, with no signed overflow.
  EXPECT_EQ((Ticks(kLargest) + Ticks(1)).GetTicks(), kSmallest);
  EXPECT_EQ((-Ticks(kSmallest)).GetTicks(), kSmallest);
}

TEST(Time, MultiplicationAndDivision) {
  const Time second(1.0);
  EXPECT_EQ((second / 3).GetTicks(), 84672000000);
  EXPECT_EQ((second * 0.5).GetTicks(), 127008000000);
  EXPECT_EQ(second / 2.0, Time(0.5));
  EXPECT_DOUBLE_EQ(Time(1.0) / Time(4.0), 0.25);
  EXPECT_EQ((Ticks(-3) / 2u).GetTicks(), -1);
  EXPECT_EQ((Ticks(-3) / 2ul).GetTicks(), -1);
  EXPECT_EQ((Ticks(-3) / -2).GetTicks(), 1);
  EXPECT_EQ((Ticks(-3) / -2l).GetTicks(), 1);
  EXPECT_EQ((second * 3).GetTicks(), 3 * kSecond);
  EXPECT_EQ((second * 3l).GetTicks(), 3 * kSecond);
  EXPECT_EQ((second * -2).GetTicks(), -2 * kSecond);
  EXPECT_EQ((Ticks(-5) * 3u).GetTicks(), -15);
  EXPECT_EQ((Ticks(-5) * 3ul).GetTicks(), -15);
  Time compound = second;
  compound *= 4;
  compound /= 2u;
  compound *= 1.5;
  compound /= 3l;
  EXPECT_EQ(compound, second);
}

TEST(Time, DivisionsWithoutAQuotientAreSound) {
  // Dividing by zero has no quotient: the invalid time, never a trap.
  EXPECT_EQ(Time(1.0) / 0, Zavo::kTime_Invalid);
  EXPECT_EQ(Time(1.0) / 0u, Zavo::kTime_Invalid);
  EXPECT_EQ(Time(1.0) / 0l, Zavo::kTime_Invalid);
  EXPECT_EQ(Time(1.0) / 0.0, Zavo::kTime_Invalid);
  // The one quotient beyond 64 bits wraps, as products do.
  EXPECT_EQ((Ticks(kSmallest) / -1).GetTicks(), kSmallest);
  // An unsigned divisor beyond the signed range still gives the exact quotient (where
  // unsigned long has 64 bits; on Windows it has 32, and every value is in range).
  if constexpr (sizeof(unsigned long) == sizeof(long long)) {
    constexpr unsigned long kTopBit = ~(~0ul >> 1);
    EXPECT_EQ((Ticks(kSmallest) / kTopBit).GetTicks(), -1);
    EXPECT_EQ((Ticks(kLargest) / ~0ul).GetTicks(), 0);
  }
  // A rate of 0 ticks per frame has no frames: frame 0, and no grid to align to.
  EXPECT_EQ(Time(5.0).ToFrame64(FrameRate::Create(0)), 0);
  Time unaligned = Ticks(12345);
  unaligned.AlignToFrame(FrameRate::Create(0));
  EXPECT_EQ(unaligned.GetTicks(), 12345);
  FrameRate rate = rates::kFrameRate_Film24;
  Time(1.0).CalculateFrameRate(0, rate);
  EXPECT_EQ(rate, rates::kFrameRate_Zero);
}

TEST(Time, WritesSecondsToANarrowStream) {
  std::ostringstream out;
  out << Time(1.5) << ' ' << Time(-0.25) << ' ' << Zavo::kTime_Invalid << ' ' << Ticks(1);
  EXPECT_EQ(out.str(), "1.5 -0.25 -400000 3.93676e-12");
}

}  // namespace
