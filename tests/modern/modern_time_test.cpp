// The modern timecode functions: the display of the legacy Timecode, and a parser that takes
// exactly the text that display makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "timecode_round_trip.h"
#include "zavo/modern.h"
#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;

// Each field takes two digits, so a value must lie in 0 to 99: 7 gives "07", and 100 would put a
// character past '9' in the tens place. Labels of any other width have to be written out as
// literals.
std::u16string Label(int hours, int minutes, int seconds, int frames, char16_t separator) {
  const auto two = [](int value) {
    return std::u16string{static_cast<char16_t>(u'0' + value / 10),
                          static_cast<char16_t>(u'0' + value % 10)};
  };
  return two(hours) + separator + two(minutes) + separator + two(seconds) + separator + two(frames);
}

struct RateCase {
  std::uint32_t format;
  FrameRate rate;
  long long framesPerDay;  // a bound on the labels of one day, for the random draw
};

TEST(ModernTimecode, EveryShownLabelParsesBackToItsOwnFrame) {
  // The drop-frame bound is the nominal day less the skipped labels: 30 * 86400 = 2592000, and 2
  // labels go in 1296 of the 1440 minutes, which leaves 2592000 - 2592 = 2589408. The HD rate
  // doubles both the frames and the skips, hence twice that number.
  const RateCase cases[] = {
      {Zavo::kTimecodeFormat_PAL, Zavo::FrameRates::kFrameRate_VideoPAL, 24LL * 3600 * 25},
      {Zavo::kTimecodeFormat_NTSC_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC, 2589408},
      {Zavo::kTimecodeFormat_NTSC_HD_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC_HD,
       2LL * 2589408},
      {Zavo::kTimecodeFormat_Film24, Zavo::FrameRates::kFrameRate_Film24, 24LL * 3600 * 24},
  };
  // The fixed seed makes a failing draw come up again on the next run. One generator serves the
  // four rates in turn, so adding or reordering a case changes the draws of those after it.
  std::mt19937_64 random(11);
  for (const RateCase& rate : cases) {
    // Both ends of this distribution are inclusive. Without the - 1 a draw could be the first
    // frame of the next day, whose hours show as 00, and its text would read back a day early.
    std::uniform_int_distribution<long long> frames(0, rate.framesPerDay - 1);
    for (int draw = 0; draw < 2000; ++draw) {
      const Time time(frames(random), rate.rate);
      const std::u16string text = zavo::format_timecode(time, rate.format, rate.rate);
      // The two calls take rate and format in opposite orders.
      EXPECT_EQ(text, Zavo::Timecode(time, rate.rate, rate.format).GetString());
      const auto parsed = zavo::parse_timecode(text, rate.format, rate.rate);
      // The assertion has to stop the test here, since the next line dereferences the optional.
      ASSERT_TRUE(parsed.has_value()) << rate.format << " " << zavo::to_utf8(text);
      EXPECT_EQ(parsed->GetTicks(), time.GetTicks()) << rate.format << " " << zavo::to_utf8(text);
    }
  }
}

struct DropFrameCase {
  std::uint32_t format;
  FrameRate rate;
  int framesPerSecond;   // the labels' frames, 30 or 60
  int skippedPerMinute;  // labels 00.. skipped at each minute not divisible by ten
};

const DropFrameCase kDropFrameRates[] = {
    {Zavo::kTimecodeFormat_NTSC_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC, 30, 2},
    {Zavo::kTimecodeFormat_NTSC_HD_DropFrame, Zavo::FrameRates::kFrameRate_VideoNTSC_HD, 60, 4},
};

