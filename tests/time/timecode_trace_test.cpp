// The timecode's trace lines: what setting, making and moving a timecode writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_capture.h"
#include "zavo/time.h"

namespace {

using time_test::TraceCapture;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;
using Lines = std::vector<std::string>;

TEST(TimecodeTrace, SetTimeWritesItsInputAndTheBreakdown) {
  Timecode timecode(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  // The capture starts after the timecode is built, because construction writes a breakdown line
  // of its own that would otherwise come first in the list.
  TraceCapture traces;
  timecode.SetTime(Time(1.0));
  EXPECT_EQ(traces.lines(), (Lines{"SetTime(t): inTime: 1",
                                   "TimeToHMSF(): Exit: mTime: 1 mHours: 0 mMinutes: 0 mSeconds: 1 "
                                   "mFrames: 0"}));
  // Emptying the list here lets the check below prove that reading the text and the time writes
  // nothing.
  traces.clear();
  (void)timecode.GetString();
  (void)timecode.GetTime();
  EXPECT_TRUE(traces.lines().empty());
}

TEST(TimecodeTrace, ConstructionAndSetFormatBreakTheTimeDown) {
  // Here the capture comes first, so that the constructor's own breakdown is recorded.
  TraceCapture traces;
  Timecode timecode(Time(-1.5), rates::kFrameRate_VideoPAL, Zavo::kTimecodeFormat_PAL);
  timecode.SetFormat(Zavo::kTimecodeFormat_Frames, rates::kFrameRate_VideoPAL);
  // At 25 frames a second -1.5 s is -37.5 frames, cut toward zero. The PAL fields hold the
  // magnitude, 1 second and 12 frames, and the sign shows in mTime alone; the frame count carries
  // its own sign, -37.
  EXPECT_EQ(
      traces.lines(),
      (Lines{"TimeToHMSF(): Exit: mTime: -1.5 mHours: 0 mMinutes: 0 mSeconds: 1 mFrames: 12",
             "TimeToHMSF(): Exit: mTime: -1.5 mHours: 0 mMinutes: 0 mSeconds: 0 mFrames: -37"}));
}

TEST(TimecodeTrace, DropFrameIncrementWritesFiveLinesInOrder) {
  Timecode timecode(Time(1799, rates::kFrameRate_VideoNTSC), rates::kFrameRate_VideoNTSC,
                    Zavo::kTimecodeFormat_NTSC_DropFrame);
  TraceCapture traces;
  timecode.IncrementHMSF(0, 0, 0, 1);
  // Frame 1799 is 00;00;59;29. One more frame carries into minute 1, where labels ;00 and ;01 are
  // skipped, so the fields leave with frame 2. The total takes those two labels off again: 60 * 30
  // + 2 - 2 = 1800 frames, which last 1800 * 1001 / 30000 = 60.06 s.
  EXPECT_EQ(traces.lines(),
            (Lines{"IncrementHMSF(): inHours: 0 inMinutes: 0 inSeconds: 0 inFrames: 1",
                   "IncrementHMSF(): Entry: mHours: 0 mMinutes: 0 mSeconds: 59 mFrames: 29",
                   "IncrementHMSF(): Exit: mHours: 0 mMinutes: 1 mSeconds: 0 mFrames: 2",
                   "HMSFToTime(): Hours: 0 Minutes: 1 Seconds: 0 Frames: 2 Total Frames: 1800",
                   "HMSFToTime(): Exit: time: 60.06"}));
}

TEST(TimecodeTrace, PlainIncrementHasNoDropFrameLine) {
  Timecode timecode(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  TraceCapture traces;
  timecode.IncrementHMSF(-1, 2, -3, 4);
  // The mixed signs add up to -3600 + 120 - 3 = -3483 s plus 4 frames, or -3482.87 s. The exit
  // fields hold the magnitude of that, 58 minutes, 2 seconds and 26 frames, so the sign is seen in
  // the time line and not in the fields.
  EXPECT_EQ(traces.lines(),
            (Lines{"IncrementHMSF(): inHours: -1 inMinutes: 2 inSeconds: -3 inFrames: 4",
                   "IncrementHMSF(): Entry: mHours: 0 mMinutes: 0 mSeconds: 0 mFrames: 0",
                   "IncrementHMSF(): Exit: mHours: 0 mMinutes: 58 mSeconds: 2 mFrames: 26",
                   "HMSFToTime(): Exit: time: -3482.87"}));
}

TEST(TimecodeTrace, FrameCountIncrementCarriesItsSecondsAndMinutes) {
  // The count itself never carries, but the other fields carry as at any format.
  Timecode timecode(Time(10, rates::kFrameRate_Film24), rates::kFrameRate_Film24,
                    Zavo::kTimecodeFormat_Frames);
  TraceCapture traces;
  timecode.IncrementHMSF(1, 59, 90, 2);
  ASSERT_EQ(traces.lines().size(), 4u);
  // 90 seconds leave 30 and carry a minute, and 59 + 1 minutes carry an hour, giving 2:00:30. The
  // frames are 10 + 2 = 12, and they alone make the time checked below.
  EXPECT_EQ(traces.lines()[2],
            "IncrementHMSF(): Exit: mHours: 2 mMinutes: 0 mSeconds: 30 mFrames: 12");
  EXPECT_EQ(timecode.GetTime(), Time(12, rates::kFrameRate_Film24));
}

TEST(TimecodeTrace, FieldsToTimeTracesTheTimeBeforeTheOneDayWrap) {
  Timecode timecode(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  timecode.IncrementHMSF(30, 0, 0, 0);
  TraceCapture traces;
  timecode.IncrementHMSF(0, 0, 0, 1);  // 24:00:00:01, which wraps to one frame
  ASSERT_EQ(traces.lines().size(), 4u);
  // The time before the wrap is 86400.033 s, which six significant digits print as 86400. A line
  // written after the wrap would show about 0.033.
  EXPECT_EQ(traces.lines()[3], "HMSFToTime(): Exit: time: 86400");
  EXPECT_EQ(timecode.GetTime(), Time(1, rates::kFrameRate_Video30));
}

TEST(TimecodeTrace, ParsingTracesOnlyWhereFieldsBecomeATime) {
  TraceCapture traces;
  EXPECT_EQ(Timecode::StringToTime(u"01:02:03:04", rates::kFrameRate_VideoPAL, 101, false),
            Time(93079, rates::kFrameRate_VideoPAL));
  // 3723 seconds and 4 frames of 1/25 s make 3723.16.
  EXPECT_EQ(traces.lines(), (Lines{"HMSFToTime(): Exit: time: 3723.16"}));
  traces.clear();
  // Frame counts and feet need no fields.
  (void)Timecode::StringToTime(u":100", rates::kFrameRate_VideoPAL, 101, false);
  (void)Timecode::StringToTime(u"6+04", rates::kFrameRate_Film24, 112, false);
  (void)Timecode::StringToTime(u"12a", rates::kFrameRate_VideoPAL, 101, false);
  EXPECT_TRUE(traces.lines().empty());
  // Fields without a time trace the invalid marker.
  (void)Timecode::StringToTime(u"00:00:00:05", Zavo::FrameRate(), 200, false);
  EXPECT_EQ(traces.lines(), (Lines{"HMSFToTime(): Exit: time: -400000"}));
}

TEST(TimecodeTrace, ParsedFramesCarryWholeSecondsOnly) {
  // 59 frames at 29.97 carry one second of 30 and keep 29; the fields show in the trace.
  TraceCapture traces;
  (void)Timecode::StringToTime(u"00;00;00;59", rates::kFrameRate_VideoNTSC, 102, false);
  // Stops the test before it indexes an empty list.
  ASSERT_FALSE(traces.lines().empty());
  EXPECT_EQ(traces.lines()[0],
            "HMSFToTime(): Hours: 0 Minutes: 0 Seconds: 1 Frames: 29 Total Frames: 59");
}

TEST(TimecodeTrace, SetTimeFromTextHasNoInputLine) {
  Timecode timecode(Time(), rates::kFrameRate_VideoNTSC, Zavo::kTimecodeFormat_NTSC_DropFrame);
  TraceCapture traces;
  timecode.SetTime(u"00;01;00;02");
  // Text becomes fields, then a time, and that time is broken down into fields again, so the two
  // conversions trace in this order.
  EXPECT_EQ(
      traces.lines(),
      (Lines{"HMSFToTime(): Hours: 0 Minutes: 1 Seconds: 0 Frames: 2 Total Frames: 1800",
             "HMSFToTime(): Exit: time: 60.06",
             "TimeToHMSF(): Exit: mTime: 60.06 mHours: 0 mMinutes: 1 mSeconds: 0 mFrames: 2"}));
}

TEST(TimecodeTrace, IncrementFeetFramesWritesItsInput) {
  Timecode timecode(Time(), rates::kFrameRate_Film24, Zavo::kTimecodeFormat_Feet16);
  TraceCapture traces;
  timecode.IncrementFeetFrames(1, -2);
  // Neither conversion between fields and time leaves a line here, unlike an IncrementHMSF call.
  EXPECT_EQ(traces.lines(), (Lines{"IncrementFeetFrames(): inFeet: 1 inFrames: -2"}));
}

TEST(TimecodeTrace, SecondsKeepSixSignificantDigits) {
  Timecode timecode(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30);
  TraceCapture traces;
  timecode.SetTime(Time(1234567.0));
  timecode.SetTime(Time::TicksToTime(1));
  // Each SetTime writes its input and then its breakdown, so the two inputs are at indexes 0 and
  // 2.
  ASSERT_EQ(traces.lines().size(), 4u);
  EXPECT_EQ(traces.lines()[0], "SetTime(t): inTime: 1.23457e+06");
  EXPECT_EQ(traces.lines()[2], "SetTime(t): inTime: 3.93676e-12");
}

}  // namespace
