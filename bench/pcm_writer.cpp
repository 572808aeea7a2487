// Sixty seconds of 48 kHz stereo 16-bit audio written as a wave file, in blocks of 100 ms:
// through PCMFileWriter over a file stream, and through libsndfile, to the same folder. The
// writer runs over streams with the library's usual 4 KiB buffer and with a 64 KiB one: a block
// larger than half the buffer goes to the port directly, after the buffer is topped up and
// flushed (two system calls a block); a smaller one is collected in the buffer. Rows are named
// <what>/<who>; throughput counts sample bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "peer_support.h"
#include "zavo/io.h"
#include "zavo/strings.h"
#include "zavo/time.h"

#ifdef ZAVO_BENCH_HAVE_SNDFILE
#include <sndfile.h>
#endif

namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kSeconds = 60;
constexpr int kBlockFrames = kSampleRate / 10;
constexpr long long kTotalFrames = static_cast<long long>(kSampleRate) * kSeconds;
constexpr long long kTotalBytes = kTotalFrames * kChannels * 2;

// 100 ms of a stereo tone, written again and again.
const std::vector<std::int16_t>& Block() {
  static const std::vector<std::int16_t> block = [] {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kBlockFrames) * kChannels);
    for (int frame = 0; frame < kBlockFrames; ++frame) {
      const double phase = 2.0 * 3.14159265358979 * 440.0 * frame / kSampleRate;
      const auto value = static_cast<std::int16_t>(12000.0 * std::sin(phase));
      samples[static_cast<std::size_t>(frame) * kChannels] = value;
      samples[static_cast<std::size_t>(frame) * kChannels + 1] = static_cast<std::int16_t>(-value);
    }
    return samples;
  }();
  return block;
}

std::filesystem::path OutputPath(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("zavo-bench-" + std::to_string(std::random_device{}()) + "-" + name);
}

// The library takes paths in its own form, with backslashes.
String16 LibraryPath(const std::filesystem::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return Korrin::StringUtils::VUTF8ToUTF16(String8(text.begin(), text.end()));
}

void WriteWithPCMFileWriter(benchmark::State& state, std::uint32_t bufferSize) {
  const std::filesystem::path path = OutputPath("writer.wav");
  const String16 libraryPath = LibraryPath(path);
  Korrin::AudioInfo info{};
  info.audioMode = 0x3;
  info.sampleSize = Korrin::kVAudioSampleSize_16Bit;
  info.sampleRate = kSampleRate;
  const std::uint32_t blockBytes = kBlockFrames * kChannels * 2;

  for (auto _ : state) {
    auto* port = new Korrin::CFilePort(Korrin::kAccessMode_Write, 0);
    if (port->Open(libraryPath.c_str()) != 0) {
      delete port;
      state.SkipWithError("cannot create the output file");
      break;
    }
    Zavo::PCMFileWriter writer;
    writer.BeginWriting(
        new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, bufferSize, 0, false),
        info);
    for (long long frame = 0; frame < kTotalFrames; frame += kBlockFrames) {
      writer.WriteSamples(Block().data(), blockBytes);
    }
    if (writer.EndWriting() != 0) state.SkipWithError("the wave file was not completed");
  }
  state.SetBytesProcessed(state.iterations() * kTotalBytes);
  std::filesystem::remove(path);
}

#ifdef ZAVO_BENCH_HAVE_SNDFILE
void WriteWithLibsndfile(benchmark::State& state) {
  const std::filesystem::path path = OutputPath("libsndfile.wav");
  for (auto _ : state) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      state.SkipWithError("cannot create the output file");
      break;
    }
    for (long long frame = 0; frame < kTotalFrames; frame += kBlockFrames) {
      sf_writef_short(file, Block().data(), kBlockFrames);
    }
    sf_close(file);
  }
  state.SetBytesProcessed(state.iterations() * kTotalBytes);
  std::filesystem::remove(path);
}
#else
void WriteWithLibsndfile(benchmark::State& state) { bench::SkipMissingPeer(state, "libsndfile"); }
#endif

}  // namespace

// libsndfile runs once beside each stream buffer size, so that each pair is measured together.
BENCHMARK_CAPTURE(WriteWithPCMFileWriter, 4KiB, 4096)
    ->Name("Wave60s_4KiBStream/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteWithLibsndfile)
    ->Name("Wave60s_4KiBStream/libsndfile")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteWithPCMFileWriter, 64KiB, 65536)
    ->Name("Wave60s_64KiBStream/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteWithLibsndfile)
    ->Name("Wave60s_64KiBStream/libsndfile")
    ->Unit(benchmark::kMillisecond);
