// The modern interface against the legacy calls it is made of, on the same input in the same
// run: placeholder substitution (format vs the two VReplace calls), timecode parsing (the strict
// parser vs StringToTime alone, and vs StringToTime with the display check that a legacy caller
// needs for the same answer) and one second of stereo audio written as a WAV file (wav_writer
// vs PCMFileWriter over a stream it is handed). Rows are named <what>/<who>, the legacy call
// being the peer. Also publishing on a station (publish vs StationUtils::BroadcastMessage) and
// asking the folder registry for a registered folder (register_folder vs RegisterFolder).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scratch_file.h"
#include "zavo/folders.h"
#include "zavo/io.h"
#include "zavo/messaging.h"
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
const std::vector<std::int16_t> kBlock(480 * 2, 1000);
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

// --- Publishing: a message to 1 and 10 listeners of one station, found by its name ---

class CountingListener final : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message& message) override { total += message.GetID(); }
  std::uint64_t total = 0;
};

void CountDeliveries(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The legacy broadcast by identifier to legacy listeners.
void Publish_legacy(benchmark::State& state) {
  Zavo::StationRegistry::RegisterStation(u8"bench", nullptr);
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  for (CountingListener& listener : listeners)
    Zavo::StationUtils::AddListener(u8"bench", &listener);
  const Zavo::Message message(1);
  for (auto _ : state) Zavo::StationUtils::BroadcastMessage(u8"bench", message);
  CountDeliveries(state);
  listeners.clear();
  Zavo::StationRegistry::DisposeStation(u8"bench");
}

// zavo::publish to the same legacy listeners: what the counting publish adds to the broadcast.
void Publish_modernToLegacyListeners(benchmark::State& state) {
  const zavo::station station = zavo::make_station("bench");
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  for (CountingListener& listener : listeners)
    Zavo::StationUtils::AddListener(u8"bench", &listener);
  const zavo::station_message message(1);
  for (auto _ : state) benchmark::DoNotOptimize(zavo::publish("bench", message));
  CountDeliveries(state);
}

// zavo::publish to subscriptions with lambdas, as a modern tool subscribes.
void Publish_modern(benchmark::State& state) {
  const zavo::station station = zavo::make_station("bench");
  std::uint64_t total = 0;
  std::vector<zavo::subscription> subscriptions;
  for (std::int64_t index = 0; index < state.range(0); ++index) {
    subscriptions.push_back(zavo::subscribe(
        station, [&total](const zavo::station_message& message) { total += message.GetID(); }));
  }
  const zavo::station_message message(1);
  for (auto _ : state) benchmark::DoNotOptimize(zavo::publish("bench", message));
  benchmark::DoNotOptimize(total);
  CountDeliveries(state);
}

// --- The folder registry: asking for a folder registered before ---

class RegistryRoot {
public:
  RegistryRoot()
      : path_(std::filesystem::temp_directory_path() /
              ("zavo-bench-" + std::to_string(::getpid()) + "-registry")),
        session_(zavo::start_library(path_)) {}
  ~RegistryRoot() {
    session_.end();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RegistryRoot(const RegistryRoot&) = delete;
  RegistryRoot& operator=(const RegistryRoot&) = delete;
  std::filesystem::path Media() const { return path_ / "media" / "day1"; }

private:
  std::filesystem::path path_;
  zavo::library_session session_;
};

void RegisterFolder_legacy(benchmark::State& state) {
  const RegistryRoot root;
  const String16 folder = zavo::to_library_path(root.Media());
  String16 cacheFile;
  FolderRegistrar::RegisterFolder(folder, u"proxy", cacheFile);
  for (auto _ : state) {
    String16 answer;
    benchmark::DoNotOptimize(FolderRegistrar::RegisterFolder(folder, u"proxy", answer));
    benchmark::DoNotOptimize(answer);
  }
}

// The legacy call from and to std::filesystem::path, as a tool that keeps its paths so does.
void RegisterFolder_legacyFromPath(benchmark::State& state) {
  const RegistryRoot root;
  const std::filesystem::path folder = root.Media();
  static_cast<void>(zavo::register_folder(folder, u"proxy"));
  for (auto _ : state) {
    String16 answer;
    benchmark::DoNotOptimize(
        FolderRegistrar::RegisterFolder(zavo::to_library_path(folder), u"proxy", answer));
    benchmark::DoNotOptimize(zavo::to_path(answer));
  }
}

void RegisterFolder_modern(benchmark::State& state) {
  const RegistryRoot root;
  const std::filesystem::path folder = root.Media();
  static_cast<void>(zavo::register_folder(folder, u"proxy"));
  for (auto _ : state) benchmark::DoNotOptimize(zavo::register_folder(folder, u"proxy"));
}

BENCHMARK(Format_modern);
BENCHMARK(Format_legacy);
BENCHMARK(TimecodeParse_strict);
BENCHMARK(TimecodeParse_legacy);
BENCHMARK(TimecodeParse_legacyStrict);
BENCHMARK(WavWrite_modern);
BENCHMARK(WavWrite_legacy);
BENCHMARK(Publish_legacy)->Arg(1)->Arg(10);
BENCHMARK(Publish_modernToLegacyListeners)->Arg(1)->Arg(10);
BENCHMARK(Publish_modern)->Arg(1)->Arg(10);
BENCHMARK(RegisterFolder_legacy);
BENCHMARK(RegisterFolder_legacyFromPath);
BENCHMARK(RegisterFolder_modern);

}  // namespace
