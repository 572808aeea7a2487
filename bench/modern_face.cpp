// The modern interface against the legacy calls it is made of, on the same input in the same
// run: placeholder substitution (format vs the two VReplace calls, with wide integers and with
// UTF-8 text as a legacy caller has to prepare them), the validating UTF-8 conversion vs the
// replacing one, Base64 in the other layouts and strictly decoded vs Encode and Decode (and vs
// the round trip a legacy caller needs for a strict answer), timecode parsing (the strict
// parser vs StringToTime alone, and vs StringToTime with the display check that a legacy caller
// needs for the same answer) and one second of stereo audio written as a WAV file (wav_writer
// vs PCMFileWriter over a stream it is handed). Then the named media time (display and parse
// against the legacy codes), typed unsigned reads against ReadInt and a cast, the WAV from a
// named format, and write_bmp against BMPFileWriter. Rows are named <what>_<who>, the legacy
// call being the peer. Also publishing on a station (publish vs
// StationUtils::BroadcastMessage) and asking the folder registry for a registered folder
// (register_folder vs RegisterFolder).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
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

// Wide integers: the face writes them itself; a legacy caller writes them into a string of
// its own and passes that with the 'w' letter.
void FormatWide_modern(benchmark::State& state) {
  const std::size_t size = 123456789012;
  const std::uint64_t frames = 987654321;
  for (auto _ : state) benchmark::DoNotOptimize(zavo::format(u"^1 bytes, ^2 frames", size, frames));
}

std::u16string DecimalText(std::uint64_t value) {
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::u16string(&digits[0], end);
}

void FormatWide_legacy(benchmark::State& state) {
  const std::size_t size = 123456789012;
  const std::uint64_t frames = 987654321;
  const auto* types = reinterpret_cast<const unsigned char*>("ww");
  for (auto _ : state) {
    const std::u16string sizeText = DecimalText(size);
    const std::u16string framesText = DecimalText(frames);
    std::uint32_t count = 0;
    Korrin::StringUtils::VReplace(u"^1 bytes, ^2 frames", nullptr, &count, types, sizeText.c_str(),
                                  framesText.c_str());
    std::u16string text(count, u'\0');
    Korrin::StringUtils::VReplace(u"^1 bytes, ^2 frames", text.data(), &count, types,
                                  sizeText.c_str(), framesText.c_str());
    benchmark::DoNotOptimize(text);
  }
}

String8 AsString8(const std::string& text) {
  return String8(reinterpret_cast<const char8_t*>(text.data()), text.size());
}

// A UTF-8 message and argument: the legacy caller converts both, substitutes, and converts back.
void FormatUtf8_modern(benchmark::State& state) {
  const std::string name = "clip_0042_caf\xC3\xA9.mov";
  for (auto _ : state) benchmark::DoNotOptimize(zavo::format("^1: frame ^2", name, 1234));
}

void FormatUtf8_legacy(benchmark::State& state) {
  using Korrin::StringUtils::VReplace;
  const std::string name = "clip_0042_caf\xC3\xA9.mov";
  const std::string message = "^1: frame ^2";
  const auto* types = reinterpret_cast<const unsigned char*>("wi");
  for (auto _ : state) {
    const String16 wideMessage = Korrin::StringUtils::VUTF8ToUTF16(AsString8(message));
    const String16 wideName = Korrin::StringUtils::VUTF8ToUTF16(AsString8(name));
    std::uint32_t count = 0;
    VReplace(wideMessage.c_str(), nullptr, &count, types, wideName.c_str(), 1234);
    std::u16string text(count, u'\0');
    VReplace(wideMessage.c_str(), text.data(), &count, types, wideName.c_str(), 1234);
    const String8 utf8 = Korrin::StringUtils::VUTF16ToUTF8(text);
    benchmark::DoNotOptimize(std::string(utf8.begin(), utf8.end()));
  }
}

// 64 KiB of UTF-8, mostly 7-bit with a two-byte and a three-byte character in each line.
std::string MixedUtf8() {
  std::string text;
  while (text.size() < std::size_t{64} * 1024)
    text += "Sc\xC3\xA8ne 12, prise 3 \xE2\x80\x94 bon pour le montage.\n";
  return text;
}

