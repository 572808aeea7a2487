// Timecode text: every format, its frame field width and the inclusive end.
#include <gtest/gtest.h>

#include <string>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

Timecode::Style StyleWith(unsigned hoursDisplay, bool noLeadingZeros, bool showSign,
                          bool inclusiveEnd = false) {
  Timecode::Style style;
  style.hoursDisplay = hoursDisplay;
  style.noLeadingZeros = noLeadingZeros ? 1 : 0;
  style.showSign = showSign ? 1 : 0;
  style.inclusiveEnd = inclusiveEnd ? 1 : 0;
  return style;
}

// The same style that a default Timecode has, as the first test below shows: hours shown, fields
// padded, no sign and no inclusive end.
const Timecode::Style kDefault = StyleWith(1, false, false);
const Timecode::Style kSigned = StyleWith(1, false, true);

TEST(TimecodeDisplay, DefaultTimecode) {
  const Timecode timecode;
  EXPECT_EQ(timecode.GetString(), u"00;00;00;00");
  EXPECT_EQ(timecode.GetFormat(), Zavo::kTimecodeFormat_NTSC_DropFrame);
  EXPECT_EQ(timecode.GetFrameRate(), rates::kFrameRate_VideoNTSC);
  EXPECT_EQ(timecode.GetTime(), Zavo::kTime_Zero);
  const Timecode::Style style = timecode.GetStyle();
  EXPECT_EQ(style.hoursDisplay, 1u);
  EXPECT_EQ(style.noLeadingZeros | style.showSign | style.inclusiveEnd, 0);
}

struct DisplayCase {
  Time time;
  FrameRate rate;
  std::uint32_t format;
  Timecode::Style style;
  const char16_t* text;
};

