// A round trip through the modern timecode functions: every text that format_timecode writes
// must read back with parse_timecode to a time that writes the same text, and, where the text
// names one frame alone, to that frame's own time. Shared by the sampled check of the default
// suite and the whole-day check of the slow suite.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "zavo/modern.h"
#include "zavo/time.h"

namespace timecode_round_trip {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

inline constexpr std::uint32_t kFormats[] = {
    Zavo::kTimecodeFormat_Film24,
    Zavo::kTimecodeFormat_PAL,
    Zavo::kTimecodeFormat_NTSC_DropFrame,
    Zavo::kTimecodeFormat_NTSC_NonDrop,
    Zavo::kTimecodeFormat_Video30,
    Zavo::kTimecodeFormat_PAL_HD,
    Zavo::kTimecodeFormat_NTSC_HD_DropFrame,
    Zavo::kTimecodeFormat_NTSC_HD_NonDrop,
    Zavo::kTimecodeFormat_Video60,
    Zavo::kTimecodeFormat_Frames,
    Zavo::kTimecodeFormat_23976,
    Zavo::kTimecodeFormat_Feet40,
    Zavo::kTimecodeFormat_Feet16,
    Zavo::kTimecodeFormat_AnyRate,
    Zavo::kTimecodeFormat_Milliseconds,
};

// The caller's rates: a whole rate and the three at 1000/1001 of a whole rate.
struct NamedRate {
  const char* name;
  FrameRate rate;
};
inline constexpr NamedRate kRates[] = {
    {"25", rates::kFrameRate_VideoPAL},
    {"29.97", rates::kFrameRate_VideoNTSC},
    {"59.94", rates::kFrameRate_VideoNTSC_HD},
    {"23.976", rates::kFrameRate_23976},
};

struct NamedStyle {
  const char* name;
  Timecode::Style style;
};
inline constexpr NamedStyle kStyles[] = {
    {"default", {1, 0, 0, 0}},
    {"sign", {1, 0, 1, 0}},
    {"inclusive end", {1, 0, 0, 1}},
    {"bare with sign", {0, 1, 1, 0}},
};

// Test case names in the reports.
inline void PrintTo(const NamedRate& rate, std::ostream* out) { *out << rate.name; }
inline void PrintTo(const NamedStyle& style, std::ostream* out) { *out << style.name; }

inline bool IsFrameCountShape(std::uint32_t format) {
  return format == Zavo::kTimecodeFormat_Frames || format == Zavo::kTimecodeFormat_Feet40 ||
         format == Zavo::kTimecodeFormat_Feet16;
}

// The rate whose frames the labels of a format count.
inline FrameRate LabelRate(std::uint32_t format, const FrameRate& callerRate) {
  switch (format) {
    case Zavo::kTimecodeFormat_Film24:
      return rates::kFrameRate_Film24;
    case Zavo::kTimecodeFormat_PAL:
      return rates::kFrameRate_VideoPAL;
    case Zavo::kTimecodeFormat_NTSC_DropFrame:
    case Zavo::kTimecodeFormat_NTSC_NonDrop:
      return rates::kFrameRate_VideoNTSC;
    case Zavo::kTimecodeFormat_Video30:
      return rates::kFrameRate_Video30;
    case Zavo::kTimecodeFormat_PAL_HD:
      return rates::kFrameRate_VideoPAL_HD;
    case Zavo::kTimecodeFormat_NTSC_HD_DropFrame:
    case Zavo::kTimecodeFormat_NTSC_HD_NonDrop:
      return rates::kFrameRate_VideoNTSC_HD;
    case Zavo::kTimecodeFormat_Video60:
      return rates::kFrameRate_Video60;
    case Zavo::kTimecodeFormat_23976:
      return rates::kFrameRate_23976;
    case Zavo::kTimecodeFormat_Milliseconds:
      return FrameRate(1000.0);
    default:
      return callerRate;
  }
}

// The labels of one day of text: the frame after the last is shown with hours 00 again. The
// non-drop formats at 1000/1001 of a whole rate count whole nominal seconds; the caller's-rate
// format counts seconds of the rate's whole frames; the frame-count shapes have no day, and
// one day of frames is taken.
inline long long LabelsPerDay(std::uint32_t format, const FrameRate& callerRate) {
  switch (format) {
    case Zavo::kTimecodeFormat_NTSC_DropFrame:
      return 2589408;
    case Zavo::kTimecodeFormat_NTSC_HD_DropFrame:
      return 2LL * 2589408;
    case Zavo::kTimecodeFormat_NTSC_NonDrop:
      return 30LL * 86400;
    case Zavo::kTimecodeFormat_NTSC_HD_NonDrop:
      return 60LL * 86400;
    case Zavo::kTimecodeFormat_23976:
      return 24LL * 86400;
    default:
      break;
  }
  if (IsFrameCountShape(format)) return Time(86400.0).ToFrame64(callerRate);
  return static_cast<long long>(LabelRate(format, callerRate).GetValue()) * 86400;
}

// The checks of one format, rate and style, with the first few failures kept for the report.
class Tally {
public:
  Tally(std::uint32_t format, const NamedRate& rate, const NamedStyle& style)
      : format_(format), rate_(rate), style_(style) {}

  // The text of `time` reads back to a time with the same text; with `exact`, to `time`.
  void Check(const Time& time, bool exact) {
    ++checked_;
    const std::u16string text = zavo::format_timecode(time, format_, rate_.rate, style_.style);
    const auto parsed = zavo::parse_timecode(text, format_, rate_.rate, style_.style);
    if (!parsed) return Fail(time, text, "refused");
    const std::u16string again = zavo::format_timecode(*parsed, format_, rate_.rate, style_.style);
    if (again != text) return Fail(time, text, "reads back as " + zavo::to_utf8(again));
    if (exact && *parsed != time)
      return Fail(time, text, "reads back " + std::to_string(parsed->GetTicks()) + " ticks");
  }

  // The label of frame `frame` at the format's counting, as a positive and a negative time.
  void CheckLabel(long long frame, long long labelsPerDay) {
    const FrameRate labelRate = LabelRate(format_, rate_.rate);
    const bool withinDay = frame < labelsPerDay;
    // Hidden hours, the frame before the time, and a negative time shown without its sign
    // (as the positive time with the same text) name no one frame.
    const bool oneFrame = style_.style.hoursDisplay == 1 && !style_.style.inclusiveEnd;
    const bool negativeNamed = style_.style.showSign || IsFrameCountShape(format_);
    Check(Time(frame, labelRate), oneFrame && withinDay);
    Check(Time(-frame, labelRate), oneFrame && withinDay && negativeNamed);
  }

  [[nodiscard]] [[nodiscard]] long long checked() const { return checked_; }
  [[nodiscard]] [[nodiscard]] long long failed() const { return failed_; }
  [[nodiscard]] [[nodiscard]] std::string Report() const {
    return "format " + std::to_string(format_) + " at " + rate_.name + ", style " + style_.name +
           ": " + std::to_string(failed_) + " of " + std::to_string(checked_) + " failed" +
           firstFailures_;
  }

private:
  void Fail(const Time& time, const std::u16string& text, const std::string& why) {
    if (failed_++ < 4) {
      firstFailures_ += "\n  " + std::to_string(time.GetTicks()) + " ticks shows \"" +
                        zavo::to_utf8(text) + "\": " + why;
    }
  }

  std::uint32_t format_;
  NamedRate rate_;
  NamedStyle style_;
  long long checked_ = 0;
  long long failed_ = 0;
  std::string firstFailures_;
};

}  // namespace timecode_round_trip
