// Moving a timecode by hours, minutes, seconds and frames: drop-frame labels, carries, clamps.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

Timecode::Style Signed() {
  Timecode::Style style;
  style.showSign = 1;
  return style;
}

struct Increment {
  std::int32_t hours, minutes, seconds, frames;
};

void Apply(Timecode& timecode, const Increment& by) {
  timecode.IncrementHMSF(by.hours, by.minutes, by.seconds, by.frames);
}

struct StepCase {
  std::uint32_t format;
  const char16_t* from;
  Increment by;
  const char16_t* text;  // with the sign shown
  long long frame;       // the new time in frames at the format's rate
};

std::string Describe(const StepCase& c) {
  return std::to_string(c.format) + " " +
         std::string(c.from, c.from + std::char_traits<char16_t>::length(c.from)) + " by " +
         std::to_string(c.by.hours) + ":" + std::to_string(c.by.minutes) + ":" +
         std::to_string(c.by.seconds) + ":" + std::to_string(c.by.frames);
}

FrameRate RateOf(std::uint32_t format) {
  switch (format) {
    case 102:
    case 103:
      return rates::kFrameRate_VideoNTSC;
    case 106:
      return rates::kFrameRate_VideoNTSC_HD;
    default:
      return rates::kFrameRate_Video30;
  }
}

void ExpectSteps(const StepCase& c) {
  SCOPED_TRACE(Describe(c));
  const FrameRate rate = RateOf(c.format);
  Timecode timecode(Time(), rate, c.format, Signed());
  timecode.SetTime(std::u16string(c.from));
  Apply(timecode, c.by);
  EXPECT_EQ(timecode.GetString(), c.text);
  EXPECT_EQ(timecode.GetTime(), Time(c.frame, rate));
}

TEST(TimecodeIncrement, DropFrameBoundariesBothWays) {
  const StepCase cases[] = {
      // 29.97: labels ;00 and ;01 are skipped at every minute but the tenth.
      {102, u"00;00;59;29", {0, 0, 0, 1}, u"+00;01;00;02", 1800},
      {102, u"00;01;00;02", {0, 0, 0, -1}, u"+00;00;59;29", 1799},
      {102, u"00;01;59;29", {0, 0, 0, 1}, u"+00;02;00;02", 3598},
      {102, u"00;02;00;02", {0, 0, 0, -1}, u"+00;01;59;29", 3597},
      {102, u"00;09;59;29", {0, 0, 0, 1}, u"+00;10;00;00", 17982},
      {102, u"00;10;00;00", {0, 0, 0, -1}, u"+00;09;59;29", 17981},
      {102, u"00;10;59;29", {0, 0, 0, 1}, u"+00;11;00;02", 17982 + 1800},
      {102, u"00;11;00;02", {0, 0, 0, -1}, u"+00;10;59;29", 17982 + 1799},
      {102, u"00;59;59;29", {0, 0, 0, 1}, u"+01;00;00;00", 107892},
      {102, u"01;00;00;00", {0, 0, 0, -1}, u"+00;59;59;29", 107891},
      // 59.94: labels ;00 to ;03 are skipped.
      {106, u"00;00;59;59", {0, 0, 0, 1}, u"+00;01;00;04", 3600},
      {106, u"00;01;00;04", {0, 0, 0, -1}, u"+00;00;59;59", 3599},
      {106, u"00;09;59;59", {0, 0, 0, 1}, u"+00;10;00;00", 35964},
      {106, u"00;10;00;00", {0, 0, 0, -1}, u"+00;09;59;59", 35963},
      {106, u"00;10;59;59", {0, 0, 0, 1}, u"+00;11;00;04", 35964 + 3600},
      {106, u"00;11;00;04", {0, 0, 0, -1}, u"+00;10;59;59", 35964 + 3599},
      // A step that lands on a skipped label moves to the nearest label in its direction.
      {102, u"00;00;00;00", {0, 1, 0, 0}, u"+00;01;00;02", 1800},
      {102, u"00;02;00;02", {0, -1, 0, 0}, u"+00;01;00;02", 1800},
      // The frames increment gives the direction: a seconds step back lands after the gap.
      {102, u"00;01;01;00", {0, 0, -1, 0}, u"+00;01;00;02", 1800},
      {106, u"00;00;00;00", {0, 1, 0, 0}, u"+00;01;00;04", 3600},
      // A negative time moves its magnitude the other way: the direction at the gap is that
      // of the magnitude.
      {102, u"-00;01;00;02", {0, 0, 0, 1}, u"-00;00;59;29", -1799},
      {102, u"-00;00;59;29", {0, 0, 0, -1}, u"-00;01;00;02", -1800},
      {106, u"-00;01;00;04", {0, 0, 0, 1}, u"-00;00;59;59", -3599},
  };
  for (const StepCase& c : cases) ExpectSteps(c);
}

