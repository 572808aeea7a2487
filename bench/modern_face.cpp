// The modern interface against the legacy calls it is made of, on the same input in the same
// run: placeholder substitution (format vs the two VReplace calls), timecode parsing (the strict
// parser vs StringToTime alone, and vs StringToTime with the display check that a legacy caller
// needs for the same answer) and one second of stereo audio written as a WAV file (wav_writer
// vs PCMFileWriter over a stream it is handed). Rows are named <what>/<who>, the legacy call
// being the peer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scratch_file.h"
#include "zavo/io.h"
#include "zavo/modern.h"
#include "zavo/strings.h"
#include "zavo/time.h"

namespace {

void Format_modern(benchmark::State& state) {
  const std::u16string name = u"clip_0042.mov";
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zavo::format(u"^1: frame ^2 of ^3 at ^4 fps", name, 1234, 5000u, 29.97));
  }
}

void Format_legacy(benchmark::State& state) {
  const std::u16string name = u"clip_0042.mov";
  const auto* types = reinterpret_cast<const unsigned char*>("wiud");
  for (auto _ : state) {
    std::uint32_t count = 0;
    Korrin::StringUtils::VReplace(u"^1: frame ^2 of ^3 at ^4 fps", nullptr, &count, types,
                                  name.c_str(), 1234, 5000u, 29.97);
    std::u16string text(count, u'\0');
    Korrin::StringUtils::VReplace(u"^1: frame ^2 of ^3 at ^4 fps", text.data(), &count, types,
                                  name.c_str(), 1234, 5000u, 29.97);
    benchmark::DoNotOptimize(text);
  }
}

constexpr std::uint32_t kDropFrame = Zavo::kTimecodeFormat_NTSC_DropFrame;
const Zavo::FrameRate kNtsc = Zavo::FrameRates::kFrameRate_VideoNTSC;

void TimecodeParse_strict(benchmark::State& state) {
  const std::u16string text = u"01;23;45;12";
  for (auto _ : state) benchmark::DoNotOptimize(zavo::parse_timecode(text, kDropFrame, kNtsc));
}

void TimecodeParse_legacy(benchmark::State& state) {
  const std::u16string text = u"01;23;45;12";
  for (auto _ : state) {
    benchmark::DoNotOptimize(Zavo::Timecode::StringToTime(text, kNtsc, kDropFrame, false));
  }
}

// The same strict answer from the legacy calls alone: the text is taken only when the time it
// gives is shown as that same text.
void TimecodeParse_legacyStrict(benchmark::State& state) {
  const std::u16string text = u"01;23;45;12";
  for (auto _ : state) {
    const Zavo::Time time = Zavo::Timecode::StringToTime(text, kNtsc, kDropFrame, false);
    const bool exact = Zavo::Timecode(time, kNtsc, kDropFrame).GetString() == text;
    benchmark::DoNotOptimize(exact ? time : Zavo::kTime_Invalid);
  }
}

Korrin::AudioInfo Stereo16At48k() {
  Korrin::AudioInfo info{};
  info.audioMode = 0x3;
  info.sampleSize = Korrin::kVAudioSampleSize_16Bit;
  info.sampleRate = 48000;
  return info;
}

// One second in blocks of 10 ms.
const std::vector<std::int16_t> kBlock(std::size_t{480} * 2, 1000);
constexpr int kBlocks = 100;

void WavWrite_modern(benchmark::State& state) {
  const ScratchFile file("modern.wav");
  for (auto _ : state) {
    zavo::wav_writer writer(file.path(), Stereo16At48k());
    for (int block = 0; block < kBlocks; ++block) writer.write(std::span(kBlock));
    writer.finish();
  }
  state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<long long>(kBlock.size() * 2));
}

void WavWrite_legacy(benchmark::State& state) {
  const ScratchFile file("legacy.wav");
  const String16 path = zavo::to_library_path(file.path());
  const auto length = static_cast<std::uint32_t>(kBlock.size() * 2);
  for (auto _ : state) {
    Zavo::PCMFileWriter writer;
    auto port = Korrin::CPortEx::FilePort(path.c_str(), Korrin::kAccessMode_Write);
    writer.BeginWriting(new Korrin::CWriteStream(port.release(), Korrin::kByteOrder_LittleEndian,
                                                 64 * 1024, 0, true),
                        Stereo16At48k());
    for (int block = 0; block < kBlocks; ++block) writer.WriteSamples(kBlock.data(), length);
    writer.EndWriting();
  }
  state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<long long>(kBlock.size() * 2));
}

BENCHMARK(Format_modern);
BENCHMARK(Format_legacy);
BENCHMARK(TimecodeParse_strict);
BENCHMARK(TimecodeParse_legacy);
BENCHMARK(TimecodeParse_legacyStrict);
BENCHMARK(WavWrite_modern);
BENCHMARK(WavWrite_legacy);

}  // namespace
