// Reading timecode text back: the general, drop-frame, digits-only and feet forms.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

const Time kInvalid = Zavo::kTime_Invalid;

struct ParseCase {
  const char16_t* text;
  FrameRate rate;
  std::uint32_t format;
  bool addOneFrame;
  Time expected;
};

Time Seconds(double seconds) { return Time(seconds); }
Time Milliseconds(long long count) { return Time(count, FrameRate(1000.0)); }

void ExpectParses(const ParseCase& c) {
  SCOPED_TRACE(std::to_string(c.format) + " \"" +
               std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) + "\"");
  EXPECT_EQ(Timecode::StringToTime(c.text, c.rate, c.format, c.addOneFrame).GetTicks(),
            c.expected.GetTicks());
}

TEST(TimecodeParse, GeneralForms) {
  const FrameRate pal = rates::kFrameRate_VideoPAL;
  const FrameRate video30 = rates::kFrameRate_Video30;
  const ParseCase cases[] = {
      {u"01:02:03:04", pal, 101, false, Time(93079, pal)},
      {u"01020304", pal, 101, false, Time(93079, pal)},
      {u"01.02.03.04", pal, 101, false, Time(93079, pal)},
      {u"01;02.03:04", pal, 101, false, Time(93079, pal)},  // separators mix freely
      {u"+01:02:03:04", pal, 101, false, Time(93079, pal)},
      {u":100", pal, 101, false, Seconds(4.0)},  // a frame count alone
      {u".100", pal, 101, false, Seconds(4.0)},
      {u":1:00", pal, 101, false, Seconds(1.0)},  // a leading separator, then fields
      {u"-00:00:01:00", pal, 101, false, Seconds(-1.0)},
      {u"-:25", pal, 101, false, Seconds(-1.0)},
      {u"", video30, 104, false, Zavo::kTime_Zero},
      {u"", video30, 104, true, Zavo::kTime_Zero},
      {u"5:", video30, 104, false, Seconds(5.0)},  // a final separator opens an empty field
      {u"1:2:3", video30, 104, false, Seconds(62.0) + Time(3, video30)},
      {u"7", video30, 104, false, Time(7, video30)},
      {u"130", video30, 104, false, Time(30 + 30, video30)},  // 1 second, frame 30
      {u"00:00:01:00", video30, 104, true, Seconds(1.0) + Time(1, video30)},
      // Fields take their sign first and then the frame; a frame count the other way round.
      {u"-00:00:01:00", video30, 104, true, Seconds(-1.0) + Time(1, video30)},
      {u"-:25", pal, 101, true, Time(-26, pal)},
      {u"250", rates::kFrameRate_Film24, 109, false, Time(250, rates::kFrameRate_Film24)},
      {u":250", rates::kFrameRate_Film24, 109, false, Time(250, rates::kFrameRate_Film24)},
      {u"-250", rates::kFrameRate_Film24, 109, true, Time(-251, rates::kFrameRate_Film24)},
      {u"00:00:01.5", video30, 201, false, Milliseconds(1005)},
      {u"000001500", video30, 201, false, Seconds(1.5)},
      {u":1500", video30, 201, false, Seconds(1.5)},
      {u"00:00:10:07", rates::kFrameRate_Video15, 200, false, Time(157, rates::kFrameRate_Video15)},
      {u"00:00:01:00", rates::kFrameRate_VideoNTSC, 103, false,
       Time(30, rates::kFrameRate_VideoNTSC)},
      {u"00:00:01:00", rates::kFrameRate_VideoNTSC_HD, 107, false,
       Time(60, rates::kFrameRate_VideoNTSC_HD)},
      {u"00:00:01:00", rates::kFrameRate_23976, 110, false, Time(24, rates::kFrameRate_23976)},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(TimecodeParse, DropFrameLabels) {
  const FrameRate ntsc = rates::kFrameRate_VideoNTSC;
  const FrameRate ntscHd = rates::kFrameRate_VideoNTSC_HD;
  const ParseCase cases[] = {
      {u"00;01;00;02", ntsc, 102, false, Time(1800, ntsc)},
      {u"00;00;59;29", ntsc, 102, false, Time(1799, ntsc)},
      {u"00;01;01;00", ntsc, 102, false, Time(1828, ntsc)},
      {u"00;10;00;00", ntsc, 102, false, Time(17982, ntsc)},
      {u"00;10;00;01", ntsc, 102, false, Time(17983, ntsc)},
      {u"01;00;00;00", ntsc, 102, false, Time(107892, ntsc)},
      {u"-00;01;00;02", ntsc, 102, false, Time(-1800, ntsc)},
      {u"00;01;00;04", ntscHd, 106, false, Time(3600, ntscHd)},
      {u"00;00;59;59", ntscHd, 106, false, Time(3599, ntscHd)},
      {u"00;11;00;04", ntscHd, 106, false, Time(35964 + 3600, ntscHd)},
      // Labels that counting skips read as the minute's first frame, or the one before it.
      {u"00;01;00;00", ntsc, 102, false, Time(1800, ntsc)},
      {u"00;01;00;01", ntsc, 102, false, Time(1799, ntsc)},
      {u"00;01;00;00", ntscHd, 106, false, Time(3600, ntscHd)},
      {u"00;01;00;03", ntscHd, 106, false, Time(3599, ntscHd)},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(TimecodeParse, DigitsOnlyFramePartWidensWithTheRate) {
  // hh mm ss and then 2, 3, 4 or 5 frame digits, by the rate at which the frames count: a
  // wider part only above 100, 1000 and 10000 frames a second.
  const ParseCase cases[] = {
      {u"010000", FrameRate(100.0), 200, false, Seconds(60.0)},
      {u"0100000", FrameRate(101.0), 200, false, Time(60LL * 101, FrameRate(101.0))},
      {u"0100000", FrameRate(1000.0), 201, false, Seconds(60.0)},
      {u"01000000", FrameRate(1001.0), 200, false, Time(60LL * 1001, FrameRate(1001.0))},
      {u"01000000", FrameRate(10000.0), 200, false, Seconds(60.0)},
      {u"010000000", FrameRate(10001.0), 200, false, Time(60LL * 10001, FrameRate(10001.0))},
      {u"0105", FrameRate(100.0), 200, false, Time(100 + 5, FrameRate(100.0))},
      {u"01005", FrameRate(101.0), 200, false, Time(101 + 5, FrameRate(101.0))},
      {u"010005", FrameRate(1001.0), 200, false, Time(1001 + 5, FrameRate(1001.0))},
      {u"0100005", FrameRate(10001.0), 200, false, Time(10001 + 5, FrameRate(10001.0))},
      {u"010000005", rates::kFrameRate_Audio48000, 200, false,
       Seconds(60.0) + Time(5, rates::kFrameRate_Audio48000)},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(TimecodeParse, FeetForms) {
  const FrameRate film = rates::kFrameRate_Film24;
  const ParseCase cases[] = {
      {u"6+04", film, 112, false, Time(100, film)},
      {u"604", film, 112, false, Time(100, film)},
      {u"6:4", film, 112, false, Time(100, film)},
      {u"6.4", film, 112, false, Time(100, film)},
      {u"-6+04", film, 112, false, Time(-100, film)},
      {u"+6+04", film, 112, false, Time(100, film)},
      {u"12", film, 112, false, Time(12, film)},
      {u"12+", film, 112, false, Time(192, film)},         // feet alone
      {u"1+2+", film, 112, false, Time(12LL * 16, film)},  // every digit before the end is feet
      {u"2+20", film, 111, false, Time(100, film)},
      {u"12345678", film, 111, false, Time(123456 * 40 + 78, film)},
      {u"-", film, 112, false, Zavo::kTime_Zero},
      {u"-", film, 112, true, Time(-1, film)},  // the frame is added before the sign
      {u"6+04", film, 112, true, Time(101, film)},
      {u"123456789", film, 112, false, kInvalid},
      {u"6++4", film, 112, false, kInvalid},
      {u"1+2+3", film, 112, false, kInvalid},
      {u"6x4", film, 112, false, kInvalid},
      {u"99999999999+0", film, 112, false, kInvalid},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(TimecodeParse, TextThatBreaksTheRulesIsInvalid) {
  const FrameRate video30 = rates::kFrameRate_Video30;
  const char16_t* texts[] = {
      u"1:2:3:4:5", u"12::30", u"12a",          u"-", u":", u"+", u"-:", u"1:2:3:4:", u" 1", u"1 ",
      u"--1",       u"1-2",    u"\u0661\u0662",  // Arabic-Indic digits
  };
  for (const char16_t* text : texts) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    EXPECT_EQ(Timecode::StringToTime(text, video30, 104, false), kInvalid);
  }
  EXPECT_EQ(Timecode::StringToTime(u"2:50", rates::kFrameRate_Film24, 109, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"250:", rates::kFrameRate_Film24, 109, false), kInvalid);
}

TEST(TimecodeParse, FramesCarryIntoSecondsAboveTheRate) {
  const FrameRate ntsc = rates::kFrameRate_VideoNTSC;
  const FrameRate video30 = rates::kFrameRate_Video30;
  const ParseCase cases[] = {
      // 30 frames exceed 29.97 and carry; at a whole 30 they do not.
      {u"00;00;00;30", ntsc, 102, false, Time(30, ntsc)},
      {u"00;00;00;59", ntsc, 102, false, Time(59, ntsc)},  // one carry of 30 leaves 29
      {u"00;00;00;60", ntsc, 102, false, Time(60, ntsc)},
      {u"00:00:00:30", video30, 104, false, Seconds(1.0)},
      {u"00:00:00:31", video30, 104, false, Seconds(1.0) + Time(1, video30)},
      {u"00:00:00:61", video30, 104, false, Seconds(2.0) + Time(1, video30)},
      {u"00:00:00:60", video30, 104, false, Seconds(2.0)},
      // Seconds into minutes, minutes into hours, hours within the day.
      {u"00:00:75:00", video30, 104, false, Seconds(75.0)},
      {u"00:99:00:00", video30, 104, false, Seconds(99 * 60.0)},
      {u"25:00:00:00", video30, 104, false, Seconds(3600.0)},
      {u"23:59:59:31", video30, 104, false, Time(1, video30)},
      {u"00:00:00:1001", video30, 201, false, Milliseconds(1001)},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(TimecodeParse, HugeFieldsCarryByDivisionOrAreInvalid) {
  const FrameRate video30 = rates::kFrameRate_Video30;
  // The largest frame field that fits 64 bits: its carry is a division, and the hours that
  // result wrap within the day like any others, so the time is the frames modulo a day of
  // frames (2592000 at 30 a second).
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:9223372036854775807", video30, 104, false),
            Time(9223372036854775807LL % 2592000, video30));
  // One more digit does not fit the field.
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:92233720368547758070", video30, 104, false),
            kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"92233720368547758070", video30, 104, false), kInvalid);
  // Hours, minutes and seconds are 32-bit fields.
  EXPECT_EQ(Timecode::StringToTime(u"2147483647:00:00:00", video30, 104, false),
            Seconds(7 * 3600.0));  // 2147483647 mod 24 = 7
  EXPECT_EQ(Timecode::StringToTime(u"2147483648:00:00:00", video30, 104, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"00:2147483648:00", video30, 104, false), kInvalid);
  // Digits-only text whose hours part needs more than 32 bits.
  EXPECT_EQ(Timecode::StringToTime(u"21474836480000000", video30, 104, false), kInvalid);
  // Leading zeros take no room.
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00000000000000000000000000001:00", video30, 104, false),
            Seconds(1.0));
  // A frame count whose time leaves the 64-bit tick range.
  EXPECT_EQ(Timecode::StringToTime(u"9223372036854775807", video30, 109, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u":9223372036854775807", video30, 104, false), kInvalid);
}

TEST(TimecodeParse, LongTextCostsLinearTime) {
  // A megabyte of digits in one field and a megabyte of zeros: each is read once.
  const std::u16string manyDigits(1 << 20, u'9');
  std::u16string manyZeros = u"00:00:01:";
  manyZeros.append(1 << 20, u'0');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Timecode::StringToTime(manyDigits, rates::kFrameRate_Video30, 104, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(manyZeros, rates::kFrameRate_Video30, 104, false), Seconds(1.0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(TimecodeParse, RatesWithoutWholeFramesNeitherLoopNorDivideByZero) {
  const FrameRate slow(0.25);  // four seconds a frame: half a frame a second is not reached
  // Frames do not carry where a second holds no whole frame; they count at the rate itself.
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:9999", slow, 200, false), Time(9999, slow));
  EXPECT_EQ(Timecode::StringToTime(u"00:00:08:01", slow, 200, false), Time(3, slow));
  // Half a frame a second rounds to one: each frame carries into a second, and the three
  // seconds then hold one whole frame of two seconds.
  const FrameRate half(0.5);
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:3", half, 200, false), Time(1, half));
  // No rate at all has no frames and so no time.
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:05", FrameRate(), 200, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:00", FrameRate(), 200, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"00:00:01:00", rates::kFrameRate_Video30, 104, true),
            Seconds(1.0) + Time(1, rates::kFrameRate_Video30));
  EXPECT_EQ(Timecode::StringToTime(u"00:00:01:00", FrameRate(), 104, true), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"12", FrameRate(), 109, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"6+04", FrameRate(), 112, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"00:00:01:00", FrameRate(), 999, false), kInvalid);
  // A rate of 0 ticks per frame, and a negative rate, do not hang the carry.
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:99999", FrameRate::Create(0), 200, false), kInvalid);
  EXPECT_EQ(Timecode::StringToTime(u"00:00:00:99", FrameRate(-25.0), 200, false),
            Time(99, FrameRate(-25.0)));
}

TEST(TimecodeParse, SetTimeFromText) {
  Timecode timecode(Time(), rates::kFrameRate_VideoPAL, Zavo::kTimecodeFormat_PAL);
  timecode.SetTime(u"01:02:03:04");
  EXPECT_EQ(timecode.GetTime(), Time(93079, rates::kFrameRate_VideoPAL));
  EXPECT_EQ(timecode.GetString(), u"01:02:03:04");
  timecode.SetTime(u"nonsense");
  EXPECT_EQ(timecode.GetTime(), kInvalid);

  Timecode::Style inclusive;
  inclusive.inclusiveEnd = 1;
  Timecode inclusiveEnd(Time(), rates::kFrameRate_Video30, Zavo::kTimecodeFormat_Video30,
                        inclusive);
  inclusiveEnd.SetTime(u"00:00:01:00");
  EXPECT_EQ(inclusiveEnd.GetString(), u"00:00:01:00");
  EXPECT_EQ(inclusiveEnd.GetTime(), Seconds(1.0) + Time(1, rates::kFrameRate_Video30));
  inclusiveEnd.SetTime(u"x");
  EXPECT_EQ(inclusiveEnd.GetTime(), kInvalid);
}

// Every frame of an hour at both drop-frame rates reads back from its own text.
TEST(TimecodeParse, DropFrameTextRoundTripsForEveryFrameOfAnHour) {
  struct Case {
    FrameRate rate;
    std::uint32_t format;
    long long framesPerHour;
  };
  const Case cases[] = {{rates::kFrameRate_VideoNTSC, 102, 107892},
                        {rates::kFrameRate_VideoNTSC_HD, 106, 215784}};
  for (const Case& c : cases) {
    Timecode timecode(Time(), c.rate, c.format);
    for (long long frame = 0; frame <= c.framesPerHour; ++frame) {
      timecode.SetTime(Time(frame, c.rate));
      const Time parsed = Timecode::StringToTime(timecode.GetString(), c.rate, c.format, false);
      if (parsed != Time(frame, c.rate)) {
        ADD_FAILURE() << "format " << c.format << " frame " << frame << " reads back as "
                      << parsed.ToFrame64(c.rate);
        break;
      }
    }
  }
}

// The formats that count whole nominal frames at 1000/1001 of that rate: their labels' day
// (24:00:00:00) is 86486.4 seconds long, longer than a day of real seconds. Every label of the
// day, signed or not, shows its own frame and reads back as it.
TEST(TimecodeParse, SlowLabelsRoundTripOverTheWholeDay) {
  struct Case {
    std::uint32_t format;
    FrameRate rate;
    long long perSecond;
  };
  const Case cases[] = {{103, rates::kFrameRate_VideoNTSC, 30},
                        {107, rates::kFrameRate_VideoNTSC_HD, 60},
                        {110, rates::kFrameRate_23976, 24}};
  std::mt19937_64 random(20261230);
  Timecode::Style signedStyle;
  signedStyle.showSign = 1;
  for (const Case& c : cases) {
    const long long framesPerDay = c.perSecond * 86400;
    // The day's ends, 23:59:00:00, and the first frame past a day of real seconds.
    std::vector<long long> frames = {0, 1, framesPerDay - 1, (23 * 3600 + 59 * 60) * c.perSecond,
                                     framesPerDay * 1000 / 1001 + 1};
    std::uniform_int_distribution<long long> anyFrame(0, framesPerDay - 1);
    for (int draw = 0; draw < 2000; ++draw) frames.push_back(anyFrame(random));

    for (const long long frame : frames) {
      const long long second = frame / c.perSecond;
      char label[96];
      std::snprintf(label, sizeof label, "%02lld:%02lld:%02lld:%02lld", second / 3600,
                    second / 60 % 60, second % 60, frame % c.perSecond);
      const std::u16string text(label, label + std::char_traits<char>::length(label));
      const std::u16string negativeText = u"-" + text;
      const Time time(frame, c.rate);
      const bool shown = Timecode(time, c.rate, c.format).GetString() == text;
      const Time parsed = Timecode::StringToTime(text, c.rate, c.format, false);
      // Zero takes no sign.
      const bool negativeShown =
          frame == 0 || Timecode(-time, c.rate, c.format, signedStyle).GetString() == negativeText;
      const Time negativeParsed = Timecode::StringToTime(negativeText, c.rate, c.format, false);
      if (!shown || !negativeShown || parsed != time || negativeParsed != -time) {
        // One label of a format is enough to show a fault.
        ADD_FAILURE() << "format " << c.format << " label " << label << ": shown " << shown
                      << ", signed shown " << negativeShown << ", reads back as frame "
                      << parsed.ToFrame64(c.rate) << " and " << negativeParsed.ToFrame64(c.rate);
        break;
      }
    }
  }
}

}  // namespace