TEST(TimecodeIncrement, PlainCarriesBordersAndClamps) {
  const StepCase cases[] = {
      {104, u"00:00:00:29", {0, 0, 0, 1}, u"+00:00:01:00", 30},
      {104, u"00:59:59:29", {0, 0, 0, 1}, u"+01:00:00:00", 108000},
      {104, u"01:00:00:00", {0, 0, -1, 0}, u"+00:59:59:00", 107970},
      {104, u"01:00:00:00", {0, 0, 0, -31}, u"+00:59:58:29", 107969},
      {104, u"00:00:00:00", {0, 90, 0, 0}, u"+01:30:00:00", 162000},
      {104, u"00:00:00:00", {1, -1, 1, -1}, u"+00:59:00:29", 106229},
      // Zero crossings: below zero the fields hold the magnitude and the sign turns, both ways.
      {104, u"00:00:00:00", {0, 0, 0, -1}, u"-00:00:00:01", -1},
      {104, u"00:00:00:01", {0, 0, -1, 0}, u"-00:00:00:29", -29},
      {104, u"-00:00:00:01", {0, 0, 0, -1}, u"-00:00:00:02", -2},
      {104, u"-00:00:00:01", {0, 0, 0, 2}, u"+00:00:00:01", 1},
      {104, u"-00:00:01:00", {0, 0, 2, 0}, u"+00:00:00:30", 30},
      {104, u"-00:00:10:00", {0, 0, 0, 1}, u"-00:00:09:29", -299},
      // Hours are held within plus or minus 24.
      {104, u"00:00:00:00", {30, 0, 0, 0}, u"+00:00:00:00", 2592000},
      {104,
       u"00:00:00:00",
       {0, 0, 0, std::numeric_limits<std::int32_t>::max()},
       u"+00:00:00:00",
       2592000},
      {104,
       u"00:00:00:00",
       {0, 0, 0, std::numeric_limits<std::int32_t>::min()},
       u"-00:00:00:00",
       -2592000},
  };
  for (const StepCase& c : cases) ExpectSteps(c);
}

TEST(TimecodeIncrement, ClampedHoursAtADayOfLabelsStayAndOneFrameMoreWraps) {
  // 24:00:00:00 at 29.97 non-drop is 86486.4 s: a whole day of its labels, which stays as
  // exactly a day does at format 104, either way. One frame more wraps to one frame.
  const FrameRate ntsc = rates::kFrameRate_VideoNTSC;
  Timecode backward(Time(), ntsc, Zavo::kTimecodeFormat_NTSC_NonDrop);
  backward.IncrementHMSF(-30, 0, 0, 0);
  EXPECT_EQ(backward.GetTime().GetTicks(), -21968929382400000);  // -86486.4 s
  Timecode forward(Time(), ntsc, Zavo::kTimecodeFormat_NTSC_NonDrop);
  forward.IncrementHMSF(30, 0, 0, 0);
  EXPECT_EQ(forward.GetTime(), Time(2592000, ntsc));
  forward.IncrementHMSF(0, 0, 0, 1);
  EXPECT_EQ(forward.GetTime(), Time(1, ntsc));
}

TEST(TimecodeIncrement, OneFrameMoreThanADayWraps) {
  const FrameRate rate = rates::kFrameRate_Video30;
  Timecode timecode(Time(), rate, Zavo::kTimecodeFormat_Video30);
  timecode.IncrementHMSF(30, 0, 0, 0);
  EXPECT_EQ(timecode.GetTime(), Time(86400.0));
  timecode.IncrementHMSF(0, 0, 0, 1);  // 24:00:00:01: hours are not clamped at exactly 24
  EXPECT_EQ(timecode.GetTime(), Time(1, rate));
  EXPECT_EQ(timecode.GetString(), u"00:00:00:01");
}

// Drop-frame labels count a day of 24 hours a little short of 86400 seconds (86399.9136 s at
// both rates): the frames just past 24;00;00;00 still lie within the day, and from the first
// one past 86400 seconds on, the time wraps by a day, either way.
TEST(TimecodeIncrement, DropFrameFramesPastADayWrap) {
  struct Case {
    std::uint32_t format;
    std::int32_t hours;   // clamped to a day of labels, either way
    std::int32_t frames;  // then moved by these
    long long count;      // the frames the labels count
    bool wraps;
  };
  const Case cases[] = {
      {102, 30, 2, 2589410, false},  // 86399.980 s
      {102, 30, 3, 2589411, true},   // 86400.014 s
      {102, 30, 5, 2589413, true},   // 86400.080 s
      {106, 30, 5, 5178821, false},  // 86399.997 s
      {106, 30, 6, 5178822, true},   // 86400.014 s
      {102, -30, -5, -2589413, true}, {106, -30, -6, -5178822, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.format << ": " << c.hours << " hours, " << c.frames << " frames");
    const FrameRate rate = RateOf(c.format);
    Timecode timecode(Time(), rate, c.format);
    timecode.IncrementHMSF(c.hours, 0, 0, 0);
    timecode.IncrementHMSF(0, 0, 0, c.frames);
    const Time day = c.count > 0 ? Time(86400.0) : -Time(86400.0);
    EXPECT_EQ(timecode.GetTime(), c.wraps ? Time(c.count, rate) - day : Time(c.count, rate));
  }
}

