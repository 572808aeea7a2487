// A clip exporter with the modern interface: two seconds of a stereo tone as WAV and a test
// picture as BMP, both named from the clip's 29.97 drop-frame timecode, and the WAV read back.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "zavo/modern.h"

namespace {

constexpr std::int32_t kSampleRate = 48000;
constexpr std::size_t kFrames = 2 * std::size_t{kSampleRate};  // two seconds
constexpr std::uint32_t kChannels = 2;
constexpr std::uint32_t kDataBytes = std::uint32_t{kFrames * kChannels * sizeof(float)};
constexpr std::int32_t kWidth = 64;
constexpr std::int32_t kHeight = 36;

// A 440 Hz sine at a quarter of full scale, the same sample on both channels.
std::vector<float> StereoSine() {
  constexpr float step = 2.0f * std::numbers::pi_v<float> * 440.0f / float{kSampleRate};
  std::vector<float> samples;
  samples.reserve(kFrames * kChannels);
  float phase = 0.0f;
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    const float value = 0.25f * std::sin(phase);
    samples.insert(samples.end(), {value, value});
    phase = std::fmod(phase + step, 2.0f * std::numbers::pi_v<float>);
  }
  return samples;
}

// Eight vertical colour bars (white, yellow, cyan, green, magenta, red, blue, black), each
// pixel's bytes blue, green, red as the BMP holds them.
std::vector<std::byte> ColourBars() {
  constexpr std::byte on{0xC0};
  constexpr std::byte off{0x00};
  constexpr std::array<std::array<std::byte, 3>, 8> bars{{{on, on, on},
                                                          {off, on, on},
                                                          {on, on, off},
                                                          {off, on, off},
                                                          {on, off, on},
                                                          {off, off, on},
                                                          {on, off, off},
                                                          {off, off, off}}};
  std::vector<std::byte> pixels;
  for (std::int32_t row = 0; row < kHeight; ++row) {
    for (std::size_t column = 0; column < std::size_t{kWidth}; ++column) {
      const auto& bar = bars[column * bars.size() / std::size_t{kWidth}];
      pixels.insert(pixels.end(), bar.begin(), bar.end());
    }
  }
  return pixels;
}

// Reads four bytes and tells whether they are the tag's characters.
bool ReadTag(zavo::read_stream& wave, std::string_view tag) {
  std::array<std::byte, 4> bytes{};
  zavo::read(wave, bytes);
  return std::ranges::equal(bytes, std::as_bytes(std::span(tag)));
}

// True when the file is the canonical WAV of the samples: a 32-bit float stereo header at
// the rate, then exactly these samples.
bool HoldsSamples(const std::filesystem::path& file, const std::vector<float>& samples) {
  const auto wave = zavo::open_read_stream(file);
  bool ok = ReadTag(*wave, "RIFF") && zavo::read<std::uint32_t>(*wave) == 36 + kDataBytes;
  ok = ok && ReadTag(*wave, "WAVE") && ReadTag(*wave, "fmt ");
  ok = ok && zavo::read<std::uint32_t>(*wave) == 16;
  ok = ok && zavo::read<std::uint16_t>(*wave) == 3;  // IEEE floating point
  ok = ok && zavo::read<std::uint16_t>(*wave) == kChannels;
  ok = ok && zavo::read<std::uint32_t>(*wave) == std::uint32_t{kSampleRate};
  ok = ok && zavo::read<std::uint32_t>(*wave) ==
                 std::uint32_t{kSampleRate} * kChannels * 4;     // bytes a second
  ok = ok && zavo::read<std::uint16_t>(*wave) == kChannels * 4;  // bytes a block
  ok = ok && zavo::read<std::uint16_t>(*wave) == 32;             // bits a sample
  ok = ok && ReadTag(*wave, "data") && zavo::read<std::uint32_t>(*wave) == kDataBytes;
  if (!ok) return false;
  std::vector<float> readBack(samples.size());
  for (float& sample : readBack) sample = zavo::read<float>(*wave);
  return readBack == samples && std::filesystem::file_size(file) == 44 + kDataBytes;
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zavo-clip-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  bool ok = false;
  try {
    // The clip starts one minute into the reel: frame 1800 at 29.97 drop-frame.
    const zavo::media_time start = zavo::media_time::from_frames(1800, zavo::frame_rates::ntsc);
    std::u16string name = zavo::format_timecode(start, zavo::timecode_format::ntsc_drop_frame,
                                                zavo::frame_rates::ntsc);
    ok = name == u"00;01;00;02";
    std::ranges::replace(name, u';', u'-');  // a name any file system takes
    const std::filesystem::path sound = folder / (u"clip_" + name + u".wav");
    const std::filesystem::path picture = folder / (u"clip_" + name + u".bmp");

    const std::vector<float> samples = StereoSine();
    zavo::wav_writer wave(sound, zavo::audio_format{.channels = zavo::channel_layout::stereo,
                                                    .samples = zavo::sample_size::float32,
                                                    .sample_rate = kSampleRate});
    wave.write(samples);
    wave.finish();

    zavo::write_bmp(picture, kWidth, kHeight, ColourBars(), zavo::pixel_format::bgr_24);

    ok = ok && HoldsSamples(sound, samples);
    // The header, then rows of 64 pixels of 3 bytes: 192 bytes, a multiple of 4, so unpadded.
    ok = ok && std::filesystem::file_size(picture) == 54 + 192 * kHeight;
    for (const auto& file : zavo::list_files(folder, {.extensions = {u".WAV", u".bmp"}})) {
      std::printf("%s: %ju bytes\n", file.filename().string().c_str(),
                  std::uintmax_t{std::filesystem::file_size(file)});
    }
    std::printf("the WAV read back %s\n", ok ? "as written" : "WRONG");
  } catch (const std::system_error& failure) {
    std::printf("export failed: %s\n", failure.what());
    ok = false;
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
