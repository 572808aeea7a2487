// Timecode text: formatting a time and parsing the text back, at 25 frames a second, at 29.97
// drop-frame, and in milliseconds. At 29.97 drop-frame, libavutil's av_timecode_make_string and
// av_timecode_init_from_string run beside ours on the same frames and the same text (8-bit
// text for it, UTF-16 for us). Rows are named <what>_<format>/<who>; throughput counts
// timecodes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "peer_support.h"
#include "zavo/time.h"

#ifdef ZAVO_BENCH_HAVE_AVUTIL
extern "C" {
#include <libavutil/timecode.h>
}
#endif

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

// Pairs a timecode format with the frame rate that goes with it, so that making the inputs,
// formatting and parsing in one benchmark all use the same rate.
struct Format {
  std::uint32_t code;
  FrameRate rate;
};

// A code without a case of its own gets the PAL pair, code included, so a new format needs its own
// case here or its row would measure PAL.
Format FormatOf(std::uint32_t code) {
  switch (code) {
    case Zavo::kTimecodeFormat_NTSC_DropFrame:
      return {Zavo::kTimecodeFormat_NTSC_DropFrame, rates::kFrameRate_VideoNTSC};
    // Milliseconds still need a rate, because the inputs are frame numbers and TimeOfFrame turns
    // them into times by rate.
    case Zavo::kTimecodeFormat_Milliseconds:
      return {Zavo::kTimecodeFormat_Milliseconds, rates::kFrameRate_Film24};
    default:
      return {Zavo::kTimecodeFormat_PAL, rates::kFrameRate_VideoPAL};
  }
}

// 64 frame numbers spread over the first hours, so the work is not one cached case.
constexpr std::size_t kSamples = 64;
// Multiplies and wraps, so neighbouring indexes land far apart: 1 gives 48271, and 7 gives 337897
// - 324000 = 13897. The result stays below 324000, which is three hours at 30 frames a second, and
// the same index gives the same frame in each benchmark.
std::int32_t FrameNumber(std::size_t index) {
  return static_cast<std::int32_t>((index * 48271u) % 324000u);
}

Time TimeOfFrame(std::int32_t frame, const FrameRate& rate) {
  Time time;
  time.AddFrames(frame, rate);
  return time;
}

// Counts one timecode per iteration, so a loop that ends with this call must handle exactly one
// each time round.
void CountTimecodes(benchmark::State& state) { state.SetItemsProcessed(state.iterations()); }

void FormatTimecode(benchmark::State& state, std::uint32_t code) {
  const Format format = FormatOf(code);
  std::array<Time, kSamples> times;
  // The times are made before the timed loop, which leaves only SetTime and GetString to be
  // measured.
  for (std::size_t i = 0; i < kSamples; ++i) times[i] = TimeOfFrame(FrameNumber(i), format.rate);
  Timecode timecode(Time(), format.rate, format.code);
  std::size_t index = 0;
  for (auto _ : state) {
    timecode.SetTime(times[index++ % kSamples]);
    benchmark::DoNotOptimize(timecode.GetString());
  }
  CountTimecodes(state);
}

// The texts come from the library's own formatter, at the same rate and code they are parsed with,
// and are made before timing starts.
void ParseTimecode(benchmark::State& state, std::uint32_t code) {
  const Format format = FormatOf(code);
  std::array<String16, kSamples> texts;
  for (std::size_t i = 0; i < kSamples; ++i) {
    texts[i] =
        Timecode(TimeOfFrame(FrameNumber(i), format.rate), format.rate, format.code).GetString();
  }
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Timecode::StringToTime(texts[index++ % kSamples], format.rate, format.code, false));
  }
  CountTimecodes(state);
}

BENCHMARK_CAPTURE(FormatTimecode, PAL, Zavo::kTimecodeFormat_PAL)->Name("TimecodeFormat_PAL/ours");
BENCHMARK_CAPTURE(FormatTimecode, DropFrame, Zavo::kTimecodeFormat_NTSC_DropFrame)
    ->Name("TimecodeFormat_2997DF/ours");
BENCHMARK_CAPTURE(FormatTimecode, Milliseconds, Zavo::kTimecodeFormat_Milliseconds)
    ->Name("TimecodeFormat_Milliseconds/ours");
BENCHMARK_CAPTURE(ParseTimecode, PAL, Zavo::kTimecodeFormat_PAL)->Name("TimecodeParse_PAL/ours");
BENCHMARK_CAPTURE(ParseTimecode, DropFrame, Zavo::kTimecodeFormat_NTSC_DropFrame)
    ->Name("TimecodeParse_2997DF/ours");
BENCHMARK_CAPTURE(ParseTimecode, Milliseconds, Zavo::kTimecodeFormat_Milliseconds)
    ->Name("TimecodeParse_Milliseconds/ours");

#ifdef ZAVO_BENCH_HAVE_AVUTIL
// 30000/1001 is about 29.97 frames a second, kept as an exact fraction.
constexpr AVRational kNtscRate{30000, 1001};

// The start frame is 0, so the number passed to av_timecode_make_string is the frame that gets
// written. It takes frame numbers directly, so no Time is made first.
void AvutilFormatDropFrame(benchmark::State& state) {
  AVTimecode timecode{};
  if (av_timecode_init(&timecode, kNtscRate, AV_TIMECODE_FLAG_DROPFRAME, 0, nullptr) < 0) {
    return state.SkipWithError("libavutil refused 29.97 drop-frame");
  }
  char text[AV_TIMECODE_STR_SIZE];
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        av_timecode_make_string(&timecode, text, FrameNumber(index++ % kSamples)));
  }
  CountTimecodes(state);
}

void AvutilParseDropFrame(benchmark::State& state) {
  std::array<std::string, kSamples> texts;
  AVTimecode timecode{};
  av_timecode_init(&timecode, kNtscRate, AV_TIMECODE_FLAG_DROPFRAME, 0, nullptr);
  for (std::size_t i = 0; i < kSamples; ++i) {
    char text[AV_TIMECODE_STR_SIZE];
    // The call returns a pointer to the local buffer; assigning it to a std::string copies the
    // characters before the buffer goes out of scope.
    texts[i] = av_timecode_make_string(&timecode, text, FrameNumber(i));
  }
  std::size_t index = 0;
  for (auto _ : state) {
    AVTimecode parsed{};
    av_timecode_init_from_string(&parsed, kNtscRate, texts[index++ % kSamples].c_str(), nullptr);
    // Using the parsed start frame keeps the compiler from dropping the parse as unused work.
    benchmark::DoNotOptimize(parsed.start);
  }
  CountTimecodes(state);
}
#else
void AvutilFormatDropFrame(benchmark::State& state) { bench::SkipMissingPeer(state, "libavutil"); }
void AvutilParseDropFrame(benchmark::State& state) { bench::SkipMissingPeer(state, "libavutil"); }
#endif
// The part before the slash must match the name of our drop-frame row, since that is what pairs
// the two.
BENCHMARK(AvutilFormatDropFrame)->Name("TimecodeFormat_2997DF/libavutil");
BENCHMARK(AvutilParseDropFrame)->Name("TimecodeParse_2997DF/libavutil");

}  // namespace