TEST(ModernTimecode, FieldsOutOfRangeAreRefusedWhereTheLegacyParserNormalises) {
  for (const DropFrameCase& rate : kDropFrameRates) {
    // The fields are tried at their first value out of range and at one further out, with the
    // others valid. The literals at the end have a wrong number of digits, stray spaces or no
    // text, which Label cannot produce.
    const std::u16string refused[] = {
        Label(24, 0, 0, 0, u';'),
        Label(25, 0, 0, 0, u';'),
        Label(0, 60, 0, 0, u';'),
        Label(0, 99, 0, 0, u';'),
        Label(0, 0, 60, 0, u';'),
        Label(0, 0, 99, 0, u';'),
        Label(0, 0, 0, rate.framesPerSecond, u';'),
        Label(0, 0, 0, 99, u';'),
        Label(23, 59, 59, rate.framesPerSecond, u';'),
        u"0;00;00;00",
        u"00;00;00;000",
        u" 00;00;00;00",
        u"00;00;00;00 ",
        u"",
    };
    for (const std::u16string& text : refused) {
      EXPECT_FALSE(zavo::parse_timecode(text, rate.format, rate.rate).has_value())
          << rate.format << " " << zavo::to_utf8(text);
    }
    EXPECT_NE(Zavo::Timecode::StringToTime(Label(0, 0, 0, 45, u';'), rate.rate, rate.format, false),
              Zavo::kTime_Invalid)
        << "the legacy parser normalises an out-of-range frame field";
    // The last label of the day, 23;59;59;29 or 23;59;59;59, must still be taken. It is one frame
    // below the last Label in the refused list, so the two together pin the upper bound.
    EXPECT_TRUE(zavo::parse_timecode(Label(23, 59, 59, rate.framesPerSecond - 1, u';'), rate.format,
                                     rate.rate)
                    .has_value());
  }
}

