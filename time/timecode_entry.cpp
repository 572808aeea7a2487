// Timecode, the way in: text and fields back to a time, and the increments that move a
// timecode in its own counting.
//
// Text comes from users and files: any text gives a time or kTime_Invalid. Numbers are held in
// the integers their fields name, a field that does not fit its integer is invalid input, and
// a time that leaves the 64-bit tick range is invalid too. Carries are computed by division, so
// a huge field costs no more than a small one.
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/debug_output.h"
#include "time/checked_arithmetic.h"
#include "time/timecode_impl.h"
#include "time/trace_line.h"

namespace Zavo {

namespace {

using timecalc::AddChecked;
using timecalc::CarryOut;
using timecalc::MultiplyChecked;
using timecalc::NegateChecked;
using timecalc::SaturatingAdd;
using timecalc::SaturatingSubtract;
using timetext::TraceLine;

constexpr long long kTicksPerDay = kTicksPerSecond * 86400;
constexpr unsigned long long kLargestField32 = std::numeric_limits<std::int32_t>::max();
constexpr unsigned long long kLargestField64 = std::numeric_limits<long long>::max();

constexpr bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
constexpr bool IsSeparator(char16_t unit) { return unit == u':' || unit == u';' || unit == u'.'; }
constexpr bool IsFeetSeparator(char16_t unit) { return IsSeparator(unit) || unit == u'+'; }

// Adds one decimal digit; false once the value passes `limit`.
bool AppendDigit(unsigned long long& value, char16_t digit, unsigned long long limit) {
  const auto digitValue = static_cast<unsigned long long>(digit - u'0');
  if (value > (limit - digitValue) / 10) return false;
  value = value * 10 + digitValue;
  return true;
}

// `frames` frames at `rate`, or false when that is no 64-bit tick count. The no-rate value
// has no frames, so text counted in them has no time.
bool FramesToTicks(long long frames, const FrameRate& rate, long long& ticks) {
  if (rate == FrameRate()) return false;
  return MultiplyChecked(frames, rate.GetTicksPerFrame(), ticks);
}

bool AddOneFrame(long long& ticks, const FrameRate& rate) {
  long long frame;
  return FramesToTicks(1, rate, frame) && AddChecked(ticks, frame, ticks);
}

// The time a whole count of frames shows: the extra frame is added before the sign.
Time FrameCountToTime(long long count, bool negative, const FrameRate& countRate,
                      const FrameRate& callerRate, bool addOneFrame) {
  long long ticks;
  if (!FramesToTicks(count, countRate, ticks)) return kTime_Invalid;
  if (addOneFrame && !AddOneFrame(ticks, callerRate)) return kTime_Invalid;
  if (negative && !NegateChecked(ticks, ticks)) return kTime_Invalid;
  return Time::TicksToTime(ticks);
}

// The length of the day that a format's labels count: the time of 24:00:00:00. The formats
// that count whole nominal frames at 1000/1001 of that rate (29.97 and 59.94 non-drop, 23.976)
// show 24:00:00:00 at 86486.4 seconds, so each of their labels up to 23:59:59 and its last
// frame lies within their day. Every other format keeps a day of 86400 seconds.
long long TicksPerLabelDay(std::uint32_t format, const FrameRate& conversionRate) {
  const long long perSecond = FixedFramesPerSecond(format);
  if (perSecond == 0) return kTicksPerDay;
  return perSecond * 86400 * conversionRate.GetTicksPerFrame();
}

// Brings a time within one day either way; exactly one day stays.
long long KeepWithinOneDay(long long ticks, long long day) {
  if (ticks > day) {
    const long long days = (ticks - day - 1) / day + 1;
    return ticks - days * day;
  }
  if (ticks < -day) {
    const long long beyond = -(ticks + day);
    const long long days = (beyond - 1) / day + 1;
    return ticks + days * day;
  }
  return ticks;
}

// The frame number that drop-frame labels show; false when the frames do not fit.
bool DropFrameCount(const DropFrameCounting& counting, long long hours, long long minutes,
                    long long seconds, long long frames, long long& count) {
  const long long perSecond = counting.framesPerSecond;
  const long long dropped = counting.droppedPerMinute;
  long long base = (minutes / 10) * counting.framesPerTenMinutes + hours * counting.framesPerHour;
  long long framesInSecond = frames;
  if (minutes % 10 == 0) {
    base += seconds * perSecond;
  } else {
    base += (minutes % 10 - 1) * (counting.framesInFirstMinute - dropped) +
            counting.framesInFirstMinute;
    if (seconds == 0) {
      // The minute's first second starts at its first kept label.
      framesInSecond = frames <= 0 ? 0 : frames - dropped;
    } else {
      base += (seconds - 1) * perSecond + (perSecond - dropped);
    }
  }
  if (!AddChecked(base, framesInSecond, count)) return false;

  if (sys::TraceListening()) {
    TraceLine line;
    line << "HMSFToTime():"
         << " Hours: " << hours << " Minutes: " << minutes << " Seconds: " << seconds
         << " Frames: " << frames << " Total Frames: " << count;
    line.Send();
  }
  return true;
}

// The frame count of the other formats; false when it does not fit.
bool PlainFrameCount(std::uint32_t format, const FrameRate& conversionRate, long long seconds,
                     long long frames, long long& count) {
  if (const long long perSecond = FixedFramesPerSecond(format))
    return AddChecked(seconds * perSecond, frames, count);

  // Other rates count their seconds at the rate's exact frames a second, truncated.
  constexpr long long kNoCount = timecalc::kSmallest;
  const long long secondsCount =
      detail::TruncateToTicks(conversionRate.GetValue() * static_cast<double>(seconds), kNoCount);
  return secondsCount != kNoCount && AddChecked(secondsCount, frames, count);
}

}  // namespace

Time FieldsToTime(std::int32_t hours, std::int32_t minutes, std::int32_t seconds, long long frames,
                  bool negative, const FrameRate& callerRate, std::uint32_t format) {
  // 64-bit: the same value as 32-bit arithmetic for every field a timecode holds, and no
  // overflow for any others.
  const long long totalSeconds =
      (static_cast<long long>(hours) * 60 + minutes) * 60 + static_cast<long long>(seconds);

  FrameRate rate = ConversionRate(format, callerRate);
  long long count = 0;
  bool counted;
  if (format == kTimecodeFormat_Frames) {
    count = frames;
    counted = true;
  } else if (const DropFrameCounting* counting = DropFrameCountingOf(format)) {
    counted = DropFrameCount(*counting, hours, minutes, seconds, frames, count);
  } else {
    counted = PlainFrameCount(format, rate, totalSeconds, frames, count);
  }

  long long ticks = 0;
  const bool valid =
      counted && FramesToTicks(count, rate, ticks) && (!negative || NegateChecked(ticks, ticks));
  const Time time = valid ? Time::TicksToTime(ticks) : kTime_Invalid;

  if (sys::TraceListening()) {
    TraceLine line;
    line << "HMSFToTime(): Exit:"
         << " time: " << time;
    line.Send();
  }
  return valid ? Time::TicksToTime(KeepWithinOneDay(ticks, TicksPerLabelDay(format, rate)))
               : kTime_Invalid;
}

namespace {

// --- The general parser ---

// Steps over a leading '-' or '+' of a text that is not empty; true for '-'.
bool ReadSign(std::u16string_view text, std::size_t& position) {
  if (text[0] != u'-' && text[0] != u'+') return false;
  ++position;
  return text[0] == u'-';
}

struct ParsedUnits {
  unsigned long long hours = 0;
  unsigned long long minutes = 0;
  unsigned long long seconds = 0;
  unsigned long long frames = 0;
};

// Digits alone: hh mm ss and a frame part as wide as the rate's frames need.
ParsedUnits SplitDigitsOnly(unsigned long long value, const FrameRate& countRate) {
  unsigned long long framePart = 100;
  if (countRate > FrameRate(10000.0))
    framePart = 100000;
  else if (countRate > FrameRate(1000.0))
    framePart = 10000;
  else if (countRate > FrameRate(100.0))
    framePart = 1000;

  ParsedUnits units;
  units.frames = value % framePart;
  value /= framePart;
  units.seconds = value % 100;
  value /= 100;
  units.minutes = value % 100;
  units.hours = value / 100;
  return units;
}

// Carries whole seconds out of the frames: a frame value above the rate's frames a second
// moves into the seconds (a value equal to a whole rate stays). A rate below half a frame a
// second, or without a frame length, has no whole frame to carry by and carries nothing.
void CarryFrames(ParsedUnits& units, const FrameRate& countRate) {
  if (countRate.GetTicksPerFrame() < 1) return;
  const double perSecond = countRate.GetValue();
  const long long carryStep = std::llround(perSecond);
  if (carryStep < 1) return;
  // For a whole frame count f, f > perSecond (as doubles) exactly when f > floor(perSecond).
  const auto largestKept = static_cast<unsigned long long>(std::floor(perSecond));
  if (units.frames <= largestKept) return;
  const auto step = static_cast<unsigned long long>(carryStep);
  const unsigned long long carried = (units.frames - largestKept - 1) / step + 1;
  units.frames -= carried * step;
  units.seconds += carried;
}

void CarryUnits(ParsedUnits& units) {
  if (units.seconds > 59) {
    units.minutes += units.seconds / 60;
    units.seconds %= 60;
  }
  if (units.minutes > 59) {
    units.hours += units.minutes / 60;
    units.minutes %= 60;
  }
  if (units.hours > 23) units.hours %= 24;
}

Time ParseGeneral(std::u16string_view text, const FrameRate& rate, std::uint32_t format,
                  bool addOneFrame) {
  const std::size_t length = text.size();
  std::size_t position = 0;
  const bool negative = ReadSign(text, position);
  if (position == length) return kTime_Invalid;

  bool leadingSeparator = false;
  if (IsSeparator(text[position])) {
    leadingSeparator = true;
    ++position;
    if (position == length) return kTime_Invalid;
  }

  // Every field is read into the 64-bit range first; which of them must fit 32 bits is known
  // once they are counted.
  unsigned long long fields[4] = {0, 0, 0, 0};
  int fieldCount = 1;
  bool afterSeparator = false;
  for (; position < length; ++position) {
    const char16_t unit = text[position];
    if (IsSeparator(unit)) {
      if (afterSeparator || format == kTimecodeFormat_Frames || fieldCount == 4)
        return kTime_Invalid;
      ++fieldCount;
      afterSeparator = true;
    } else if (IsDigit(unit)) {
      afterSeparator = false;
      if (!AppendDigit(fields[fieldCount - 1], unit, kLargestField64)) return kTime_Invalid;
    } else {
      return kTime_Invalid;
    }
  }

  const FrameRate countRate = format == kTimecodeFormat_Milliseconds ? kMillisecondRate : rate;
  if (format == kTimecodeFormat_Frames || (leadingSeparator && fieldCount == 1)) {
    return FrameCountToTime(static_cast<long long>(fields[0]), negative, countRate, rate,
                            addOneFrame);
  }

  ParsedUnits units;
  if (fieldCount == 1) {
    units = SplitDigitsOnly(fields[0], countRate);
  } else {
    unsigned long long* fromRight[4] = {&units.frames, &units.seconds, &units.minutes,
                                        &units.hours};
    for (int field = 0; field < fieldCount; ++field)
      *fromRight[field] = fields[fieldCount - 1 - field];
  }
  if (units.hours > kLargestField32 || units.minutes > kLargestField32 ||
      units.seconds > kLargestField32)
    return kTime_Invalid;

  CarryFrames(units, countRate);
  CarryUnits(units);

  long long ticks =
      FieldsToTime(static_cast<std::int32_t>(units.hours), static_cast<std::int32_t>(units.minutes),
                   static_cast<std::int32_t>(units.seconds), static_cast<long long>(units.frames),
                   negative, rate, format)
          .GetTicks();
  if (ticks == kTime_Invalid.GetTicks()) return kTime_Invalid;
  if (addOneFrame && !AddOneFrame(ticks, rate)) return kTime_Invalid;
  return Time::TicksToTime(ticks);
}

// --- The feet parser ---

Time ParseFeet(std::u16string_view text, const FrameRate& rate, std::uint32_t format,
               bool addOneFrame) {
  const std::size_t length = text.size();
  std::size_t position = 0;
  const bool negative = ReadSign(text, position);

  unsigned long long fields[2] = {0, 0};
  unsigned long long allDigits = 0;  // every digit read as one number
  bool allDigitsFit = true;
  std::size_t firstFieldDigits = 0;
  int separators = 0;
  bool afterSeparator = false;
  for (; position < length; ++position) {
    const char16_t unit = text[position];
    if (IsFeetSeparator(unit)) {
      if (afterSeparator) return kTime_Invalid;
      ++separators;
      afterSeparator = true;
    } else if (IsDigit(unit)) {
      if (separators >= 2) return kTime_Invalid;  // a third field
      afterSeparator = false;
      if (!AppendDigit(fields[separators], unit, kLargestField32)) return kTime_Invalid;
      if (separators == 0) ++firstFieldDigits;
      allDigitsFit = allDigitsFit && AppendDigit(allDigits, unit, kLargestField32);
    } else {
      return kTime_Invalid;
    }
  }

  unsigned long long feet = 0;
  unsigned long long frames = 0;
  if (afterSeparator) {
    // Text that ends in a separator is feet alone, every digit before it.
    if (!allDigitsFit) return kTime_Invalid;
    feet = allDigits;
  } else if (separators == 0) {
    if (firstFieldDigits > 8) return kTime_Invalid;
    if (firstFieldDigits <= 2) {
      frames = fields[0];
    } else {
      feet = fields[0] / 100;
      frames = fields[0] % 100;
    }
  } else {
    feet = fields[0];
    frames = fields[1];
  }

  const long long count =
      static_cast<long long>(feet) * FramesPerFoot(format) + static_cast<long long>(frames);
  return FrameCountToTime(count, negative, rate, rate, addOneFrame);
}

}  // namespace

Time ParseTimecodeText(std::u16string_view text, const FrameRate& rate, std::uint32_t format,
                       bool addOneFrame) {
  if (text.empty()) return kTime_Zero;
  if (IsFeetFormat(format)) return ParseFeet(text, rate, format, addOneFrame);
  return ParseGeneral(text, rate, format, addOneFrame);
}

Time Timecode::StringToTime(const String16& text, const FrameRate& rate, std::uint32_t format,
                            bool addOneFrame) {
  return ParseTimecodeText(text, rate, format, addOneFrame);
}

void Timecode::SetTime(const String16& text) {
  impl_->StoreTime(
      StringToTime(text, impl_->mFrameRate, impl_->mFormat, impl_->mStyle.inclusiveEnd != 0));
}

// --- Increments ---

namespace {

void TraceFields(const char* label, const Timecode::PrivateImpl& impl) {
  if (!sys::TraceListening()) return;
  TraceLine line;
  line << label << " mHours: " << impl.mHours << " mMinutes: " << impl.mMinutes
       << " mSeconds: " << impl.mSeconds << " mFrames: " << impl.mFrames;
  line.Send();
}

std::int32_t SaturatingField32(long long value) {
  constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();
  constexpr long long kSmallest = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value > kLargest    ? kLargest
                                   : value < kSmallest ? kSmallest
                                                       : value);
}

}  // namespace