TEST(TimecodeIncrement, NegativeOneFrameShownWithAndWithoutSign) {
  Timecode timecode(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  timecode.IncrementHMSF(0, 0, 0, -1);
  EXPECT_EQ(timecode.GetTime(), Time(-1, rates::kFrameRate_Video30));
  EXPECT_EQ(timecode.GetString(), u"23:00:00:01");
  timecode.SetStyle(Signed());
  EXPECT_EQ(timecode.GetString(), u"-00:00:00:01");
}

// One-frame steps through a ten-minute block and across an hour agree with the breakdown of
// every frame, forward and back.
TEST(TimecodeIncrement, SingleFrameStepsMatchEveryDropFrameLabel) {
  struct Range {
    std::uint32_t format;
    long long first;
    long long last;
  };
  const Range ranges[] = {
      {102, 0, 17982 + 2 * 1800},
      {102, 107892 - 2 * 1800, 107892 + 2 * 1800},
      {106, 0, 35964 + 2 * 3600},
      {106, 215784 - 2 * 3600, 215784 + 2 * 3600},
  };
  for (const Range& range : ranges) {
    const FrameRate rate = RateOf(range.format);
    Timecode stepping(Time(range.first, rate), rate, range.format);
    for (long long frame = range.first + 1; frame <= range.last; ++frame) {
      stepping.IncrementHMSF(0, 0, 0, 1);
      if (stepping.GetString() != Timecode(Time(frame, rate), rate, range.format).GetString() ||
          stepping.GetTime() != Time(frame, rate)) {
        ADD_FAILURE() << "format " << range.format << ": a step forward to frame " << frame;
        break;
      }
    }
    for (long long frame = range.last - 1; frame >= range.first; --frame) {
      stepping.IncrementHMSF(0, 0, 0, -1);
      if (stepping.GetString() != Timecode(Time(frame, rate), rate, range.format).GetString() ||
          stepping.GetTime() != Time(frame, rate)) {
        ADD_FAILURE() << "format " << range.format << ": a step back to frame " << frame;
        break;
      }
    }
  }
}

TEST(TimecodeIncrement, FrameCountMovesByItsFrames) {
  const FrameRate film = rates::kFrameRate_Film24;
  struct Case {
    long long from;
    std::int32_t by;
    long long to;
    const char16_t* text;
  };
  // The count carries its own sign, so a negative count moves the same way as a positive one.
  const Case cases[] = {
      {100, 5, 105, u"105"}, {3, -5, -2, u"-2"}, {-3, 5, 2, u"2"}, {-3, -5, -8, u"-8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Timecode timecode(Time(c.from, film), film, Zavo::kTimecodeFormat_Frames);
    timecode.IncrementHMSF(0, 0, 0, c.by);
    EXPECT_EQ(timecode.GetTime(), Time(c.to, film));
    EXPECT_EQ(timecode.GetString(), c.text);
  }
  // Hours, minutes and seconds play no part in a frame count.
  Timecode count(Time(10, film), film, Zavo::kTimecodeFormat_Frames);
  count.IncrementHMSF(1, 2, 3, 0);
  EXPECT_EQ(count.GetTime(), Time(10, film));
}

TEST(TimecodeIncrement, RatesWithoutWholeFramesDoNotLoop) {
  // Below one frame a second the nominal rate is 0: frames then carry nothing.
  const FrameRate slow(0.25);
  Timecode timecode(Time(8.0), slow, Zavo::kTimecodeFormat_AnyRate);
  timecode.IncrementHMSF(0, 0, 0, 3);
  EXPECT_EQ(timecode.GetTime(), Time(5, slow));
  timecode.IncrementHMSF(0, 0, 0, -7);
  EXPECT_EQ(timecode.GetTime(), Time(-2, slow));
}

TEST(TimecodeIncrement, FeetAndFrames) {
  const FrameRate film = rates::kFrameRate_Film24;
  Timecode feet16(Time(), film, Zavo::kTimecodeFormat_Feet16);
  feet16.IncrementFeetFrames(1, 2);
  EXPECT_EQ(feet16.GetTime(), Time(18, film));
  EXPECT_EQ(feet16.GetString(), u"1+02");
  Timecode feet40(Time(), film, Zavo::kTimecodeFormat_Feet40);
  feet40.IncrementFeetFrames(1, 2);
  EXPECT_EQ(feet40.GetTime(), Time(42, film));
  feet40.IncrementFeetFrames(-2, 0);
  EXPECT_EQ(feet40.GetString(), u"-0+38");
  // Counts beyond 32 bits are exact.
  const FrameRate fast = FrameRate::Create(1000);
  Timecode far(Time(), fast, Zavo::kTimecodeFormat_Feet40);
  far.IncrementFeetFrames(std::numeric_limits<std::int32_t>::max(), 0);
  EXPECT_EQ(far.GetTime(), Time(std::numeric_limits<std::int32_t>::max() * 40LL, fast));
  // Other formats keep showing their old fields until the time is set again.
  Timecode video(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  video.IncrementFeetFrames(0, 30);
  EXPECT_EQ(video.GetTime(), Time(1.0));
  EXPECT_EQ(video.GetString(), u"00:00:00:00");
}

}  // namespace
