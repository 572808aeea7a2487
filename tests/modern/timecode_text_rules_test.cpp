// What a timecode's text shows at the edges a user meets: negative times, times past a day,
// frame counts too large for a time, and the strict parser's check of a text against the
// display of the time it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "zavo/modern.h"
#include "zavo/time.h"

namespace {

using zavo::format_timecode;
using zavo::media_time;
using zavo::timecode_format;
namespace rates = zavo::frame_rates;

TEST(TimecodeTextRules, NegativeTimesAndTheDayWrap) {
  zavo::timecode_style signed_;
  signed_.show_sign = true;
  const zavo::timecode_style plain;
  const media_time hour = media_time::from_seconds(3600.0);
  const media_time day = media_time::from_seconds(24 * 3600.0);
  const media_time frame = media_time::from_frames(1, rates::ntsc);
  const struct {
    media_time time;
    timecode_format format;
    zavo::frame_rate rate;
    zavo::timecode_style style;
    const char16_t* text;
  } cases[] = {
      // The hh:mm:ss formats keep the hours within a day, with or without a sign.
      {day + hour, timecode_format::pal, rates::pal, plain, u"01:00:00:00"},
      {day + hour, timecode_format::milliseconds, rates::pal, plain, u"01:00:00.000"},
      {day + hour, timecode_format::any_rate, rates::video_15, plain, u"01:00:00:00"},
      {media_time::from_frames(std::int64_t{25} * 107892, rates::ntsc),
       timecode_format::ntsc_drop_frame, rates::ntsc, plain, u"01;00;00;00"},
      {-(day + hour), timecode_format::pal, rates::pal, signed_, u"-01:00:00:00"},
      // Without a sign the hours of a negative time count back from 23; the other fields are
      // those of its distance from zero.
      {-(day + hour), timecode_format::pal, rates::pal, plain, u"22:00:00:00"},
      {-hour, timecode_format::pal, rates::pal, plain, u"22:00:00:00"},
      {-frame, timecode_format::ntsc_drop_frame, rates::ntsc, plain, u"23;00;00;01"},
      {-frame, timecode_format::ntsc_drop_frame, rates::ntsc, signed_, u"-00;00;00;01"},
      // Counts of frames and of feet do not wrap, and a negative count shows its "-" always.
      {day + hour, timecode_format::frames, rates::film_24, plain, u"2160000"},
      {day + hour, timecode_format::feet_16, rates::film_24, plain, u"135000+00"},
      {-(day + hour), timecode_format::frames, rates::film_24, plain, u"-2160000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(zavo::to_utf8(c.text));
    EXPECT_EQ(format_timecode(c.time, c.format, c.rate, c.style), c.text);
  }
}

TEST(TimecodeTextRules, FramesBeyondTheTickRangeWrapAndTheBoundTellsThem) {
  const long long ticksPerFrame = rates::ntsc.ticks_per_frame();
  const long long largest = std::numeric_limits<long long>::max() / ticksPerFrame;
  EXPECT_EQ(largest, 1088217814LL);  // a little over 420 days at 30000/1001
  EXPECT_EQ(media_time::from_frames(largest, rates::ntsc).frames(rates::ntsc), largest);
  EXPECT_EQ(media_time::from_frames(-largest, rates::ntsc).frames(rates::ntsc), -largest);
  // One frame more does not fit: the product wraps to a negative time.
  EXPECT_LT(media_time::from_frames(largest + 1, rates::ntsc).ticks(), 0);
  EXPECT_LT(Zavo::Time(largest + 1, rates::ntsc.legacy()).GetTicks(), 0);
}

TEST(TimecodeTextRules, StrictParsersTakeOnlyWhatTheDisplayWritesBack) {
  const struct {
    const char16_t* text;
    timecode_format format;
    zavo::frame_rate rate;
    const char16_t* shown;  // the display of the time the legacy parser reads
  } normalised[] = {
      {u"00:00:00:45", timecode_format::pal, rates::pal, u"00:00:01:20"},
      {u"25:00:00:00", timecode_format::pal, rates::pal, u"01:00:00:00"},
      {u"00;01;00;00", timecode_format::ntsc_drop_frame, rates::ntsc, u"00;01;00;02"},
  };
  for (const auto& c : normalised) {
    SCOPED_TRACE(zavo::to_utf8(c.text));
    const auto format = static_cast<std::uint32_t>(c.format);
    const Zavo::Time loose = Zavo::Timecode::StringToTime(c.text, c.rate.legacy(), format, false);
    ASSERT_NE(loose, Zavo::kTime_Invalid);
    EXPECT_EQ(format_timecode(media_time(loose), c.format, c.rate), c.shown);
    EXPECT_FALSE(zavo::parse_timecode(c.text, c.format, c.rate).has_value());
    const auto strict = zavo::parse_timecode(c.shown, c.format, c.rate);
    ASSERT_TRUE(strict.has_value());
    EXPECT_EQ(format_timecode(*strict, c.format, c.rate), c.shown);
  }
  EXPECT_EQ(zavo::parse_timecode(u"00:00:01:20", timecode_format::pal, rates::pal),
            media_time::from_frames(45, rates::pal));
  // A text that times on both sides of zero show reads as the nearest on its sign's side.
  EXPECT_EQ(zavo::parse_timecode(u"22:00:00:00", timecode_format::pal, rates::pal),
            media_time::from_seconds(22 * 3600.0));
}

}  // namespace
