// The inside of Timecode, shared by its two halves: timecode.cpp (the object, the breakdown
// of a time into fields, the text) and timecode_entry.cpp (text and fields back to a time,
// and the increments).
#pragma once

#include <cstdint>
#include <string_view>

#include "time/fixed_text.h"
#include "zavo/time/impl.h"
#include "zavo/time/timecode.h"

namespace Zavo {

// The constants of drop-frame counting: at 30000/1001 frames per second the labels ;00 and
// ;01 (;00 to ;03 at 60000/1001) are skipped at the start of every minute not divisible by 10.
struct DropFrameCounting {
  FrameRate rate;
  long long framesPerHour;
  long long framesPerTenMinutes;
  long long framesInFirstMinute;  // of each ten, the one that keeps all its labels
  long long framesPerSecond;      // nominal
  long long droppedPerMinute;
};

inline constexpr DropFrameCounting kDropFrame30{
    FrameRates::kFrameRate_VideoNTSC, 107892, 17982, 1800, 30, 2};
inline constexpr DropFrameCounting kDropFrame60{
    FrameRates::kFrameRate_VideoNTSC_HD, 215784, 35964, 3600, 60, 4};

constexpr bool IsFeetFormat(std::uint32_t format) {
  return format == kTimecodeFormat_Feet40 || format == kTimecodeFormat_Feet16;
}

// 16 at the 16-frame feet format, 40 at every other.
constexpr long long FramesPerFoot(std::uint32_t format) {
  return format == kTimecodeFormat_Feet16 ? 16 : 40;
}

// The whole frames a second that a format counts by, whatever its rate: 30 and 60 for the
// non-drop NTSC formats, 24 for 23.976; 0 for every other format.
constexpr long long FixedFramesPerSecond(std::uint32_t format) {
  switch (format) {
    case kTimecodeFormat_NTSC_NonDrop:
      return 30;
    case kTimecodeFormat_NTSC_HD_NonDrop:
      return 60;
    case kTimecodeFormat_23976:
      return 24;
    default:
      return 0;
  }
}

// Frames in one displayed second of the formats that count without dropping labels: the
// fixed count of FixedFramesPerSecond, else the whole part of the conversion rate's frames a
// second; 0 when that rate has no whole frame a second (below 1 frame per second, negative,
// or no frame length at all), and the breakdown then keeps the whole count in the frames.
long long PerSecondCount(std::uint32_t format, const FrameRate& conversionRate);

// The drop-frame constants of format 102 or 106; null for every other format.
const DropFrameCounting* DropFrameCountingOf(std::uint32_t format);

// 1000 per second: the frames of the millisecond format.
inline constexpr FrameRate kMillisecondRate = FrameRate(1000.0);

// The rate that the format's conversions use: its own, the caller's, or none (the no-rate
// value) for a code that is not a format.
FrameRate ConversionRate(std::uint32_t format, const FrameRate& callerRate);

// The time that hours, minutes, seconds and frames show at the format, kept within the day its
// labels count: the time of 24:00:00:00 at the formats of FixedFramesPerSecond, 86400 seconds
// at the others. Fields that give no 64-bit time give kTime_Invalid.
Time FieldsToTime(std::int32_t hours, std::int32_t minutes, std::int32_t seconds, long long frames,
                  bool negative, const FrameRate& callerRate, std::uint32_t format);

// The time that timecode text shows (Timecode::StringToTime, over any text).
Time ParseTimecodeText(std::u16string_view text, const FrameRate& rate, std::uint32_t format,
                       bool addOneFrame);

// The text of a timecode, built on the stack.
using TimecodeText = timetext::FixedText<char16_t, 64>;

class Timecode::PrivateImpl final : public Impl {
public:
  PrivateImpl(const Time& time, const FrameRate& rate, std::uint32_t format,
              const Timecode::Style& style);

  // Stores a time given by a caller (one frame earlier with inclusiveEnd), its sign, and its
  // fields.
  void StoreTime(const Time& time);
  [[nodiscard]] Time GivenTime() const;
  void ChangeFormat(std::uint32_t format, const FrameRate& rate);
  void BreakTimeIntoFields();
  void ComputeNominalRate();
  void IncrementFields(long long hours, long long minutes, long long seconds, long long frames);

  Time mTime;
  FrameRate mFrameRate;
  std::uint32_t mFormat = 0;
  Timecode::Style mStyle;
  std::int32_t mHours = 0;
  std::int32_t mMinutes = 0;
  std::int32_t mSeconds = 0;
  long long mFrames = 0;          // within the second; at the frame-count format, the signed count
  unsigned char mNegative = 0;    // the time is negative; the fields hold its magnitude
  long long mNominalRate = 0;     // whole frames per displayed second
  std::int32_t mFrameDigits = 0;  // width of the frame field, less 1

private:
  void BreakIntoDropFrameFields(const DropFrameCounting& counting);
  void BreakIntoPlainFields();
  void IncrementFrameCount(long long hours, long long minutes, long long seconds, long long frames);
};

// The text that the timecode shows (Timecode::GetString, without a string of its own).
TimecodeText ShowTimecode(const Timecode::PrivateImpl& impl);

}  // namespace Zavo
