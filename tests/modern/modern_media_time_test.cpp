// The named media time of the modern interface: times and rates made only by name, the display
// formats as an enumeration, and the drop-frame form with a semicolon before the frames only.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "zavo/modern.h"
#include "zavo/time.h"

namespace {

using zavo::media_time;
using zavo::timecode_format;
namespace rates = zavo::frame_rates;

// A number without a unit makes no time, and a rate is made only by name.
static_assert(!std::is_constructible_v<media_time, int>);
static_assert(!std::is_constructible_v<media_time, long long>);
static_assert(!std::is_constructible_v<media_time, double>);
// Tests implicit conversion only; `per_second` still makes a rate from a double when it is called
// by name.
static_assert(!std::is_convertible_v<double, zavo::frame_rate>);
// A legacy time converts when the conversion is spelled out, as `media_time(Zavo::Time(2.0))` does
// below, but not silently.
static_assert(!std::is_convertible_v<Zavo::Time, media_time>);

TEST(ModernMediaTime, EachFactorySaysItsUnit) {
  EXPECT_EQ(media_time::from_ticks(1).ticks(), 1);
  EXPECT_EQ(media_time::from_seconds(1.0).ticks(), zavo::ticks_per_second);
  // Half of the 254016000000 ticks in a second, with the sign kept.
  EXPECT_EQ(media_time::from_seconds(-0.5).ticks(), -127008000000LL);
  EXPECT_EQ(media_time::from_frames(48, rates::film_24), media_time::from_seconds(2.0));
  // 254016000000 * 1001 / 30000 is exactly 8475667200, so an NTSC frame is a whole number of ticks
  // and frame counts convert back without drift, as the next line checks with 1800.
  EXPECT_EQ(media_time::from_frames(1, rates::ntsc).ticks(), 8475667200LL);
  EXPECT_EQ(media_time::from_frames(1800, rates::ntsc).frames(rates::ntsc), 1800);
  // The frame count does not round down: one tick before zero is still frame 0, where a floor
  // would give -1.
  EXPECT_EQ(media_time::from_ticks(-1).frames(rates::film_24), 0);
  EXPECT_EQ(media_time::from_seconds(1.5).seconds(), 1.5);
  EXPECT_EQ(media_time::invalid().legacy(), Zavo::kTime_Invalid);
  EXPECT_EQ(media_time().ticks(), 0);

  const media_time second = media_time::from_seconds(1.0);
  EXPECT_EQ((second + second - media_time::from_ticks(1)).ticks(), 2 * zavo::ticks_per_second - 1);
  EXPECT_EQ((-second).ticks(), -zavo::ticks_per_second);
  EXPECT_LT(-second, second);
  EXPECT_EQ(media_time(Zavo::Time(2.0)), second + second);
}

TEST(ModernMediaTime, RatesHaveTheLegacyFrameLengthsAndOrderBySpeed) {
  EXPECT_EQ(rates::ntsc.legacy(), Zavo::FrameRates::kFrameRate_VideoNTSC);
  EXPECT_EQ(rates::audio_48000.ticks_per_frame(), 5292000);
  EXPECT_EQ(zavo::frame_rate::per_second(24.0), rates::film_24);
  // 29.97 is only near the NTSC rate of 30000/1001: it would need about 8475675676 ticks a frame
  // instead of 8475667200. Code that wants NTSC has to use the named rate.
  EXPECT_NE(zavo::frame_rate::per_second(29.97), rates::ntsc);
  EXPECT_EQ(zavo::frame_rate::from_ticks_per_frame(10584000000LL), rates::film_24);
  EXPECT_EQ(zavo::frame_rate(), rates::none);
  // The empty rate has no frame length to divide by and reports 0.0, which also places it below
  // `video_15` in the order.
  EXPECT_EQ(rates::none.frames_per_second(), 0.0);
  // The order follows frames per second, not ticks per frame. A 24-frame rate has the longer frame
  // (10584000000 ticks against 8467200000), so comparing the stored lengths directly would turn
  // the result round.
  EXPECT_LT(rates::film_24, rates::video_30);
  EXPECT_LT(rates::none, rates::video_15);
  EXPECT_GT(rates::ntsc_hd, rates::ntsc);
}

// Every named format is the legacy format of its code, and the style's fields are the legacy
// style's: the display is the legacy display.
TEST(ModernMediaTime, NamedFormatsAndStylesShowAsTheLegacyCodes) {
  // Pairs a named format with the legacy code that must produce the same text.
  struct Case {
    timecode_format format;
    std::uint32_t legacy;
  };
  const Case cases[] = {
      {timecode_format::film_24, Zavo::kTimecodeFormat_Film24},
      {timecode_format::pal, Zavo::kTimecodeFormat_PAL},
      {timecode_format::ntsc_drop_frame, Zavo::kTimecodeFormat_NTSC_DropFrame},
      {timecode_format::ntsc_non_drop, Zavo::kTimecodeFormat_NTSC_NonDrop},
      {timecode_format::video_30, Zavo::kTimecodeFormat_Video30},
      {timecode_format::pal_hd, Zavo::kTimecodeFormat_PAL_HD},
      {timecode_format::ntsc_hd_drop_frame, Zavo::kTimecodeFormat_NTSC_HD_DropFrame},
      {timecode_format::ntsc_hd_non_drop, Zavo::kTimecodeFormat_NTSC_HD_NonDrop},
      {timecode_format::video_60, Zavo::kTimecodeFormat_Video60},
      {timecode_format::frames, Zavo::kTimecodeFormat_Frames},
      {timecode_format::film_23976, Zavo::kTimecodeFormat_23976},
      {timecode_format::feet_40, Zavo::kTimecodeFormat_Feet40},
      {timecode_format::feet_16, Zavo::kTimecodeFormat_Feet16},
      {timecode_format::any_rate, Zavo::kTimecodeFormat_AnyRate},
      {timecode_format::milliseconds, Zavo::kTimecodeFormat_Milliseconds},
  };
  zavo::timecode_style modern;
  modern.show_hours = false;
  // The two styles word this field in opposite senses: `leading_zeros = false` matches
  // `noLeadingZeros = 1` below. All four fields are set alike on both sides, or the texts could
  // not be compared.
  modern.leading_zeros = false;
  modern.show_sign = true;
  modern.inclusive_end = true;
  Zavo::Timecode::Style legacy;
  legacy.hoursDisplay = 0;
  legacy.noLeadingZeros = 1;
  legacy.showSign = 1;
  legacy.inclusiveEnd = 1;
  // 123457 frames at 25 a second are 1 h 22 min 18 s and 7 frames. Being negative and longer than
  // an hour, the time gives both the sign and the hidden hours something to act on.
  const media_time time = media_time::from_frames(-123457, rates::pal);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.legacy);
    EXPECT_EQ(zavo::format_timecode(time, test.format, rates::pal),
              Zavo::Timecode(time.legacy(), rates::pal.legacy(), test.legacy).GetString());
    const std::u16string styled = zavo::format_timecode(time, test.format, rates::pal, modern);
    EXPECT_EQ(styled,
              Zavo::Timecode(time.legacy(), rates::pal.legacy(), test.legacy, legacy).GetString());
    // The round trip is judged by text and not by time: the style hides the hours, so the parsed
    // time need not be the one that was formatted. What must hold is that it is displayed as the
    // same text again.
    const auto parsed = zavo::parse_timecode(styled, test.format, rates::pal, modern);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << zavo::to_utf8(styled);
    EXPECT_EQ(zavo::format_timecode(*parsed, test.format, rates::pal, modern), styled);
  }
}