void Timecode::PrivateImpl::IncrementFrameCount(long long hours, long long minutes,
                                                long long seconds, long long frames) {
  // The frame-count format keeps the signed count in the frames, so the increment moves it
  // as it is given; the other fields carry as usual but play no part in the time.
  mFrames = SaturatingAdd(mFrames, frames);
  long long newSeconds = SaturatingAdd(mSeconds, seconds);
  long long carry = CarryOut(newSeconds, 60);
  long long newMinutes = SaturatingAdd(SaturatingAdd(mMinutes, minutes), carry);
  carry = CarryOut(newMinutes, 60);
  mSeconds = static_cast<std::int32_t>(newSeconds);
  mMinutes = static_cast<std::int32_t>(newMinutes);
  mHours = SaturatingField32(SaturatingAdd(SaturatingAdd(mHours, carry), hours));
}

void Timecode::PrivateImpl::IncrementFields(long long hours, long long minutes, long long seconds,
                                            long long frames) {
  if (mFormat == kTimecodeFormat_Frames) {
    IncrementFrameCount(hours, minutes, seconds, frames);
    return;
  }
  // The fields hold the magnitude of a negative time, so it moves the other way.
  if (mNegative) {
    hours = -hours;
    minutes = -minutes;
    seconds = -seconds;
    frames = -frames;
  }
  const DropFrameCounting* dropFrame = DropFrameCountingOf(mFormat);
  const long long perSecond = dropFrame ? dropFrame->framesPerSecond : mNominalRate;

  // Each unit carries into the next by division (a borrow is a negative carry). A rate
  // without a whole frame a second carries no frames.
  long long newFrames = SaturatingAdd(mFrames, frames);
  long long carry = perSecond >= 1 ? CarryOut(newFrames, perSecond) : 0;
  long long newSeconds = SaturatingAdd(SaturatingAdd(mSeconds, seconds), carry);
  carry = CarryOut(newSeconds, 60);
  long long newMinutes = SaturatingAdd(SaturatingAdd(mMinutes, minutes), carry);
  carry = CarryOut(newMinutes, 60);
  long long newHours = SaturatingAdd(SaturatingAdd(mHours, carry), hours);

  // Below zero: the fields become the magnitude (hours stay negated until the end), and the
  // sign turns. This holds for both crossings: a positive time going negative, and the
  // magnitude of a negative time going below zero.
  bool crossedZero = false;
  if (newHours < 0) {
    newFrames = SaturatingSubtract(perSecond, newFrames);
    newSeconds = 59 - newSeconds;
    newMinutes = 59 - newMinutes;
    newHours += 1;
    crossedZero = true;
  }
  if (newHours > 24 || newHours < -24) {
    newHours = newHours > 0 ? 24 : -24;
    newMinutes = newSeconds = newFrames = 0;
  }
  if (dropFrame && newMinutes % 10 != 0 && newSeconds == 0 &&
      newFrames < dropFrame->droppedPerMinute) {
    // A label that drop-frame counting skips: move to the nearest one in the direction of
    // travel, so that single-frame steps are exact.
    if (frames < 0) {
      newFrames = perSecond - 1;
      newSeconds = 59;
      newMinutes -= 1;
    } else {
      newFrames = dropFrame->droppedPerMinute;
    }
  }
  if (newHours < 0) newHours = -newHours;

  mHours = static_cast<std::int32_t>(newHours);
  mMinutes = static_cast<std::int32_t>(newMinutes);
  mSeconds = static_cast<std::int32_t>(newSeconds);
  mFrames = newFrames;
  mNegative = (mNegative != 0) != crossedZero;
}

