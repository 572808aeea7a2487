// The modern timecode functions: the display of the legacy Timecode, and a parser that takes
// exactly the text that display makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "zavo/modern.h"
#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;

std::u16string Label(int hours, int minutes, int seconds, int frames, char16_t separator) {
  const auto two = [](int value) {
    return std::u16string{static_cast<char16_t>(u'0' + value / 10),
                          static_cast<char16_t>(u'0' + value % 10)};
  };
  return two(hours) + separator + two(minutes) + separator + two(seconds) + separator +
         two(frames);
}

struct RateCase {
  std::uint32_t format;
  FrameRate rate;
  long long framesPerDay;  // a bound on the labels of one day, for the random draw
};

TEST(ModernTimecode, EveryShownLabelParsesBackToItsOwnFrame) {
  const RateCase cases[] = {
      {Zavo::kTimecodeFormat_PAL, Zavo::FrameRates::kFrameRate_VideoPAL, 24LL * 3600 * 25},
      {Zavo::kTimecodeFormat_NTSC_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC, 2589408},
      {Zavo::kTimecodeFormat_NTSC_HD_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC_HD, 2 * 2589408},
      {Zavo::kTimecodeFormat_Film24, Zavo::FrameRates::kFrameRate_Film24, 24LL * 3600 * 24},
  };
  std::mt19937_64 random(11);
  for (const RateCase& rate : cases) {
    std::uniform_int_distribution<long long> frames(0, rate.framesPerDay - 1);
    for (int draw = 0; draw < 2000; ++draw) {
      const Time time(frames(random), rate.rate);
      const std::u16string text = zavo::format_timecode(time, rate.format, rate.rate);
      EXPECT_EQ(text, Zavo::Timecode(time, rate.rate, rate.format).GetString());
      const auto parsed = zavo::parse_timecode(text, rate.format, rate.rate);
      ASSERT_TRUE(parsed.has_value()) << rate.format << " " << zavo::to_utf8(text);
      EXPECT_EQ(parsed->GetTicks(), time.GetTicks()) << rate.format << " " << zavo::to_utf8(text);
    }
  }
}

struct DropFrameCase {
  std::uint32_t format;
  FrameRate rate;
  int framesPerSecond;  // the labels' frames, 30 or 60
  int skippedPerMinute;  // labels 00.. skipped at each minute not divisible by ten
};

const DropFrameCase kDropFrameRates[] = {
    {Zavo::kTimecodeFormat_NTSC_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC, 30, 2},
    {Zavo::kTimecodeFormat_NTSC_HD_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC_HD, 60, 4},
};

TEST(ModernTimecode, FieldsOutOfRangeAreRefusedWhereTheLegacyParserNormalises) {
  for (const DropFrameCase& rate : kDropFrameRates) {
    const std::u16string refused[] = {
        Label(24, 0, 0, 0, u';'),  Label(25, 0, 0, 0, u';'),
        Label(0, 60, 0, 0, u';'),  Label(0, 99, 0, 0, u';'),
        Label(0, 0, 60, 0, u';'),  Label(0, 0, 99, 0, u';'),
        Label(0, 0, 0, rate.framesPerSecond, u';'),  Label(0, 0, 0, 99, u';'),
        Label(23, 59, 59, rate.framesPerSecond, u';'),
        u"0;00;00;00", u"00;00;00;000", u" 00;00;00;00", u"00;00;00;00 ", u"",
    };
    for (const std::u16string& text : refused) {
      EXPECT_FALSE(zavo::parse_timecode(text, rate.format, rate.rate).has_value())
          << rate.format << " " << zavo::to_utf8(text);
    }
    EXPECT_NE(Zavo::Timecode::StringToTime(Label(0, 0, 0, 45, u';'), rate.rate, rate.format,
                                           false),
              Zavo::kTime_Invalid)
        << "the legacy parser normalises an out-of-range frame field";
    EXPECT_TRUE(zavo::parse_timecode(Label(23, 59, 59, rate.framesPerSecond - 1, u';'),
                                     rate.format, rate.rate)
                    .has_value());
  }
}

TEST(ModernTimecode, SkippedDropFrameLabelsAreRefusedAndTheirNeighboursTaken) {
  for (const DropFrameCase& rate : kDropFrameRates) {
    for (int minute = 0; minute < 60; ++minute) {
      const bool skips = minute % 10 != 0;
      for (int frame = 0; frame <= rate.skippedPerMinute; ++frame) {
        const bool skipped = skips && frame < rate.skippedPerMinute;
        const std::u16string text = Label(1, minute, 0, frame, u';');
        EXPECT_EQ(zavo::parse_timecode(text, rate.format, rate.rate).has_value(), !skipped)
            << rate.format << " " << zavo::to_utf8(text);
      }
    }
  }
}

TEST(ModernTimecode, StylesParseAsTheyShow) {
  Zavo::Timecode::Style inclusive;
  inclusive.inclusiveEnd = 1;
  const Time time(90, Zavo::FrameRates::kFrameRate_VideoPAL);
  const std::u16string text =
      zavo::format_timecode(time, Zavo::kTimecodeFormat_PAL, Zavo::FrameRates::kFrameRate_VideoPAL, inclusive);
  EXPECT_EQ(text, u"00:00:03:14");
  const auto parsed =
      zavo::parse_timecode(text, Zavo::kTimecodeFormat_PAL, Zavo::FrameRates::kFrameRate_VideoPAL, inclusive);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->GetTicks(), time.GetTicks());
}

}  // namespace