struct DropFrameCase {
  timecode_format format;
  zavo::frame_rate rate;
  long long framesPerHour;  // labels in one hour of drop-frame counting
};

// Thirty labels a second make 108000 an hour. Drop-frame counting skips two labels in each minute
// except every tenth, 54 minutes in the hour, which takes away 108 and leaves 107892. The HD rate
// runs twice as fast and skips four, so its count is double.
const DropFrameCase kDropFrameFormats[] = {
    {timecode_format::ntsc_drop_frame, rates::ntsc, 107892},
    {timecode_format::ntsc_hd_drop_frame, rates::ntsc_hd, 2LL * 107892},
};

// The default style with one change, so the tests that use it differ from plain formatting in the
// separators alone.
zavo::timecode_style FramesSeparatorOnly() {
  zavo::timecode_style style;
  style.drop_frame = zavo::drop_frame_marks::frames_separator;
  return style;
}

TEST(ModernMediaTime, TheFramesSeparatorFormIsWrittenOnChoiceAndReadEitherWay) {
  zavo::timecode_style hoursHidden = FramesSeparatorOnly();
  hoursHidden.show_hours = false;
  zavo::timecode_style signed_ = FramesSeparatorOnly();
  signed_.show_sign = true;
  for (const DropFrameCase& test : kDropFrameFormats) {
    SCOPED_TRACE(static_cast<std::uint32_t>(test.format));
    // Made from the frame count and not from 3600 seconds: 107892 NTSC frames last about 3599.996
    // seconds, and it is this frame that carries the label of one full hour.
    const media_time hour = media_time::from_frames(test.framesPerHour, test.rate);
    EXPECT_EQ(zavo::format_timecode(hour, test.format, test.rate), u"01;00;00;00");
    EXPECT_EQ(zavo::format_timecode(hour, test.format, test.rate, FramesSeparatorOnly()),
              u"01:00:00;00");
    // Hiding the hours drops them from the text; they are not carried over as 60 minutes.
    EXPECT_EQ(zavo::format_timecode(hour, test.format, test.rate, hoursHidden), u"00:00;00");
    EXPECT_EQ(zavo::format_timecode(-hour, test.format, test.rate, signed_), u"-01:00:00;00");

    // Both forms read, whichever form the style writes, and as the same time.
    for (const zavo::timecode_style& style : {zavo::timecode_style{}, FramesSeparatorOnly()}) {
      for (const std::u16string text : {u"01;00;00;00", u"01:00:00;00"}) {
        const auto parsed = zavo::parse_timecode(text, test.format, test.rate, style);
        ASSERT_TRUE(parsed.has_value()) << zavo::to_utf8(text);
        EXPECT_EQ(*parsed, hour) << zavo::to_utf8(text);
      }
    }
    // Comparing the optional with a time also covers a failed parse, since an empty optional
    // equals no time.
    EXPECT_EQ(zavo::parse_timecode(u"-01:00:00;00", test.format, test.rate, signed_), -hour);

    // Any other mixture, and the frames-separator form of a label the counting skips, are not
    // texts the display writes.
    for (const std::u16string text :
         {u"01;00:00;00", u"01:00;00;00", u"01:00:00:00", u"01;00;00:00", u"00:01:00;00"}) {
      // The last text is a skipped label: at NTSC the count goes from 00:00:59;29 straight to
      // 00:01:00;02, so no frame is ever shown as 00:01:00;00.
      EXPECT_FALSE(zavo::parse_timecode(text, test.format, test.rate, FramesSeparatorOnly()))
          << zavo::to_utf8(text);
    }
  }
  // The form belongs to drop-frame counting: elsewhere the semicolon is not written.
  EXPECT_FALSE(zavo::parse_timecode(u"01:00:00;00", timecode_format::ntsc_non_drop, rates::ntsc,
                                    FramesSeparatorOnly()));
  // PAL drops no labels, so the style's drop-frame choice has no effect and the colon stays before
  // the frames.
  EXPECT_EQ(zavo::format_timecode(media_time::from_seconds(3600.0), timecode_format::pal,
                                  rates::pal, FramesSeparatorOnly()),
            u"01:00:00:00");
}