void Timecode::IncrementHMSF(std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                             std::int32_t frames) {
  PrivateImpl& impl = *impl_;
  if (sys::TraceListening()) {
    TraceLine line;
    line << "IncrementHMSF():"
         << " inHours: " << hours << " inMinutes: " << minutes << " inSeconds: " << seconds
         << " inFrames: " << frames;
    line.Send();
  }
  TraceFields("IncrementHMSF(): Entry:", impl);
  impl.IncrementFields(hours, minutes, seconds, frames);
  TraceFields("IncrementHMSF(): Exit:", impl);

  // At the frame-count format the frames carry their own sign.
  const bool negative = impl.mFormat != kTimecodeFormat_Frames && impl.mNegative;
  impl.mTime = FieldsToTime(impl.mHours, impl.mMinutes, impl.mSeconds, impl.mFrames, negative,
                            impl.mFrameRate, impl.mFormat);
  impl.mNegative = impl.mTime < kTime_Zero;
}

void Timecode::IncrementFeetFrames(std::int32_t feet, std::int32_t frames) {
  if (sys::TraceListening()) {
    TraceLine line;
    line << "IncrementFeetFrames():"
         << " inFeet: " << feet << " inFrames: " << frames;
    line.Send();
  }
  // 64-bit: the count of any feet and frames, where 32 bits would overflow.
  impl_->mTime.AddFrames(static_cast<long long>(feet) * FramesPerFoot(impl_->mFormat) + frames,
                         impl_->mFrameRate);
}

}  // namespace Zavo
