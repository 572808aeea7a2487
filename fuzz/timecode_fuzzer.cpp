// Timecode text from outside through StringToTime, at every display format and at a range of
// rates (the broadcast rates, audio rates, one tick a frame, the no-rate value), with a trace
// sink installed so that the trace lines are built too. Empty text is time zero. Whatever
// parsed shows as text, and that text reads back to a time that shows as the same text: at the
// default style, and at a style with the sign and the inclusive end, through SetTime(text).
// The text is read back at the rate the format counts at: at a slower caller's rate the parser
// carries frames that the format shows ("00:00:00:26" at 24 a second is a second and 2 frames).
// Where the rules make a text read back otherwise, the case is left out where it arises, with
// the reason.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/frame/trace.h"
#include "zavo/time.h"

namespace {

namespace Rates = Zavo::FrameRates;

// A format with the rate its text counts at; none where that is the caller's rate.
struct Format {
  std::uint32_t code;
  std::optional<Zavo::FrameRate> ownRate;
};

constexpr std::uint32_t kNotAFormat = 99;

const Format kFormats[] = {
    {Zavo::kTimecodeFormat_Film24, Rates::kFrameRate_Film24},
    {Zavo::kTimecodeFormat_PAL, Rates::kFrameRate_VideoPAL},
    {Zavo::kTimecodeFormat_NTSC_DropFrame, Rates::kFrameRate_VideoNTSC},
    {Zavo::kTimecodeFormat_NTSC_NonDrop, Rates::kFrameRate_VideoNTSC},
    {Zavo::kTimecodeFormat_Video30, Rates::kFrameRate_Video30},
    {Zavo::kTimecodeFormat_PAL_HD, Rates::kFrameRate_VideoPAL_HD},
    {Zavo::kTimecodeFormat_NTSC_HD_DropFrame, Rates::kFrameRate_VideoNTSC_HD},
    {Zavo::kTimecodeFormat_NTSC_HD_NonDrop, Rates::kFrameRate_VideoNTSC_HD},
    {Zavo::kTimecodeFormat_Video60, Rates::kFrameRate_Video60},
    {Zavo::kTimecodeFormat_Frames, std::nullopt},
    {Zavo::kTimecodeFormat_23976, Rates::kFrameRate_23976},
    {Zavo::kTimecodeFormat_Feet40, std::nullopt},
    {Zavo::kTimecodeFormat_Feet16, std::nullopt},
    {Zavo::kTimecodeFormat_AnyRate, std::nullopt},
    {Zavo::kTimecodeFormat_Milliseconds, Zavo::FrameRate(1000.0)},
    {kNotAFormat, std::nullopt},
};

const Zavo::FrameRate kRates[] = {
    Zavo::FrameRates::kFrameRate_VideoNTSC,
    Zavo::FrameRates::kFrameRate_23976,
    Zavo::FrameRates::kFrameRate_Film24,
    Zavo::FrameRates::kFrameRate_VideoPAL,
    Zavo::FrameRates::kFrameRate_Video30,
    Zavo::FrameRates::kFrameRate_VideoNTSC_HD,
    Zavo::FrameRates::kFrameRate_Video60,
    Zavo::FrameRates::kFrameRate_Video15,
    Zavo::FrameRates::kFrameRate_Audio48000,
    Zavo::FrameRates::kFrameRate_Audio192000,
    Zavo::FrameRate::Create(1),
    Zavo::FrameRates::kFrameRate_Zero,
};

void IgnoreTrace(const char*, void*) {}

template <class T, std::size_t N>
const T& Pick(const T (&table)[N], std::uint8_t choice) {
  return table[choice % N];
}

bool IsFeetFormat(std::uint32_t code) {
  return code == Zavo::kTimecodeFormat_Feet40 || code == Zavo::kTimecodeFormat_Feet16;
}

// Whether the text is read back as shown, by the rules of the format. Not for a code outside
// the table, nor for the caller's-rate formats 111, 112 and 200 below one frame a second: their
// text has no defined form. Not at format 200 with no whole number of frames a second either:
// its text counts the whole part of the rate a second, the parser the exact rate.
bool ReadsBackAsShown(std::uint32_t code, const Zavo::FrameRate& rate) {
  if (code == kNotAFormat) return false;
  if (code != Zavo::kTimecodeFormat_AnyRate && !IsFeetFormat(code)) return true;
  const long long ticksPerFrame = rate.GetTicksPerFrame();
  if (ticksPerFrame <= 0 || ticksPerFrame > Zavo::kTicksPerSecond) return false;
  return IsFeetFormat(code) || Zavo::kTicksPerSecond % ticksPerFrame == 0;
}

// The feet parser reads each field as a signed 32-bit number, while the display writes any
// count of feet: a text whose feet do not fit a field (at a rate of a tick or so a frame) is
// refused when read back.
bool FeetFitAField(std::uint32_t code, const String16& shown) {
  if (!IsFeetFormat(code)) return true;
  const bool hasSign = !shown.empty() && (shown[0] == u'-' || shown[0] == u'+');
  unsigned long long feet = 0;
  for (std::size_t place = hasSign ? 1 : 0; place < shown.size(); ++place) {
    const char16_t unit = shown[place];
    if (unit < u'0' || unit > u'9') break;
    feet = feet * 10 + static_cast<unsigned long long>(unit - u'0');
    if (feet > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max())) {
      return false;
    }
  }
  return true;
}

