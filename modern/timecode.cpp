// The strict timecode parser of the modern interface: the text is read as the display's own
// counting backwards (fields to the frame they label, at the rate the format counts by), and
// the time is taken only when the display of that time gives the text back. The legacy parser
// cannot serve as the first half: it carries frames at the caller's rate rather than the
// format's, counts the caller's-rate format at fractional frames a second where the display
// counts whole ones, and has no time for a sign before a zero label. Both halves run on the
// stack, without the Timecode object's allocation or a string of their own.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "time/checked_arithmetic.h"
#include "time/timecode_impl.h"
#include "zavo/modern/time.h"

namespace zavo {

namespace {

using Zavo::timecalc::AddChecked;
using Zavo::timecalc::MultiplyChecked;
using Zavo::timecalc::NegateChecked;

// A label read loosely: its sign and its numbers. Which separators stand between the numbers,
// and how many digits each has, is left to the comparison with the display.
struct LooseLabel {
  char16_t sign = 0;  // '+', '-' or none
  long long numbers[4] = {};
  int count = 0;
};

bool ReadLoosely(std::u16string_view text, LooseLabel& label) {
  std::size_t position = 0;
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) label.sign = text[position++];
  bool inNumber = false;
  for (; position < text.size(); ++position) {
    const char16_t unit = text[position];
    if (unit < u'0' || unit > u'9') {
      // A separator: only ever one, between two numbers.
      if (!inNumber) return false;
      inNumber = false;
      continue;
    }
    if (!inNumber) {
      if (label.count == 4) return false;
      ++label.count;
      inNumber = true;
    }
    long long& number = label.numbers[label.count - 1];
    const int digit = unit - u'0';
    if (number > (std::numeric_limits<long long>::max() - digit) / 10) return false;
    number = number * 10 + digit;
  }
  return inNumber;
}

// The frame that hours, minutes, seconds and frames label: whole seconds of `perSecond`
// frames, less the labels that drop-frame counting skips at the start of every minute not
// divisible by ten.
std::optional<long long> LabelledFrame(long long hours, long long minutes, long long seconds,
                                       long long frames, long long perSecond,
                                       long long droppedPerMinute) {
  // The display writes hours within a day, and no more minutes or seconds than make one.
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  const long long totalMinutes = hours * 60 + minutes;
  long long frame;
  if (!MultiplyChecked(totalMinutes * 60 + seconds, perSecond, frame) ||
      !AddChecked(frame, frames, frame))
    return std::nullopt;
  return frame - droppedPerMinute * (totalMinutes - totalMinutes / 10);
}

// What a label shows: a count of frames at the rate its format counts by, the side of zero
// it lies on, and whether the text marks that side (with a sign, or as below).
struct ShownCount {
  long long frames = 0;
  bool negative = false;
  bool sideMarked = false;
};

std::optional<ShownCount> CountOfFields(const LooseLabel& label, std::uint32_t format,
                                        const Zavo::FrameRate& conversionRate) {
  const long long* numbers = label.numbers;
  ShownCount shown;
  shown.negative = label.sign == u'-';
  shown.sideMarked = label.sign != 0;
  if (format == Zavo::kTimecodeFormat_Frames) {
    if (label.count != 1) return std::nullopt;
    shown.frames = numbers[0];
    return shown;
  }
  if (Zavo::IsFeetFormat(format)) {
    if (label.count != 2 ||
        !MultiplyChecked(numbers[0], Zavo::FramesPerFoot(format), shown.frames) ||
        !AddChecked(shown.frames, numbers[1], shown.frames))
      return std::nullopt;
    return shown;
  }
  // hh mm ss ff, or mm ss ff where the style hides the hours.
  if (label.count < 3) return std::nullopt;
  const bool withHours = label.count == 4;
  const long long hours = withHours ? numbers[0] : 0;
  const long long minutes = numbers[withHours ? 1 : 0];
  const long long seconds = numbers[withHours ? 2 : 1];
  const long long frames = numbers[withHours ? 3 : 2];
  std::optional<long long> frame;
  if (const Zavo::DropFrameCounting* counting = Zavo::DropFrameCountingOf(format)) {
    frame = LabelledFrame(hours, minutes, seconds, frames, counting->framesPerSecond,
                          counting->droppedPerMinute);
  } else if (const long long perSecond = Zavo::PerSecondCount(format, conversionRate);
             perSecond >= 1) {
    frame = LabelledFrame(hours, minutes, seconds, frames, perSecond, 0);
  } else {
    // Without a whole frame a second the display keeps the whole count in the frames, and
    // the hours are 00, or 23 for a negative time shown without its sign. (With whole frames
    // a second, such a text is also that of a positive time, which it then reads as.)
    frame = frames;
    if (hours == 23 && label.sign == 0) shown.negative = shown.sideMarked = true;
  }
  if (!frame) return std::nullopt;
  shown.frames = *frame;
  return shown;
}

// The time the display stores for the label: its frames at the format's rate, on its side of
// zero. A marked side with a zero count is what the display writes for a time within a frame
// of zero; it reads as the time nearest zero that shows it, one tick that side.
std::optional<long long> ShownTicks(const LooseLabel& label, std::uint32_t format,
                                    const Zavo::FrameRate& callerRate) {
  const Zavo::FrameRate conversionRate = Zavo::ConversionRate(format, callerRate);
  const std::optional<ShownCount> shown = CountOfFields(label, format, conversionRate);
  long long ticks;
  if (!shown || !MultiplyChecked(shown->frames, conversionRate.GetTicksPerFrame(), ticks))
    return std::nullopt;
  if (ticks == 0 && shown->sideMarked) ticks = 1;
  if (shown->negative && !NegateChecked(ticks, ticks)) return std::nullopt;
  return ticks;
}

// The legacy style that the display takes for the modern one.
Zavo::Timecode::Style LegacyStyle(const timecode_style& style) {
  Zavo::Timecode::Style legacy;
  legacy.hoursDisplay = style.show_hours ? 1 : 0;
  legacy.noLeadingZeros = style.leading_zeros ? 0 : 1;
  legacy.showSign = style.show_sign ? 1 : 0;
  legacy.inclusiveEnd = style.inclusive_end ? 1 : 0;
  return legacy;
}

// The display's drop-frame text with every semicolon but the last (the one before the frames)
// written as a colon.
void MarkFramesSeparatorOnly(std::u16string& text) {
  const std::size_t last = text.rfind(u';');
  if (last == std::u16string::npos) return;
  for (std::size_t unit = 0; unit < last; ++unit) {
    if (text[unit] == u';') text[unit] = u':';
  }
}

// Whether `text` is the display's text except for semicolons that the frames-separator form
// writes as colons: the same units, a colon in `text` standing where the display wrote a
// semicolon before its last one.
bool IsFramesSeparatorForm(std::u16string_view text, std::u16string_view shown) {
  const auto last = shown.rfind(u';');
  if (last == std::u16string_view::npos || text.size() != shown.size()) return false;
  for (std::size_t unit = 0; unit < shown.size(); ++unit) {
    const bool marked = shown[unit] == u';' && unit < last;
    if (text[unit] != (marked ? u':' : shown[unit])) return false;
  }
  return true;
}

// The strict parse: the time whose display is `text`, or with `framesSeparatorForm` the time
// whose drop-frame display is `text` with its marks on the frames separator only.
std::optional<Zavo::Time> ParseStrictly(std::u16string_view text, std::uint32_t format,
                                        const Zavo::FrameRate& rate,
                                        const Zavo::Timecode::Style& style,
                                        bool framesSeparatorForm) {
  LooseLabel label;
  if (!ReadLoosely(text, label)) return std::nullopt;
  const std::optional<long long> storedTicks = ShownTicks(label, format, rate);
  if (!storedTicks) return std::nullopt;
  // With inclusiveEnd the display shows the frame before the time it is given, in the same
  // wrapping arithmetic of times.
  Zavo::Time time = Zavo::Time::TicksToTime(*storedTicks);
  if (style.inclusiveEnd) time += Zavo::Time(1, rate);

  const Zavo::Timecode::PrivateImpl shown(time, rate, format, style);
  const Zavo::TimecodeText shownText = Zavo::ShowTimecode(shown);
  const std::u16string_view shownView(shownText.data(), shownText.size());
  if (shownView == text) return time;
  if (framesSeparatorForm && IsFramesSeparatorForm(text, shownView)) return time;
  return std::nullopt;
}

}  // namespace

