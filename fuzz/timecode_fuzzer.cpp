// Timecode text from outside through StringToTime, at every display format and at a range of
// rates (the broadcast rates, audio rates, one tick a frame, the no-rate value), with a trace
// sink installed so that the trace lines are built too. Empty text is time zero; whatever
// parsed shows as text again, also through a Timecode object that parses it with the
// inclusive-end convention.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/frame/trace.h"
#include "zavo/time.h"

namespace {

constexpr std::uint32_t kFormats[] = {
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
    99,  // not a format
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sinkInstalled = (Zavo::SetTraceSink(&IgnoreTrace, nullptr), true);
  (void)sinkInstalled;

  zavo_fuzz::FuzzInput input(data, size);
  const std::uint32_t format = Pick(kFormats, input.TakeByte());
  const Zavo::FrameRate rate = Pick(kRates, input.TakeByte());
  const bool addOneFrame = (input.TakeByte() & 1) != 0;
  const String16 text = input.TakeRestAsUnits();

  const Zavo::Time time = Zavo::Timecode::StringToTime(text, rate, format, addOneFrame);
  if (text.empty()) ZAVO_FUZZ_CHECK(time == Zavo::kTime_Zero);
  ZAVO_FUZZ_CHECK(!Zavo::Timecode(time, rate, format).GetString().empty());

  Zavo::Timecode::Style style;
  style.inclusiveEnd = addOneFrame ? 1 : 0;
  style.showSign = 1;
  Zavo::Timecode timecode(Zavo::kTime_Zero, rate, format, style);
  timecode.SetTime(text);
  ZAVO_FUZZ_CHECK(!timecode.GetString().empty());
  return 0;
}