void Utf8ToUtf16_strict(benchmark::State& state) {
  const std::string text = MixedUtf8();
  for (auto _ : state) benchmark::DoNotOptimize(zavo::to_utf16_strict(text));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void Utf8ToUtf16_legacy(benchmark::State& state) {
  const std::string text = MixedUtf8();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Korrin::StringUtils::VUTF8ToUTF16(AsString8(text)));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

std::vector<unsigned char> Block64k() {
  std::vector<unsigned char> block(std::size_t{64} * 1024);
  for (std::size_t index = 0; index < block.size(); ++index) {
    block[index] = static_cast<unsigned char>(index * 2654435761u >> 13);
  }
  return block;
}

void Base64Encode_legacy(benchmark::State& state) {
  const std::vector<unsigned char> block = Block64k();
  for (auto _ : state) benchmark::DoNotOptimize(Korrin::Encode(block));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(block.size()));
}

void Base64Encode_modernMime(benchmark::State& state) {
  const std::vector<unsigned char> block = Block64k();
  const auto bytes = std::as_bytes(std::span(block));
  for (auto _ : state)
    benchmark::DoNotOptimize(zavo::base64_encode(bytes, zavo::base64_layout::mime));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(block.size()));
}

void Base64Encode_modernSingleLine(benchmark::State& state) {
  const std::vector<unsigned char> block = Block64k();
  const auto bytes = std::as_bytes(std::span(block));
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::base64_encode(bytes, zavo::base64_layout::single_line));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(block.size()));
}

void Base64Decode_legacy(benchmark::State& state) {
  const String16 text = Korrin::Encode(Block64k());
  for (auto _ : state) benchmark::DoNotOptimize(Korrin::Decode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// The strict answer from the legacy calls alone: the text is taken only when encoding what it
// decodes to gives the text again.
void Base64Decode_legacyStrict(benchmark::State& state) {
  const String16 text = Korrin::Encode(Block64k());
  for (auto _ : state) {
    std::vector<unsigned char> bytes = Korrin::Decode(text);
    if (Korrin::Encode(bytes) != text) bytes.clear();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void Base64Decode_strict(benchmark::State& state) {
  const String16 text = Korrin::Encode(Block64k());
  for (auto _ : state) benchmark::DoNotOptimize(zavo::base64_decode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void Base64Decode_legacyMime(benchmark::State& state) {
  const std::vector<unsigned char> block = Block64k();
  const std::u16string text =
      zavo::base64_encode(std::as_bytes(std::span(block)), zavo::base64_layout::mime);
  for (auto _ : state) benchmark::DoNotOptimize(Korrin::Decode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void Base64Decode_strictMime(benchmark::State& state) {
  const std::vector<unsigned char> block = Block64k();
  const std::u16string text =
      zavo::base64_encode(std::as_bytes(std::span(block)), zavo::base64_layout::mime);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::base64_decode(text, zavo::base64_breaks::any_layout));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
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

// Media time with names against the legacy codes it wraps.
void TimecodeShow_named(benchmark::State& state) {
  const zavo::media_time time = zavo::media_time::from_frames(150123, zavo::frame_rates::ntsc);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::format_timecode(time, zavo::timecode_format::ntsc_drop_frame,
                                                   zavo::frame_rates::ntsc));
  }
}

// The frames-separator form has no legacy call; its cost is the named display's plus the
// change of two separators.
void TimecodeShow_namedFramesSeparator(benchmark::State& state) {
  const zavo::media_time time = zavo::media_time::from_frames(150123, zavo::frame_rates::ntsc);
  zavo::timecode_style style;
  style.drop_frame = zavo::drop_frame_marks::frames_separator;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::format_timecode(time, zavo::timecode_format::ntsc_drop_frame,
                                                   zavo::frame_rates::ntsc, style));
  }
}

void TimecodeShow_legacy(benchmark::State& state) {
  const Zavo::Time time(150123, kNtsc);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Zavo::Timecode(time, kNtsc, kDropFrame).GetString());
  }
}

void TimecodeParse_named(benchmark::State& state) {
  const std::u16string text = u"01;23;45;12";
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::parse_timecode(text, zavo::timecode_format::ntsc_drop_frame,
                                                  zavo::frame_rates::ntsc));
  }
}

// A frames-separator text is compared twice: with the display, then with its marked form.
void TimecodeParse_namedFramesSeparator(benchmark::State& state) {
  const std::u16string text = u"01:23:45;12";
  for (auto _ : state) {
    benchmark::DoNotOptimize(zavo::parse_timecode(text, zavo::timecode_format::ntsc_drop_frame,
                                                  zavo::frame_rates::ntsc));
  }
}

// 64 KiB of unsigned 32-bit values read one at a time: zavo::read against ReadInt and a cast.
constexpr int kValues = 16384;

