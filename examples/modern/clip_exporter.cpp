// A clip exporter with the modern interface: a second of a tone as WAV and a frame as BMP,
// with no stream to hand over and no buffer to size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "zavo/modern.h"

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zavo-clip";
  std::filesystem::create_directories(folder);
  try {
    Korrin::AudioInfo stereo{};
    stereo.audioMode = 0x3;  // left and right
    stereo.sampleSize = Korrin::kVAudioSampleSize_16Bit;
    stereo.sampleRate = 48000;

    std::vector<std::int16_t> samples;
    for (int index = 0; index < 48000; ++index) {
      const auto value = static_cast<std::int16_t>(8000 * std::sin(index * 0.0576));
      samples.insert(samples.end(), {value, value});
    }
    zavo::wav_writer wave(folder / "tone.wav", stereo);
    wave.write(std::span<const std::int16_t>(samples));
    wave.finish();

    std::vector<std::byte> pixels(std::size_t{64} * 36 * 3, std::byte{0x80});
    zavo::write_bmp(folder / "frame.bmp", 64, 36, pixels);

    for (const auto& file : zavo::list_files(folder, {.extensions = {u".WAV", u".bmp"}})) {
      std::printf("%s: %ju bytes\n", file.filename().string().c_str(),
                  static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    }
  } catch (const std::system_error& failure) {
    std::printf("export failed: %s\n", failure.what());
    return 1;
  }
  std::filesystem::remove_all(folder);
  return 0;
}