TEST(ModernTimecode, SkippedDropFrameLabelsAreRefusedAndTheirNeighboursTaken) {
  for (const DropFrameCase& rate : kDropFrameRates) {
    for (int minute = 0; minute < 60; ++minute) {
      const bool skips = minute % 10 != 0;
      // The loop runs one past the skipped labels to reach the first that exists. At minute 1 of
      // the 30-frame rate, frames 00 and 01 are refused and 02 is taken; at 60, frames 00 to 03
      // are refused and 04 is taken. At minutes 0, 10, 20 and so on none is skipped.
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
  // Frame 90 at 25 a second is 3 seconds and 15 frames. The inclusive end shows the frame before
  // it, hence 14 in the text below, and the parser needs the same style to add that frame back.
  const Time time(90, Zavo::FrameRates::kFrameRate_VideoPAL);
  const std::u16string text = zavo::format_timecode(
      time, Zavo::kTimecodeFormat_PAL, Zavo::FrameRates::kFrameRate_VideoPAL, inclusive);
  EXPECT_EQ(text, u"00:00:03:14");
  const auto parsed = zavo::parse_timecode(text, Zavo::kTimecodeFormat_PAL,
                                           Zavo::FrameRates::kFrameRate_VideoPAL, inclusive);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->GetTicks(), time.GetTicks());
}

// The start of the day (past the first minute of both drop-frame counts), its end and the
// frame after it, and a stride through it that lands on a different frame of the second each
// time. The whole day is checked by the slow suite.
template <class Visit>
void ForSampledLabels(long long labelsPerDay, Visit visit) {
  constexpr long long kStart = 4000;
  constexpr long long kEnd = 64;
  for (long long frame = 0; frame < kStart; ++frame) visit(frame);
  // Division binds tighter than the bitwise or, so this is the quotient made odd: 2589408 / 1024 =
  // 2528, which becomes 2529. That gives about a thousand steps whatever the length of the day.
  const long long stride = labelsPerDay / 1024 | 1;
  // The condition tests the same expression that is visited, so the stride stops short of the last
  // 64 labels, which the final loop covers.
  for (long long step = 1; step * stride + step % 61 < labelsPerDay - kEnd; ++step)
    visit(step * stride + step % 61);
  // The bound is inclusive on purpose: frame labelsPerDay is visited too, and CheckLabel then
  // compares its text but not its exact time.
  for (long long frame = labelsPerDay - kEnd; frame <= labelsPerDay; ++frame) visit(frame);
}

TEST(ModernTimecode, ShownTextReadsBackToTheSameTextAtEveryFormatRateAndStyle) {
  namespace trip = timecode_round_trip;
  for (const std::uint32_t format : trip::kFormats) {
    for (const trip::NamedRate& rate : trip::kRates) {
      const long long labelsPerDay = trip::LabelsPerDay(format, rate.rate);
      for (const trip::NamedStyle& style : trip::kStyles) {
        // A fresh tally for each combination lets the single expectation below name the format,
        // rate and style that failed, with the first four failures, instead of one message per
        // label.
        trip::Tally tally(format, rate, style);
        ForSampledLabels(labelsPerDay,
                         [&](long long frame) { tally.CheckLabel(frame, labelsPerDay); });
        EXPECT_EQ(tally.failed(), 0) << tally.Report();
      }
    }
  }
}

// Rates far from the broadcast ones, where the caller's-rate formats count audio samples, one
// tick, or less than one whole frame a second (the whole count then stays in the frames), and
// a code that is no format; over times of any size and either sign.
TEST(ModernTimecode, ShownTextReadsBackAtOddRatesAndTimes) {
  namespace trip = timecode_round_trip;
  const trip::NamedRate rates[] = {
      {"48000", Zavo::FrameRates::kFrameRate_Audio48000},
      {"192000", Zavo::FrameRates::kFrameRate_Audio192000},
      {"one tick", FrameRate::Create(1)},
      {"0.5", FrameRate(0.5)},
      {"29.97 truncated", FrameRate(29.97)},
      {"no rate", Zavo::FrameRates::kFrameRate_Zero},
  };
  constexpr std::uint32_t kNotAFormat = 99;
  std::mt19937_64 random(26);
  std::uniform_int_distribution<long long> anyTicks;  // the whole 64-bit range
  // 100000 seconds is more than the 86400 of a day, so some draws pass the day wrap. The negative
  // times come from here, because a default-constructed distribution starts at zero.
  std::uniform_int_distribution<long long> dayTicks(-Time(100000.0).GetTicks(),
                                                    Time(100000.0).GetTicks());
  std::vector<std::uint32_t> codes(std::begin(trip::kFormats), std::end(trip::kFormats));
  codes.push_back(kNotAFormat);
  for (const trip::NamedRate& rate : rates) {
    for (const trip::NamedStyle& style : trip::kStyles) {
      for (const std::uint32_t code : codes) {
        trip::Tally tally(code, rate, style);
        // Even draws take a time near a day and odd ones a time of any size, 100 of each. The
        // times seldom fall on a frame boundary, so the text must survive the trip but the ticks
        // need not.
        for (int draw = 0; draw < 200; ++draw)
          tally.Check(Time::TicksToTime(draw % 2 ? anyTicks(random) : dayTicks(random)), false);
        EXPECT_EQ(tally.failed(), 0) << tally.Report();
      }
    }
  }
}

TEST(ModernTimecode, SignedZeroLabelsAndOneDayReadBackAsShown) {
  namespace trip = timecode_round_trip;
  const FrameRate pal = Zavo::FrameRates::kFrameRate_VideoPAL;
  const Time oneDay(86400.0);
  // Times within a frame of zero show the zero label with their sign; a day shows hours 00.
  const Time times[] = {Time::TicksToTime(1), Time::TicksToTime(-1),
                        Time::TicksToTime(pal.GetTicksPerFrame() / 2), oneDay, -oneDay};
  for (const std::uint32_t format : trip::kFormats) {
    for (const trip::NamedRate& rate : trip::kRates) {
      for (const trip::NamedStyle& style : trip::kStyles) {
        trip::Tally tally(format, rate, style);
        // Exactness is not asked for: one tick and half a frame share the zero label, so their
        // text cannot tell them apart.
        for (const Time& time : times) tally.Check(time, false);
        EXPECT_EQ(tally.failed(), 0) << tally.Report();
      }
    }
  }

  // Each text reads as the time nearest zero that shows it on its sign's side.
  Zavo::Timecode::Style sign;
  sign.showSign = 1;
  const long long second = Time(1.0).GetTicks();
  const long long palFrame = pal.GetTicksPerFrame();
  // A signed zero label stands for 1 or -1 tick, the smallest time on its side, and not for 0. The
  // last row is a day less one PAL frame, which shows as 23:59:59:24.
  const struct {
    const char16_t* text;
    std::uint32_t format;
    long long ticks;
  } named[] = {
      {u"+00;00;00;00", Zavo::kTimecodeFormat_NTSC_DropFrame, 1},
      {u"-00;00;00;00", Zavo::kTimecodeFormat_NTSC_DropFrame, -1},
      {u"+00;00;00;02", Zavo::kTimecodeFormat_NTSC_DropFrame,
       2 * Zavo::FrameRates::kFrameRate_VideoNTSC.GetTicksPerFrame()},
      {u"+00:00:00:00", Zavo::kTimecodeFormat_PAL, 1},
      {u"-00:00:00:00", Zavo::kTimecodeFormat_AnyRate, -1},
      {u"+00:00:00.000", Zavo::kTimecodeFormat_Milliseconds, 1},
      {u"+0", Zavo::kTimecodeFormat_Frames, 1},
      {u"+0+00", Zavo::kTimecodeFormat_Feet16, 1},
      {u"-0+00", Zavo::kTimecodeFormat_Feet40, -1},
      {u"-00:00:01:00", Zavo::kTimecodeFormat_PAL, -second},
      {u"+23:59:59:24", Zavo::kTimecodeFormat_PAL, 86400 * second - palFrame},
  };
  // The caller's rate is PAL even for the NTSC rows, which still expect NTSC ticks: a format with
  // a rate of its own ignores the one passed in.
  for (const auto& edge : named) {
    const auto time = zavo::parse_timecode(edge.text, edge.format, pal, sign);
    ASSERT_TRUE(time.has_value()) << zavo::to_utf8(edge.text);
    EXPECT_EQ(time->GetTicks(), edge.ticks) << zavo::to_utf8(edge.text);
    EXPECT_EQ(zavo::format_timecode(*time, edge.format, pal, sign), edge.text);
  }

  // A sign is read only where the style writes one, and only before the whole label.
  for (const char16_t* text : {u"+00:00:01:00", u"-00:00:01:00"}) {
    // No style is passed here, so the default applies, and it writes no sign.
    EXPECT_FALSE(zavo::parse_timecode(text, Zavo::kTimecodeFormat_PAL, pal).has_value())
        << zavo::to_utf8(text);
  }
  // These are parsed with the sign style on, so the first row is refused for lacking a sign. The
  // others double it, put it inside the label, or give it without a label that the display would
  // write.
  const struct {
    const char16_t* text;
    std::uint32_t format;
  } refused[] = {
      {u"00:00:01:00", Zavo::kTimecodeFormat_PAL},
      {u"+-00:00:01:00", Zavo::kTimecodeFormat_PAL},
      {u"--00:00:01:00", Zavo::kTimecodeFormat_PAL},
      {u"00:+00:01:00", Zavo::kTimecodeFormat_PAL},
      {u"+", Zavo::kTimecodeFormat_PAL},
      {u"-0", Zavo::kTimecodeFormat_Frames},
      {u"+-0+00", Zavo::kTimecodeFormat_Feet16},
      {u"+0+-00", Zavo::kTimecodeFormat_Feet16},
  };
  for (const auto& text : refused) {
    EXPECT_FALSE(zavo::parse_timecode(text.text, text.format, pal, sign).has_value())
        << zavo::to_utf8(text.text);
  }
}

}  // namespace