// The formats that write a count (109, 111, 112) read a text with inclusiveEnd by adding the
// frame before applying the sign: a negative count reads back two frames earlier.
bool CountReadsBackTwoFramesEarlier(std::uint32_t code, const Zavo::Timecode& timecode) {
  const bool countFormat = code == Zavo::kTimecodeFormat_Frames || IsFeetFormat(code);
  const Zavo::FrameRate rate = timecode.GetFrameRate();
  return countFormat && timecode.GetStyle().inclusiveEnd != 0 &&
         timecode.GetTime() - Zavo::Time(1, rate) < Zavo::kTime_Zero;
}

// With the sign shown, a time less than one frame from zero shows as a sign before a zero
// text, which reads back as zero, without the sign.
bool SameTextOrLostSignOfZero(const String16& again, const Zavo::Time& storedAgain,
                              const String16& shown) {
  if (again == shown) return true;
  const bool hasSign = shown.starts_with(u'-') || shown.starts_with(u'+');
  return storedAgain == Zavo::kTime_Zero && hasSign && again == shown.substr(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sinkInstalled = (Zavo::SetTraceSink(&IgnoreTrace, nullptr), true);
  (void)sinkInstalled;

  zavo_fuzz::FuzzInput input(data, size);
  const Format& format = Pick(kFormats, input.TakeByte());
  const Zavo::FrameRate rate = Pick(kRates, input.TakeByte());
  const bool addOneFrame = (input.TakeByte() & 1) != 0;
  const String16 text = input.TakeRestAsUnits();
  const bool readsBack = ReadsBackAsShown(format.code, rate);
  const Zavo::FrameRate readRate = format.ownRate.value_or(rate);

  const Zavo::Time time = Zavo::Timecode::StringToTime(text, rate, format.code, addOneFrame);
  if (text.empty()) ZAVO_FUZZ_CHECK(time == Zavo::kTime_Zero);
  const String16 shown = Zavo::Timecode(time, rate, format.code).GetString();
  ZAVO_FUZZ_CHECK(!shown.empty());
  const Zavo::Time back = Zavo::Timecode::StringToTime(shown, readRate, format.code, false);
  if (readsBack && FeetFitAField(format.code, shown)) {
    ZAVO_FUZZ_CHECK(Zavo::Timecode(back, readRate, format.code).GetString() == shown);
  }

  Zavo::Timecode::Style style;
  style.inclusiveEnd = addOneFrame ? 1 : 0;
  style.showSign = 1;
  Zavo::Timecode timecode(Zavo::kTime_Zero, rate, format.code, style);
  timecode.SetTime(text);
  const String16 styled = timecode.GetString();
  ZAVO_FUZZ_CHECK(!styled.empty());
  if (!readsBack || CountReadsBackTwoFramesEarlier(format.code, timecode) ||
      !FeetFitAField(format.code, styled)) {
    return 0;
  }
  Zavo::Timecode again(Zavo::kTime_Zero, readRate, format.code, style);
  again.SetTime(styled);
  const Zavo::Time storedAgain = again.GetTime() - Zavo::Time(style.inclusiveEnd, readRate);
  ZAVO_FUZZ_CHECK(SameTextOrLostSignOfZero(again.GetString(), storedAgain, styled));
  return 0;
}