ScratchFile& ValuesFile() {
  static ScratchFile file("values.bin");
  static const bool written = [] {
    const std::vector<char> bytes(std::size_t{kValues} * 4, '\x5A');
    std::FILE* out = std::fopen(file.path().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return true;
  }();
  static_cast<void>(written);
  return file;
}

void StreamReadUnsigned_modern(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stream = zavo::open_read_stream(ValuesFile().path());
    state.ResumeTiming();
    std::uint32_t sum = 0;
    for (int value = 0; value < kValues; ++value) sum += zavo::read<std::uint32_t>(*stream);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void StreamReadUnsigned_legacy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stream = zavo::open_read_stream(ValuesFile().path());
    state.ResumeTiming();
    std::uint32_t sum = 0;
    for (int value = 0; value < kValues; ++value) {
      std::int32_t read = 0;
      stream->ReadInt(&read);
      sum += static_cast<std::uint32_t>(read);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

// The WAV of WavWrite_modern from a named format and the vector itself.
void WavWrite_named(benchmark::State& state) {
  const ScratchFile file("named.wav");
  const zavo::audio_format stereo{zavo::channel_layout::stereo, zavo::sample_size::int16, 48000};
  for (auto _ : state) {
    zavo::wav_writer writer(file.path(), stereo);
    for (int block = 0; block < kBlocks; ++block) writer.write(kBlock);
    writer.finish();
  }
  state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<long long>(kBlock.size() * 2));
}

// A 640 × 360 picture: write_bmp with a named format against the legacy writer.
constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 360;
const std::vector<unsigned char> kPicture(std::size_t{kWidth} * kHeight * 3, 0x7F);

void BmpWrite_modern(benchmark::State& state) {
  const ScratchFile file("modern.bmp");
  for (auto _ : state) zavo::write_bmp(file.path(), kWidth, kHeight, kPicture);
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(kPicture.size()));
}

void BmpWrite_legacy(benchmark::State& state) {
  const ScratchFile file("legacy.bmp");
  const String16 path = zavo::to_library_path(file.path());
  for (auto _ : state) {
    Zavo::BMPFileWriter writer;
    writer.SetBMPProperties(Korrin::VSize{kWidth, kHeight}, 32);
    writer.OpenNewFile(path.c_str());
    std::uint32_t unused = 0;
    writer.WriteBMP(kPicture.data(), kWidth * 3, 0, unused);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(kPicture.size()));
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
  [[nodiscard]] std::filesystem::path Media() const { return path_ / "media" / "day1"; }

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
BENCHMARK(FormatWide_modern);
BENCHMARK(FormatWide_legacy);
BENCHMARK(FormatUtf8_modern);
BENCHMARK(FormatUtf8_legacy);
BENCHMARK(Utf8ToUtf16_strict);
BENCHMARK(Utf8ToUtf16_legacy);
BENCHMARK(Base64Encode_legacy);
BENCHMARK(Base64Encode_modernMime);
BENCHMARK(Base64Encode_modernSingleLine);
BENCHMARK(Base64Decode_legacy);
BENCHMARK(Base64Decode_legacyStrict);
BENCHMARK(Base64Decode_strict);
BENCHMARK(Base64Decode_legacyMime);
BENCHMARK(Base64Decode_strictMime);
BENCHMARK(TimecodeParse_strict);
BENCHMARK(TimecodeParse_legacy);
BENCHMARK(TimecodeParse_legacyStrict);
BENCHMARK(WavWrite_modern);
BENCHMARK(WavWrite_legacy);
BENCHMARK(TimecodeShow_named);
BENCHMARK(TimecodeShow_namedFramesSeparator);
BENCHMARK(TimecodeShow_legacy);
BENCHMARK(TimecodeParse_named);
BENCHMARK(TimecodeParse_namedFramesSeparator);
BENCHMARK(StreamReadUnsigned_modern);
BENCHMARK(StreamReadUnsigned_legacy);
BENCHMARK(WavWrite_named);
BENCHMARK(BmpWrite_modern);
BENCHMARK(BmpWrite_legacy);
BENCHMARK(Publish_legacy)->Arg(1)->Arg(10);
BENCHMARK(Publish_modernToLegacyListeners)->Arg(1)->Arg(10);
BENCHMARK(Publish_modern)->Arg(1)->Arg(10);
BENCHMARK(RegisterFolder_legacy);
BENCHMARK(RegisterFolder_legacyFromPath);
BENCHMARK(RegisterFolder_modern);

}  // namespace
