// Timecode: the object, its formats, the breakdown of a time into hours, minutes, seconds and
// frames, and the text.
#include "zavo/time/timecode.h"

#include <limits>

#include "platform/debug_output.h"
#include "time/fixed_text.h"
#include "time/timecode_impl.h"
#include "time/trace_line.h"

namespace Zavo {

namespace {

using timetext::TraceLine;

// The whole part of a rate's frames per second as a 32-bit integer, held at the 32-bit limits
// for rates beyond them (a conversion of such a value would be undefined).
std::int32_t WholeFramesPerSecond32(const FrameRate& rate) {
  const double perSecond = rate.GetValue();
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  constexpr double kSmallest = std::numeric_limits<std::int32_t>::min();
  // Only not-a-number differs from itself. It has to be caught first, because both range
  // comparisons below are false for it and the cast would be undefined.
  if (perSecond != perSecond) return 0;
  if (perSecond >= kLargest) return std::numeric_limits<std::int32_t>::max();
  if (perSecond <= kSmallest) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(perSecond);
}

unsigned long long Magnitude(long long value) {
  // The negation is done in unsigned arithmetic, so the most negative 64-bit value gives 2^63
  // instead of overflowing.
  return value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                   : static_cast<unsigned long long>(value);
}

void TraceBreakdown(const Timecode::PrivateImpl& impl) {
  if (!sys::TraceListening()) return;
  TraceLine line;
  line << "TimeToHMSF(): Exit:"
       << " mTime: " << impl.mTime << " mHours: " << impl.mHours << " mMinutes: " << impl.mMinutes
       << " mSeconds: " << impl.mSeconds << " mFrames: " << impl.mFrames;
  line.Send();
}

// Pads to two digits without cutting longer values: 7 gives "07", or "7" with noLeadingZeros, and
// 123 stays "123".
template <class Text>
void AppendTwoDigitField(Text& text, long long value, bool noLeadingZeros) {
  if (value < 10 && !noLeadingZeros) text.Append('0');
  text.AppendInteger(value);
}

}  // namespace

// Gives the whole frames that make up one second of labels. A fixed count of 0 means the format
// has none of its own, so the rate decides; a final result of 0 tells BreakIntoPlainFields that
// seconds cannot be counted.
long long PerSecondCount(std::uint32_t format, const FrameRate& conversionRate) {
  if (const long long fixed = FixedFramesPerSecond(format)) return fixed;
  if (conversionRate.GetTicksPerFrame() < 1) return 0;
  // At least one tick a frame bounds the count by the ticks per second.
  return detail::TruncateToTicks(conversionRate.GetValue(), 0);
}

// Null doubles as the answer "not drop-frame": callers test the result to choose the counting, and
// ShowTimecode to choose the separator.
const DropFrameCounting* DropFrameCountingOf(std::uint32_t format) {
  if (format == kTimecodeFormat_NTSC_DropFrame) return &kDropFrame30;
  if (format == kTimecodeFormat_NTSC_HD_DropFrame) return &kDropFrame60;
  return nullptr;
}

// Formats with a rate of their own ignore callerRate; only the frame, feet and any-rate formats
// count at it. An unknown format gets the default FrameRate.
FrameRate ConversionRate(std::uint32_t format, const FrameRate& callerRate) {
  switch (format) {
    case kTimecodeFormat_Film24:
      return FrameRates::kFrameRate_Film24;
    case kTimecodeFormat_PAL:
      return FrameRates::kFrameRate_VideoPAL;
    case kTimecodeFormat_NTSC_DropFrame:
    case kTimecodeFormat_NTSC_NonDrop:
      return FrameRates::kFrameRate_VideoNTSC;
    case kTimecodeFormat_Video30:
      return FrameRates::kFrameRate_Video30;
    case kTimecodeFormat_PAL_HD:
      return FrameRates::kFrameRate_VideoPAL_HD;
    case kTimecodeFormat_NTSC_HD_DropFrame:
    case kTimecodeFormat_NTSC_HD_NonDrop:
      return FrameRates::kFrameRate_VideoNTSC_HD;
    case kTimecodeFormat_Video60:
      return FrameRates::kFrameRate_Video60;
    case kTimecodeFormat_23976:
      return FrameRates::kFrameRate_23976;
    case kTimecodeFormat_Frames:
    case kTimecodeFormat_Feet40:
    case kTimecodeFormat_Feet16:
    case kTimecodeFormat_AnyRate:
      return callerRate;
    case kTimecodeFormat_Milliseconds:
      return kMillisecondRate;
    default:
      return FrameRate();
  }
}

// --- PrivateImpl: storing, breaking down ---

Timecode::PrivateImpl::PrivateImpl(const Time& time, const FrameRate& rate, std::uint32_t format,
                                   const Timecode::Style& style)
    : mFrameRate(rate), mFormat(format), mStyle(style) {
  ComputeNominalRate();
  StoreTime(time);
}

void Timecode::PrivateImpl::StoreTime(const Time& time) {
  mTime = time;
  // With inclusiveEnd the stored time is the last frame inside the range, one frame before the
  // time given: an end at frame 100 is held, and shown, as frame 99. GivenTime adds the frame
  // back, so mTime must not be handed out directly.
  if (mStyle.inclusiveEnd) mTime -= Time(1, mFrameRate);
  // Set before the breakdown, because BreakIntoPlainFields replaces it with the sign of the frame
  // number; the drop-frame and frame-count paths keep this one.
  mNegative = mTime < kTime_Zero;
  BreakTimeIntoFields();
}

Time Timecode::PrivateImpl::GivenTime() const {
  return mStyle.inclusiveEnd ? mTime + Time(1, mFrameRate) : mTime;
}

void Timecode::PrivateImpl::ChangeFormat(std::uint32_t format, const FrameRate& rate) {
  // The inclusive frame was taken off at the old rate, so it is put back at that rate before
  // mFrameRate changes, then taken off again at the new one. Otherwise GivenTime would add a frame
  // of a different length from the one removed.
  if (mStyle.inclusiveEnd) {
    mTime += Time(1, mFrameRate);
    mTime -= Time(1, rate);
  }
  mFormat = format;
  mFrameRate = rate;
  // The breakdown reads mFormat and mFrameRate, so both must already hold their new values.
  BreakTimeIntoFields();
  ComputeNominalRate();
}

void Timecode::PrivateImpl::ComputeNominalRate() {
  // A plain frame count never rolls over into seconds, so its nominal rate is the largest value
  // and its frames get no padding.
  if (mFormat == kTimecodeFormat_Frames) {
    mNominalRate = std::numeric_limits<long long>::max();
    mFrameDigits = 0;
    return;
  }
  // The 1000/1001 rates are matched by name because truncating them would lose a frame: 29.97
  // would become 29 where the labels count 30.
  const FrameRate rate = ConversionRate(mFormat, mFrameRate);
  if (rate == FrameRates::kFrameRate_VideoNTSC)
    mNominalRate = 30;
  else if (rate == FrameRates::kFrameRate_VideoNTSC_HD)
    mNominalRate = 60;
  else if (rate == FrameRates::kFrameRate_23976)
    mNominalRate = 24;
  else
    mNominalRate = WholeFramesPerSecond32(rate);

  mFrameDigits = 0;
  // Counts the zeros that may be needed in front of a one-digit frame, one fewer than the digits
  // of the highest frame label. A rate of 30 gives 1 (frames to 29), 1000 gives 2 (to 999), and 10
  // gives 0 (to 9).
  for (long long rest = mNominalRate; rest > 10; rest /= 10) ++mFrameDigits;
}

void Timecode::PrivateImpl::BreakTimeIntoFields() {
  if (mFormat == kTimecodeFormat_Frames) {
    mHours = mMinutes = mSeconds = 0;
    // The count keeps its sign here, while the other formats hold the magnitude in the fields and
    // the sign in mNegative.
    mFrames = mTime.ToFrame64(mFrameRate);
  } else if (const DropFrameCounting* counting = DropFrameCountingOf(mFormat)) {
    BreakIntoDropFrameFields(*counting);
  } else {
    BreakIntoPlainFields();
  }
  TraceBreakdown(*this);
}

void Timecode::PrivateImpl::BreakIntoDropFrameFields(const DropFrameCounting& counting) {
  // The frame number of a drop-frame rate is far inside the signed range, and so are the
  // hours drawn from it.
  auto frame = static_cast<long long>(Magnitude(mTime.ToFrame64(counting.rate)));
  mHours = static_cast<std::int32_t>(frame / counting.framesPerHour);
  frame %= counting.framesPerHour;
  long long minutes = (frame / counting.framesPerTenMinutes) * 10;
  frame %= counting.framesPerTenMinutes;
  // Within ten minutes only the first minute has all its labels. With 1800 frames in it and 2
  // dropped from each later one, frame 1800 gives laterMinutes 0 / 1798 + 1 = 1 and leaves 1800 -
  // 1798 = 2, so the label is 00:01:00;02 and labels 00 and 01 are skipped.
  if (frame >= counting.framesInFirstMinute) {
    const long long framesPerDropMinute = counting.framesInFirstMinute - counting.droppedPerMinute;
    const long long laterMinutes = (frame - counting.framesInFirstMinute) / framesPerDropMinute + 1;
    minutes += laterMinutes;
    frame -= framesPerDropMinute * laterMinutes;
  }
  mMinutes = static_cast<std::int32_t>(minutes);
  mSeconds = static_cast<std::int32_t>(frame / counting.framesPerSecond);
  mFrames = frame % counting.framesPerSecond;
}

void Timecode::PrivateImpl::BreakIntoPlainFields() {
  // Cleared first because the path without a whole frame per second returns early and fills in
  // only the frames.
  mHours = mMinutes = mSeconds = 0;
  const FrameRate rate = ConversionRate(mFormat, mFrameRate);
  const long long perSecond = PerSecondCount(mFormat, rate);
  const long long frame = mTime.ToFrame64(rate);
  // The sign follows the frame number, not the ticks, so a time that lands on frame 0 is not
  // marked negative.
  mNegative = frame < 0;
  const unsigned long long magnitude = Magnitude(frame);
  if (perSecond < 1) {
    // No whole frame a second to count seconds by: the whole count stays in the frames.
    mFrames = magnitude > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                  ? std::numeric_limits<long long>::max()
                  : static_cast<long long>(magnitude);
    return;
  }
  // At 25 frames a second a minute is 1500 frames and an hour 90000, so frame 93784 is 1 hour with
  // 3784 left, 2 minutes with 784 left, then 31 seconds and 9 frames.
  const auto perMinute = static_cast<unsigned long long>(perSecond) * 60;
  const auto perHour = perMinute * 60;
  // The hours stay far inside 32 bits: a frame count at a rate of at least one frame a
  // second, over whole frames a second, is at most about 2^64 / ticks-per-second seconds.
  mHours = static_cast<std::int32_t>(magnitude / perHour);
  const unsigned long long withinHour = magnitude % perHour;
  mMinutes = static_cast<std::int32_t>(withinHour / perMinute);
  const unsigned long long withinMinute = withinHour % perMinute;
  mSeconds = static_cast<std::int32_t>(withinMinute / static_cast<unsigned long long>(perSecond));
  mFrames = static_cast<long long>(withinMinute % static_cast<unsigned long long>(perSecond));
}

// --- Timecode ---

Timecode::Timecode()
    : Timecode(kTime_Zero, FrameRates::kFrameRate_VideoNTSC, kTimecodeFormat_NTSC_DropFrame) {}

Timecode::Timecode(const Time& time, const FrameRate& rate, std::uint32_t format)
    : Timecode(time, rate, format, Style()) {}

Timecode::Timecode(const Time& time, const FrameRate& rate, std::uint32_t format,
                   const Style& style)
    : impl_(std::make_unique<PrivateImpl>(time, rate, format, style)) {}

// Copies through GetTime, not mTime, because the constructor takes the inclusive frame off again;
// passing mTime would move each inclusive copy one frame earlier.
Timecode::Timecode(const Timecode& other)
    : impl_(std::make_unique<PrivateImpl>(other.GetTime(), other.impl_->mFrameRate,
                                          other.impl_->mFormat, other.impl_->mStyle)) {}

Timecode& Timecode::operator=(const Timecode& other) {
  // The new state is built completely before it replaces the old one, so a failed allocation
  // leaves this timecode unchanged.
  if (this != &other) {
    impl_ = std::make_unique<PrivateImpl>(other.GetTime(), other.impl_->mFrameRate,
                                          other.impl_->mFormat, other.impl_->mStyle);
  }
  return *this;
}

Timecode::~Timecode() = default;

void Timecode::SetTime(const Time& time) {
  if (sys::TraceListening()) {
    TraceLine line;
    line << "SetTime(t):"
         << " inTime: " << time;
    line.Send();
  }
  impl_->StoreTime(time);
}

// Returns the time as it was given, with the inclusive frame restored, which can be one frame
// after the one shown.
Time Timecode::GetTime() const { return impl_->GivenTime(); }

// This is the caller's rate, even when the format counts at a fixed rate of its own.
FrameRate Timecode::GetFrameRate() const { return impl_->mFrameRate; }

std::uint32_t Timecode::GetFormat() const { return impl_->mFormat; }

void Timecode::SetFormat(std::uint32_t format, const FrameRate& rate) {
  impl_->ChangeFormat(format, rate);
}

void Timecode::SetStyle(const Style& style) { impl_->mStyle = style; }

Timecode::Style Timecode::GetStyle() const { return impl_->mStyle; }

String16 Timecode::GetString() const { return ShowTimecode(*impl_).ToString(); }

// The frame and feet formats count afresh from mTime, while the others print the fields stored by
// the last breakdown or increment, so those fields must be in step with mTime.
TimecodeText ShowTimecode(const Timecode::PrivateImpl& impl) {
  const long long ticks = impl.mTime.GetTicks();
  const std::uint32_t format = impl.mFormat;
  // The longest text: a sign, 20 digits of frames, four "0"s of padding, three fields of at
  // most 11 characters with their separators.
  TimecodeText text;

  // Zero gets no sign. The frame and feet formats are left out of the minus because they write
  // their own below, whether or not showSign is set.
  if (impl.mStyle.showSign) {
    if (ticks > 0)
      text.Append('+');
    else if (ticks < 0 && format != kTimecodeFormat_Frames && !IsFeetFormat(format))
      text.Append('-');
  }

  if (format == kTimecodeFormat_Frames) {
    text.AppendInteger(impl.mTime.ToFrame64(impl.mFrameRate));
    return text;
  }

  if (IsFeetFormat(format)) {
    // Kept in 64 bits: a count that does not fit 32 bits is shown whole instead of wrapped.
    const long long frameCount = impl.mTime.ToFrame64(impl.mFrameRate);
    const long long framesPerFoot = FramesPerFoot(format);
    long long feet = frameCount / framesPerFoot;
    long long frames = frameCount % framesPerFoot;
    // Division truncates towards zero, so quotient and remainder of a negative count are both zero
    // or below. At 16 frames a foot, -20 gives -1 and -4, which are turned positive and shown as
    // "-1+04".
    if (ticks < 0) {
      text.Append('-');
      feet = -feet;
      frames = -frames;
    }
    text.AppendInteger(feet).Append('+');
    if (frames >= -9 && frames <= 9) text.Append('0');
    text.AppendInteger(frames);
    return text;
  }

  const bool dropFrame = DropFrameCountingOf(format) != nullptr;
  const char separator = dropFrame ? ';' : ':';
  const bool noLeadingZeros = impl.mStyle.noLeadingZeros != 0;
  if (impl.mStyle.hoursDisplay == 1) {
    // The hours wrap at a day, so a stored 24 shows as 00.
    long long hours = impl.mHours % 24;
    // Without a sign a negative time shows its hours counted back from the end of the day.
    if (!impl.mStyle.showSign && ticks < 0) hours = 23 - hours;
    AppendTwoDigitField(text, hours, noLeadingZeros);
    text.Append(separator);
  }
  AppendTwoDigitField(text, impl.mMinutes, noLeadingZeros);
  text.Append(separator);
  AppendTwoDigitField(text, impl.mSeconds, noLeadingZeros);
  text.Append(format == kTimecodeFormat_Milliseconds ? '.' : separator);

  if (!noLeadingZeros) {
    constexpr long long kPadThresholds[] = {10, 100, 1000, 10000};
    // Capped at the four entries of kPadThresholds, which keeps the index in range for very high
    // rates.
    const int paddedDigits = impl.mFrameDigits < 4 ? impl.mFrameDigits : 4;
    for (int digit = 0; digit < paddedDigits; ++digit) {
      // Each threshold the frame number is below adds one zero: with two padded digits, frame 7 is
      // below 10 and 100 and becomes "007", while 42 is below 100 only and becomes "042".
      if (impl.mFrames < kPadThresholds[digit]) text.Append('0');
    }
  }
  text.AppendInteger(impl.mFrames);
  return text;
}

}  // namespace Zavo