// A format may bring its own rate and ignore the one passed in: 1.5 s with the film rate reads
// 01:25 under 105 (75 frames at 50 a second) and 01:30 under 108 (90 at 60). Format 200 counts at
// the caller's 15, where 10.5 s is frame 157: ten seconds and 7 frames.
TEST(TimecodeDisplay, TextOfEveryFormat) {
  const FrameRate ntsc = rates::kFrameRate_VideoNTSC;
  const FrameRate ntscHd = rates::kFrameRate_VideoNTSC_HD;
  const FrameRate film = rates::kFrameRate_Film24;
  // Dropping skips labels, not frames, so ten minutes hold 1800 + 9 * 1798 = 17982 frames at
  // 29.97. Formats 111 and 112 split the count by 40 and by 16: 100 is 2 * 40 + 20 and 6 * 16 + 4.
  // With hoursDisplay 1 the hour field stays at zero hours; 0 and 2 both leave it out at one
  // second.
  const DisplayCase cases[] = {
      // Drop-frame counting at 29.97: labels ;00 and ;01 skipped except every tenth minute.
      {Time(1799, ntsc), ntsc, 102, kDefault, u"00;00;59;29"},
      {Time(1800, ntsc), ntsc, 102, kDefault, u"00;01;00;02"},
      {Time(17982, ntsc), ntsc, 102, kDefault, u"00;10;00;00"},
      {Time(107892, ntsc), ntsc, 102, kDefault, u"01;00;00;00"},
      // The same frames without dropping.
      {Time(1799, ntsc), ntsc, 103, kDefault, u"00:00:59:29"},
      {Time(1800, ntsc), ntsc, 103, kDefault, u"00:01:00:00"},
      {Time(17982, ntsc), ntsc, 103, kDefault, u"00:09:59:12"},
      // Drop-frame at 59.94: four labels dropped.
      {Time(3599, ntscHd), ntscHd, 106, kDefault, u"00;00;59;59"},
      {Time(3600, ntscHd), ntscHd, 106, kDefault, u"00;01;00;04"},
      {Time(35964, ntscHd), ntscHd, 106, kDefault, u"00;10;00;00"},
      {Time(3600, ntscHd), ntscHd, 107, kDefault, u"00:01:00:00"},
      {Time(1.5), film, 100, kDefault, u"00:00:01:12"},
      {Time(1.5), film, 101, kDefault, u"00:00:01:12"},
      {Time(1.0), film, 104, kDefault, u"00:00:01:00"},
      {Time(1.5), film, 105, kDefault, u"00:00:01:25"},
      {Time(1.5), film, 108, kDefault, u"00:00:01:30"},
      {Time(1.5), film, 110, kDefault, u"00:00:01:11"},  // 1.5 s at 23.976 is frame 35
      {Time(100, film), film, 109, kDefault, u"100"},
      {Time(-7, film), film, 109, kDefault, u"-7"},
      {Time(-7, film), film, 109, kSigned, u"-7"},  // the count carries its own sign
      {Time(7, film), film, 109, kSigned, u"+7"},
      {Time(100, film), film, 111, kDefault, u"2+20"},
      {Time(100, film), film, 112, kDefault, u"6+04"},
      {Time(-100, film), film, 112, kDefault, u"-6+04"},
      {Time(-100, film), film, 112, kSigned, u"-6+04"},
      {Time(100, film), film, 112, kSigned, u"+6+04"},
      {Time(10.5), rates::kFrameRate_Video15, 200, kDefault, u"00:00:10:07"},
      {Time(1.5), film, 201, kDefault, u"00:00:01.500"},
      {Time(0.005), film, 201, kDefault, u"00:00:00.005"},
      {Time(0.05), film, 201, kDefault, u"00:00:00.050"},
      // Hours wrap at 24 in the text.
      {Time(25 * 3600.0), film, 101, kDefault, u"01:00:00:00"},
      // A negative time without a sign counts its hours back from the end of the day.
      {Time(-1, rates::kFrameRate_Video30), film, 104, kDefault, u"23:00:00:01"},
      {Time(-1, rates::kFrameRate_Video30), film, 104, kSigned, u"-00:00:00:01"},
      {Time(1.0), film, 104, kSigned, u"+00:00:01:00"},
      {Time(), film, 104, kSigned, u"00:00:00:00"},
      {Time(1.0), film, 104, StyleWith(1, true, false), u"0:0:1:0"},
      {Time(1.0), film, 104, StyleWith(0, false, false), u"00:01:00"},
      {Time(1.0), film, 104, StyleWith(2, false, false), u"00:01:00"},
      {Time(3723.0), film, 201, StyleWith(1, true, false), u"1:2:3.0"},
  };
  for (const DisplayCase& c : cases) {
    // Rows that share format and ticks differ in style alone, and the trace does not tell them
    // apart.
    SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.time.GetTicks()));
    EXPECT_EQ(Timecode(c.time, c.rate, c.format, c.style).GetString(), c.text);
  }
}

TEST(TimecodeDisplay, FrameFieldWidthFollowsTheNominalRate) {
  struct Case {
    double framesPerSecond;
    const char16_t* text;  // frame 7 of the first second
  };
  // The width has grown by 11 and again by 110, not where the highest frame number gains a digit:
  // 109 frames a second still pads to two digits although its last frame is 108.
  const Case cases[] = {
      {10.0, u"00:00:00:7"},         {11.0, u"00:00:00:07"},     {109.0, u"00:00:00:07"},
      {110.0, u"00:00:00:007"},      {1100.0, u"00:00:00:0007"}, {11000.0, u"00:00:00:00007"},
      {192000.0, u"00:00:00:00007"},  // at most four zeros of padding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesPerSecond);
    const FrameRate rate(c.framesPerSecond);
    EXPECT_EQ(Timecode(Time(7, rate), rate, Zavo::kTimecodeFormat_AnyRate).GetString(), c.text);
  }
}

TEST(TimecodeDisplay, InclusiveEndShowsTheFrameBefore) {
  const FrameRate rate = rates::kFrameRate_Video30;
  Timecode timecode(Time(), rate, Zavo::kTimecodeFormat_Video30, StyleWith(1, false, false, true));
  // The style is already in place here, and it must be: inclusiveEnd takes its frame off when a
  // time is stored.
  timecode.SetTime(Time(1.0));
  // 1 s at 30 frames a second is frame 30. The time is held one frame earlier, which gives :29,
  // and GetTime adds that frame back.
  EXPECT_EQ(timecode.GetString(), u"00:00:00:29");
  EXPECT_EQ(timecode.GetTime(), Time(1.0));

  // A copy must take the held time as it is; taking the frame off a second time would show :28.
  const Timecode copy(timecode);
  EXPECT_EQ(copy.GetString(), u"00:00:00:29");
  EXPECT_EQ(copy.GetTime(), Time(1.0));
  Timecode assigned;
  assigned = timecode;
  EXPECT_EQ(assigned.GetString(), u"00:00:00:29");
  EXPECT_EQ(assigned.GetTime(), Time(1.0));
  EXPECT_EQ(assigned.GetFormat(), Zavo::kTimecodeFormat_Video30);
}