// Each label of a minute's start round-trips in the frames-separator form, skipped labels
// included in neither direction.
TEST(ModernMediaTime, FramesSeparatorFormRoundTripsAcrossDroppedLabels) {
  for (const DropFrameCase& test : kDropFrameFormats) {
    const long long framesPerMinute = test.framesPerHour / 60;  // within a frame or two
    // At NTSC this runs from frame 1758 to 5393. Minute one begins at frame 1800 and minute two at
    // 3598, so the range crosses two places where labels are dropped; the 40 frames of lead-in
    // leave room for the rounded minute length.
    for (long long frame = framesPerMinute - 40; frame < 3 * framesPerMinute; ++frame) {
      const media_time time = media_time::from_frames(frame, test.rate);
      const std::u16string text =
          zavo::format_timecode(time, test.format, test.rate, FramesSeparatorOnly());
      // "00:01:00" is eight characters, so a first semicolon at index 8 shows that both separators
      // before it are colons.
      ASSERT_EQ(text.find(u';'), 8u) << zavo::to_utf8(text);
      EXPECT_EQ(zavo::parse_timecode(text, test.format, test.rate, FramesSeparatorOnly()), time)
          << zavo::to_utf8(text);
    }
  }
}

// The legacy-code overloads keep their display and their parser's texts.
TEST(ModernMediaTime, LegacyCodeOverloadsKeepEverySeparatorASemicolon) {
  const Zavo::FrameRate ntsc = Zavo::FrameRates::kFrameRate_VideoNTSC;
  // These overloads take no style, and they refuse the mixed form that the named-format parser
  // accepts under either style.
  EXPECT_FALSE(zavo::parse_timecode(u"01:00:00;00", Zavo::kTimecodeFormat_NTSC_DropFrame, ntsc));
  EXPECT_TRUE(zavo::parse_timecode(u"01;00;00;00", Zavo::kTimecodeFormat_NTSC_DropFrame, ntsc));
}

}  // namespace
