// Media time for new code: times, frame rates and timecode formats with names, a time shown in
// one of the display formats, and a strict parser that takes exactly the texts that display
// writes.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zavo/export.h"
#include "zavo/time/frame_rate.h"
#include "zavo/time/time_value.h"
#include "zavo/time/timecode.h"

namespace zavo {

// The length of one frame (or one audio sample), a whole number of ticks. Made only by name:
// from its ticks a frame, from frames a second, or one of frame_rates' constants. The default
// is no rate (0 frames a second).
class frame_rate {
public:
  // No rate.
  constexpr frame_rate() noexcept = default;
  // The rate the legacy value holds.
  constexpr explicit frame_rate(const Zavo::FrameRate& legacy) noexcept : rate_(legacy) {}

  // A rate of exactly `ticks` ticks a frame.
  [[nodiscard]] static constexpr frame_rate from_ticks_per_frame(long long ticks) noexcept {
    return frame_rate(Zavo::FrameRate::Create(ticks));
  }
  // trunc(ticks_per_second / framesPerSecond) ticks a frame; 0 is no rate. 29.97 is not the
  // NTSC rate of 30000/1001 frames a second (frame_rates::ntsc), 29.97 being slightly slower.
  [[nodiscard]] static constexpr frame_rate per_second(double framesPerSecond) noexcept {
    return frame_rate(Zavo::FrameRate(framesPerSecond));
  }

  // The frame's length in ticks.
  [[nodiscard]] constexpr long long ticks_per_frame() const noexcept {
    return rate_.GetTicksPerFrame();
  }
  // Frames a second; 0.0 for no rate.
  [[nodiscard]] constexpr double frames_per_second() const noexcept { return rate_.GetValue(); }
  // The same rate as a legacy value.
  [[nodiscard]] constexpr const Zavo::FrameRate& legacy() const noexcept { return rate_; }

  // The same frame length.
  friend constexpr bool operator==(const frame_rate& a, const frame_rate& b) noexcept {
    return a.rate_ == b.rate_;
  }
  // Rates order by frames a second: the slower (longer frame) is the smaller, and no rate is
  // below every real rate.
  friend constexpr std::strong_ordering operator<=>(const frame_rate& a,
                                                    const frame_rate& b) noexcept {
    return b.ticks_per_frame() <=> a.ticks_per_frame();
  }

private:
  Zavo::FrameRate rate_;
};

// The broadcast, film and audio rates, each a whole number of ticks a frame.
namespace frame_rates {
inline constexpr frame_rate none{};                                              // no rate
inline constexpr frame_rate video_15{Zavo::FrameRates::kFrameRate_Video15};      // 15
inline constexpr frame_rate film_23976{Zavo::FrameRates::kFrameRate_23976};      // 24000/1001
inline constexpr frame_rate film_24{Zavo::FrameRates::kFrameRate_Film24};        // 24
inline constexpr frame_rate pal{Zavo::FrameRates::kFrameRate_VideoPAL};          // 25
inline constexpr frame_rate ntsc{Zavo::FrameRates::kFrameRate_VideoNTSC};        // 30000/1001
inline constexpr frame_rate video_30{Zavo::FrameRates::kFrameRate_Video30};      // 30
inline constexpr frame_rate pal_hd{Zavo::FrameRates::kFrameRate_VideoPAL_HD};    // 50
inline constexpr frame_rate ntsc_hd{Zavo::FrameRates::kFrameRate_VideoNTSC_HD};  // 60000/1001
inline constexpr frame_rate video_60{Zavo::FrameRates::kFrameRate_Video60};      // 60
inline constexpr frame_rate video_100{Zavo::FrameRates::kFrameRate_Video100};    // 100
inline constexpr frame_rate audio_22050{
    Zavo::FrameRates::kFrameRate_Audio22050};  // 22050 samples a second
inline constexpr frame_rate audio_32000{
    Zavo::FrameRates::kFrameRate_Audio32000};  // 32000 samples a second
inline constexpr frame_rate audio_44100{
    Zavo::FrameRates::kFrameRate_Audio44100};  // 44100 samples a second
inline constexpr frame_rate audio_48000{
    Zavo::FrameRates::kFrameRate_Audio48000};  // 48000 samples a second
inline constexpr frame_rate audio_88200{
    Zavo::FrameRates::kFrameRate_Audio88200};  // 88200 samples a second
inline constexpr frame_rate audio_96000{
    Zavo::FrameRates::kFrameRate_Audio96000};  // 96000 samples a second
inline constexpr frame_rate audio_192000{
    Zavo::FrameRates::kFrameRate_Audio192000};  // 192000 samples a second
}  // namespace frame_rates

// Ticks in one second.
inline constexpr long long ticks_per_second = Zavo::kTicksPerSecond;

// A signed count of ticks. Made only by name, so that no number is read in the wrong unit:
// media_time::from_ticks(1) is one tick, from_seconds(1.0) one second, from_frames(1, rate)
// one frame; there is no constructor from a bare number. The default is zero. Arithmetic is
// the legacy Time's: integer arithmetic on the ticks that wraps on overflow, and conversions
// from seconds truncate toward zero.
class media_time {
public:
  // Zero.
  constexpr media_time() noexcept = default;
  // The time the legacy value holds.
  constexpr explicit media_time(const Zavo::Time& legacy) noexcept : time_(legacy) {}
  // A bare number has no unit: write from_ticks, from_seconds or from_frames.
  media_time(std::integral auto) = delete;
  // A bare number has no unit: write from_seconds or from_ticks.
  media_time(std::floating_point auto) = delete;

