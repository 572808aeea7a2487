// Media writers: a one-second tone as a wave file and a colour gradient as a BMP file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tour.h"
#include "zavo/frame.h"
#include "zavo/io.h"
#include "zavo/time.h"

namespace {

// The overload with an error code does not throw, so a file that could not be created is reported
// as 0 bytes, the same as an empty one.
std::uintmax_t FileSize(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

void WriteTone(tour::Context& context) {
  const std::int32_t sampleRate = 48000;
  // As many samples as the rate has in a second, on one channel, make the tone one second long.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / sampleRate;
    // The peak of 10000 stays well inside the 16-bit range of 32767, so the cast cannot overflow;
    // it only cuts off the fraction.
    samples[i] = static_cast<std::int16_t>(10000.0 * std::sin(phase));
  }

  Korrin::AudioInfo info{};
  info.audioMode = 0x4;  // one channel: centre
  info.sampleSize = Korrin::kVAudioSampleSize_16Bit;
  info.sampleRate = sampleRate;

  // The name is appended directly, so libraryRoot must already end with a separator. The size is
  // later looked up through context.root, so both must name the same folder.
  const String16 path = context.libraryRoot + u"tone.wav";
  // The port belongs to this function until the stream is built on it, which is why a failed Open
  // deletes it here. After that the stream owns the port and the writer the stream, so neither is
  // deleted below.
  auto* port = new Korrin::CFilePort(Korrin::kAccessMode_Write, 0);
  if (port->Open(path.c_str()) != 0) {
    delete port;
    std::printf("  could not create tone.wav\n");
    return;
  }
  // The writer takes the stream over and releases it when the file is complete.
  auto* stream = new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, 4096, 0, false);
  Zavo::PCMFileWriter writer;
  ResultCode result = writer.BeginWriting(stream, info);
  // The length is in bytes, not samples: 48000 * 2 = 96000. After a failure the remaining steps
  // are skipped, so the code printed is that of the first step that failed.
  const auto length = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  if (result == 0) result = writer.WriteSamples(samples.data(), length);
  if (result == 0) result = writer.EndWriting();
  std::printf("  tone.wav: one second of 440 Hz, 48 kHz mono 16-bit, %ju bytes (result 0x%X)\n",
              FileSize(context.root / "tone.wav"), result);
}

void WriteGradient(tour::Context& context) {
  const Korrin::VSize size{50, 30};
  const std::uint32_t colourSpace = 32;  // three bytes a pixel: blue, green, red
  std::vector<unsigned char> pixels;
  for (std::int32_t y = 0; y < size.height; ++y) {
    for (std::int32_t x = 0; x < size.width; ++x) {
      // Dividing by the size less one makes the last row reach exactly 255: 255 * 29 / 29. Both
      // sides must therefore be at least 2, or the divisor is zero.
      pixels.push_back(static_cast<unsigned char>(255 * y / (size.height - 1)));  // blue
      pixels.push_back(static_cast<unsigned char>(128));                          // green
      pixels.push_back(static_cast<unsigned char>(255 * x / (size.width - 1)));   // red
    }
  }

  const String16 path = context.libraryRoot + u"gradient.bmp";
  Zavo::BMPFileWriter writer(path.c_str());
  writer.SetBMPProperties(size, colourSpace);
  std::uint32_t unused = 0;
  // The pixels are packed without gaps, so a row is width * 3 bytes from the next.
  const ResultCode result = writer.WriteBMP(pixels.data(), size.width * 3, 0, unused);
  // The 150 and 152 are fixed in the text and must follow the width: 50 * 3 = 150, rounded up to a
  // multiple of four as BMP rows are.
  std::printf("  gradient.bmp: %d x %d, rows of 150 bytes padded to 152, %ju bytes (result 0x%X)\n",
              size.width, size.height, FileSize(context.root / "gradient.bmp"), result);
}

void ShowWriters(tour::Context& context) {
  WriteTone(context);
  WriteGradient(context);
}

}  // namespace

ZAVO_TOUR_STEP(45, "Writers: a tone as a wave file, a gradient as a BMP file", ShowWriters);