TEST(TimecodeDisplay, SetStyleRecomputesNothing) {
  const FrameRate rate = rates::kFrameRate_Video30;
  Timecode timecode(Time(1.0), rate, Zavo::kTimecodeFormat_Video30);
  timecode.SetStyle(StyleWith(1, false, false, true));
  // The held time and the text stay at frame 30, but GetTime reads the new flag and adds a frame
  // that was never taken off, giving 31 frames. To get an inclusive end, set the style before the
  // time.
  EXPECT_EQ(timecode.GetString(), u"00:00:01:00");
  EXPECT_EQ(timecode.GetTime(), Time(1.0) + Time(1, rate));
  EXPECT_EQ(timecode.GetStyle().inclusiveEnd, 1);
}

TEST(TimecodeDisplay, SelfAssignmentKeepsTheTimecode) {
  Timecode timecode(Time(2.0), rates::kFrameRate_VideoPAL, Zavo::kTimecodeFormat_PAL);
  Timecode& alias = timecode;
  timecode = alias;
  EXPECT_EQ(timecode.GetString(), u"00:00:02:00");
}

TEST(TimecodeDisplay, SetFormatMovesTheFrameBeforeToTheNewRate) {
  Timecode timecode(Time(1.0), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30,
                    StyleWith(1, false, false, true));
  // The frame before 1 s starts at 29/30 s at the old rate and at 24/25 s at the new one, so the
  // old frame has to be added back before the new one is taken off.
  timecode.SetFormat(Zavo::kTimecodeFormat_PAL, rates::kFrameRate_VideoPAL);
  EXPECT_EQ(timecode.GetString(), u"00:00:00:24");
  // The text alone would not catch a missed step: 29/30 s left as it was also reads :24 at 25
  // frames a second, but GetTime would then return 29/30 + 1/25, which is past 1 s.
  EXPECT_EQ(timecode.GetTime(), Time(1.0));
  EXPECT_EQ(timecode.GetFrameRate(), rates::kFrameRate_VideoPAL);

  Timecode plain(Time(1799, rates::kFrameRate_VideoNTSC), rates::kFrameRate_VideoNTSC, 103);
  plain.SetFormat(Zavo::kTimecodeFormat_Frames, rates::kFrameRate_VideoNTSC);
  EXPECT_EQ(plain.GetString(), u"1799");
  plain.SetFormat(Zavo::kTimecodeFormat_Milliseconds, rates::kFrameRate_VideoNTSC);
  // 1799 frames last 1799 * 1001 / 30000 = 60.0266 s, so real time has passed the minute while the
  // non-drop label for the same frame is still 00:00:59:29.
  EXPECT_EQ(plain.GetString(), u"00:01:00.026");
}

TEST(TimecodeDisplay, NoWholeFrameASecondShowsTheCountWithoutLooping) {
  // Below one frame a second there is no per-second count: the whole count stays in the
  // frame field (here 10 frames of four seconds each).
  const FrameRate slow(0.25);
  EXPECT_EQ(Timecode(Time(40.0), slow, Zavo::kTimecodeFormat_AnyRate).GetString(), u"00:00:00:10");
  // The absent rate has no frames, so 40 s counts as frame 0, in a field one digit wide.
  EXPECT_EQ(Timecode(Time(40.0), FrameRate(), Zavo::kTimecodeFormat_AnyRate).GetString(),
            u"00:00:00:0");
  // A code that is not a format has no rate at all.
  EXPECT_EQ(Timecode(Time(40.0), slow, 999).GetString(), u"00:00:00:0");
}

}  // namespace