  // Exactly `ticks` ticks.
  [[nodiscard]] static constexpr media_time from_ticks(long long ticks) noexcept {
    return media_time(Zavo::Time::TicksToTime(ticks));
  }
  // trunc(ticks_per_second × seconds); seconds with no 64-bit tick count (beyond about 36
  // million seconds, infinities, not-a-number) give media_time::invalid().
  [[nodiscard]] static constexpr media_time from_seconds(double seconds) noexcept {
    return media_time(Zavo::Time(seconds));
  }
  // `frames` frames at `rate`: the product of the frames and the ticks a frame, which wraps
  // when it does not fit in 64 bits (more than about 1.09 × 10^9 frames at 30000/1001; check
  // that frames stays below INT64_MAX / rate.ticks_per_frame() where it may not).
  [[nodiscard]] static constexpr media_time from_frames(long long frames,
                                                        const frame_rate& rate) noexcept {
    return media_time(Zavo::Time(frames, rate.legacy()));
  }
  // The marker of a time that could not be obtained (-400000 seconds).
  [[nodiscard]] static constexpr media_time invalid() noexcept {
    return media_time(Zavo::kTime_Invalid);
  }

  // The tick count.
  [[nodiscard]] constexpr long long ticks() const noexcept { return time_.GetTicks(); }
  // The time in seconds.
  [[nodiscard]] constexpr double seconds() const noexcept {
    return static_cast<double>(time_.GetTicks()) / static_cast<double>(ticks_per_second);
  }
  // The frame the time falls in at `rate`, truncated toward zero (one tick before zero is
  // frame 0); 0 for no rate.
  [[nodiscard]] constexpr long long frames(const frame_rate& rate) const noexcept {
    return time_.ToFrame64(rate.legacy());
  }
  // The same time as a legacy value.
  [[nodiscard]] constexpr const Zavo::Time& legacy() const noexcept { return time_; }

  // Adds, wrapping on overflow.
  constexpr media_time& operator+=(const media_time& other) noexcept {
    time_ += other.time_;
    return *this;
  }
  // Subtracts, wrapping on overflow.
  constexpr media_time& operator-=(const media_time& other) noexcept {
    time_ -= other.time_;
    return *this;
  }
  // The sum, wrapping on overflow.
  friend constexpr media_time operator+(media_time a, const media_time& b) noexcept {
    return a += b;
  }
  // The difference, wrapping on overflow.
  friend constexpr media_time operator-(media_time a, const media_time& b) noexcept {
    return a -= b;
  }
  // The negated time, wrapping on overflow.
  constexpr media_time operator-() const noexcept { return media_time(-time_); }