std::u16string format_timecode(const media_time& time, timecode_format format,
                               const frame_rate& rate, const timecode_style& style) {
  const auto code = static_cast<std::uint32_t>(format);
  const Zavo::Timecode::PrivateImpl shown(time.legacy(), rate.legacy(), code, LegacyStyle(style));
  std::u16string text = Zavo::ShowTimecode(shown).ToString();
  if (style.drop_frame == drop_frame_marks::frames_separator) MarkFramesSeparatorOnly(text);
  return text;
}

std::optional<media_time> parse_timecode(std::u16string_view text, timecode_format format,
                                         const frame_rate& rate, const timecode_style& style) {
  // Only the drop-frame formats write semicolons, so the form is looked for at them alone.
  constexpr bool kFramesSeparatorForm = true;
  const std::optional<Zavo::Time> time =
      ParseStrictly(text, static_cast<std::uint32_t>(format), rate.legacy(), LegacyStyle(style),
                    kFramesSeparatorForm);
  if (!time) return std::nullopt;
  return media_time(*time);
}

std::optional<Zavo::Time> parse_timecode(std::u16string_view text, std::uint32_t format,
                                         const Zavo::FrameRate& rate,
                                         const Zavo::Timecode::Style& style) {
  return ParseStrictly(text, format, rate, style, false);
}

}  // namespace zavo
