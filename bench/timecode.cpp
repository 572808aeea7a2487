// Timecode text: formatting a time and parsing the text back, at 25 frames a second, at 29.97
// drop-frame, and in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

struct Format {
  std::uint32_t code;
  FrameRate rate;
};

Format FormatOf(std::int64_t code) {
  switch (code) {
    case Zavo::kTimecodeFormat_NTSC_DropFrame:
      return {Zavo::kTimecodeFormat_NTSC_DropFrame, rates::kFrameRate_VideoNTSC};
    case Zavo::kTimecodeFormat_Milliseconds:
      return {Zavo::kTimecodeFormat_Milliseconds, rates::kFrameRate_Film24};
    default:
      return {Zavo::kTimecodeFormat_PAL, rates::kFrameRate_VideoPAL};
  }
}

// A spread of times in the first hours, so the work is not one cached case.
Time TimeNumber(std::int64_t index) { return Time(static_cast<double>(index % 10007) * 0.7919); }

void FormatTimecode(benchmark::State& state) {
  const Format format = FormatOf(state.range(0));
  Timecode timecode(Time(), format.rate, format.code);
  std::int64_t index = 0;
  for (auto _ : state) {
    timecode.SetTime(TimeNumber(index++));
    benchmark::DoNotOptimize(timecode.GetString());
  }
}

void ParseTimecode(benchmark::State& state) {
  const Format format = FormatOf(state.range(0));
  String16 texts[64];
  for (int i = 0; i < 64; ++i)
    texts[i] = Timecode(TimeNumber(i * 157), format.rate, format.code).GetString();
  std::int64_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Timecode::StringToTime(texts[index++ & 63], format.rate, format.code, false));
  }
}

BENCHMARK(FormatTimecode)->Arg(101)->Arg(102)->Arg(201);
BENCHMARK(ParseTimecode)->Arg(101)->Arg(102)->Arg(201);

}  // namespace