  // The tick counts compared.
  friend constexpr bool operator==(const media_time& a, const media_time& b) noexcept {
    return a.ticks() == b.ticks();
  }
  // The tick counts ordered.
  friend constexpr std::strong_ordering operator<=>(const media_time& a,
                                                    const media_time& b) noexcept {
    return a.ticks() <=> b.ticks();
  }

private:
  Zavo::Time time_;
};

// The display formats. The hh:mm:ss:ff formats count at their own rate whatever rate a call
// is given; frames, feet_40, feet_16 and any_rate count at the rate given.
enum class timecode_format : std::uint32_t {
  film_24 = Zavo::kTimecodeFormat_Film24,                        // 24 frames a second
  pal = Zavo::kTimecodeFormat_PAL,                               // 25
  ntsc_drop_frame = Zavo::kTimecodeFormat_NTSC_DropFrame,        // 30000/1001, hh;mm;ss;ff
  ntsc_non_drop = Zavo::kTimecodeFormat_NTSC_NonDrop,            // 30000/1001, 30 labels a second
  video_30 = Zavo::kTimecodeFormat_Video30,                      // 30
  pal_hd = Zavo::kTimecodeFormat_PAL_HD,                         // 50
  ntsc_hd_drop_frame = Zavo::kTimecodeFormat_NTSC_HD_DropFrame,  // 60000/1001, hh;mm;ss;ff
  ntsc_hd_non_drop = Zavo::kTimecodeFormat_NTSC_HD_NonDrop,      // 60000/1001, 60 labels a second
  video_60 = Zavo::kTimecodeFormat_Video60,                      // 60
  frames = Zavo::kTimecodeFormat_Frames,                         // a frame count
  film_23976 = Zavo::kTimecodeFormat_23976,                      // 24000/1001, 24 labels a second
  feet_40 = Zavo::kTimecodeFormat_Feet40,                        // feet+ff, 40 frames a foot
  feet_16 = Zavo::kTimecodeFormat_Feet16,                        // feet+ff, 16 frames a foot
  any_rate = Zavo::kTimecodeFormat_AnyRate,                      // hh:mm:ss:ff
  milliseconds = Zavo::kTimecodeFormat_Milliseconds,             // hh:mm:ss.fff
};

// Which separators of a drop-frame timecode are semicolons.
enum class drop_frame_marks {
  every_separator,   // 01;00;00;00
  frames_separator,  // 01:00:00;00, the form in which only the frames separator marks it
};

// How a timecode is shown.
struct timecode_style {
  // The hours and their separator are shown.
  bool show_hours = true;
  // Hours, minutes, seconds and frames have their leading zeros.
  bool leading_zeros = true;
  // "+" before a positive time, "-" before a negative one.
  bool show_sign = false;
  // The text shows the frame before the time (the time is the end of what it labels).
  bool inclusive_end = false;
  // The separators of the two drop-frame formats; the other formats have none of them.
  drop_frame_marks drop_frame = drop_frame_marks::every_separator;
};

// The time as text at the format and rate, in the style. Hours come round at 24, and without
// a sign a negative time shows as the day's text of the positive time a day later (23:00:00:01
// for one frame before zero).
[[nodiscard]] ZAVO_API std::u16string format_timecode(const media_time& time,
                                                      timecode_format format,
                                                      const frame_rate& rate,
                                                      const timecode_style& style = {});

// The time that the text shows, or nothing when the text is not exactly a text that
// format_timecode writes for some time at that format, rate and style. At the drop-frame
// formats both separator forms are taken (01;00;00;00 and 01:00:00;00), whichever the style
// writes, and no other mixture of them. The rules of the overload below apply.
[[nodiscard]] ZAVO_API std::optional<media_time> parse_timecode(std::u16string_view text,
                                                                timecode_format format,
                                                                const frame_rate& rate,
                                                                const timecode_style& style = {});

// The legacy spelling: the time as text at the format (a Zavo::kTimecodeFormat_ code) and
// rate, in the style given.
[[nodiscard]] inline std::u16string format_timecode(const Zavo::Time& time, std::uint32_t format,
                                                    const Zavo::FrameRate& rate,
                                                    const Zavo::Timecode::Style& style = {}) {
  return Zavo::Timecode(time, rate, format, style).GetString();
}

// The time that the text shows, or nothing when the text is not exactly the text that
// format_timecode gives for some time at that format, rate and style. Every text that
// format_timecode writes is taken, and the time read writes that same text again. (The form
// with a semicolon before the frames only, 01:00:00;00, is taken by the timecode_format
// overload above.)
//
// So every field must be in range (00;00;00;45, 00;00;99;00 and 25;00;00;00 are refused), a
// drop-frame label that the counting skips is refused (00;01;00;01 at 29.97), and so is text
// that the legacy parser reads only by normalising it (missing or extra digits, spaces, a sign
// the style does not write). The fields count as the display counts them: at the format's own
// rate whatever the caller's rate, and at the caller's-rate format in whole frames a second
// (29 at 29.97, so 00:00:02:00 is frame 58). Hours come round at 24, and without a sign a
// negative time shows the text of a positive one, so a text reads as the time nearest zero
// that shows it on the side of its sign (no sign is the positive side): the start of its
// frame, or one tick from zero for the zero label with a sign ("+00:00:00:00", "-0+00"),
// which the display writes for a time within a frame of zero. With inclusiveEnd the time is
// one frame later, as the display shows the frame before it. The legacy parser
// (Timecode::StringToTime) stays as it is.
[[nodiscard]] ZAVO_API std::optional<Zavo::Time> parse_timecode(
    std::u16string_view text, std::uint32_t format, const Zavo::FrameRate& rate,
    const Zavo::Timecode::Style& style = {});

}  // namespace zavo
