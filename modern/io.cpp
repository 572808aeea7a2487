// Ports, streams and writers of the modern interface, over the legacy classes.
#include "zavo/modern/io.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "modern/library_path.h"
#include "modern/whole_file_read_port.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io/bmp_file_writer.h"
#include "zavo/io/file_ports.h"
#include "zavo/modern/files.h"

namespace zavo {
namespace {

constexpr std::uint32_t kStartOfFile = 0;
constexpr bool kClosePortWithStream = true;

// A read stream's positions and size are 32-bit: a larger file would be read as its low 4 GiB
// and reported by that size.
constexpr unsigned long long kLargestStreamFile = std::numeric_limits<std::uint32_t>::max();

// The most that one legacy call takes in its 32-bit length.
constexpr std::size_t kLargestLength = std::numeric_limits<std::uint32_t>::max();

// The error_code forms do not throw: a failed allocation in the library below is reported as
// kErr_OutOfMemory, with an empty result.
template <class Body>
auto ReportingOutOfMemory(std::error_code& error, Body body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    error = make_error_code(kErr_OutOfMemory);
    return decltype(body())();
  }
}

// A format whose header a reader can take: at least one channel, a positive rate, and a sample
// size the header describes in whole bytes (not 20 bits, whose block size the header rounds
// down, nor an unknown code, which has no bits at all).
bool ReadersCanTake(const Korrin::AudioInfo& info) {
  const std::uint32_t bits = Korrin::ZavoAudioSampleSizeToBitsPerSample(info.sampleSize);
  return Korrin::ZavoAudioModeToNumberOfChannels(info.audioMode) > 0 && info.sampleRate > 0 &&
         bits > 0 && bits % 8 == 0;
}

// The named sizes only: the legacy record has codes (the second 8-bit one) that sample_size
// does not name, and a sample_size made from another number names none.
bool IsNamed(sample_size size) {
  switch (size) {
    case sample_size::int8:
    case sample_size::int16:
    case sample_size::int24:
    case sample_size::int32:
    case sample_size::int64:
    case sample_size::float32:
      return true;
  }
  return false;
}

bool IsNamed(pixel_format format) {
  return format == pixel_format::bgr_24 || format == pixel_format::bgrx_32;
}

// The legacy record that a modern format describes; the host's own fields are zero. A size
// that is not named becomes the code of no size, which the writer refuses.
Korrin::AudioInfo LegacyAudioInfo(const audio_format& format) {
  constexpr auto kNoSampleSize = static_cast<Korrin::enumVAudioSampleSize>(0);
  Korrin::AudioInfo info{};
  info.audioMode = static_cast<std::uint32_t>(format.channels);
  info.sampleSize = IsNamed(format.samples)
                        ? static_cast<Korrin::enumVAudioSampleSize>(format.samples)
                        : kNoSampleSize;
  info.sampleRate = format.sample_rate;
  return info;
}

owned<Korrin::CPortEx> OpenPort(const std::filesystem::path& path, Korrin::AccessMode mode,
                                std::error_code& error) {
  const std::optional<String16> libraryPath = detail::LibraryPathToUse(path);
  if (!libraryPath) {
    error = make_error_code(kErr_BadParameter);
    return nullptr;
  }
  Korrin::CVAutoPtr<Korrin::CPortEx> port = Korrin::CPortEx::FilePort(libraryPath->c_str(), mode);
  if (!port) {
    error = make_error_code(kErr_FileOpen);
    return nullptr;
  }
  error.clear();
  return owned<Korrin::CPortEx>(port.release());
}

owned<Korrin::CReadStream> OpenReadStream(const std::filesystem::path& path,
                                          const stream_options& options, std::error_code& error) {
  const std::optional<String16> libraryPath = detail::LibraryPathToUse(path);
  if (!libraryPath || options.bufferSize > kLargestLength) {
    error = make_error_code(kErr_BadParameter);
    return nullptr;
  }
  std::unique_ptr<WholeFileReadPort> port(new (std::nothrow) WholeFileReadPort());
  if (!port || port->Open(libraryPath->c_str()) != 0) {
    error = make_error_code(kErr_FileOpen);
    return nullptr;
  }
  if (port->WholeSize() > kLargestStreamFile) {
    error = make_error_code(kErr_FileTooLarge);
    return nullptr;
  }
  error.clear();
  // Given by pointer, the port belongs to the stream from here on.
  return owned<Korrin::CReadStream>(new Korrin::CReadStream(
      port.release(), options.byteOrder, static_cast<std::uint32_t>(options.bufferSize),
      kStartOfFile, kClosePortWithStream));
}

owned<Korrin::CWriteStream> CreateWriteStream(const std::filesystem::path& path,
                                              const stream_options& options,
                                              std::error_code& error) {
  if (options.bufferSize > kLargestLength) {
    error = make_error_code(kErr_BadParameter);
    return nullptr;
  }
  owned<Korrin::CPortEx> port = OpenPort(path, Korrin::kAccessMode_Write, error);
  if (!port) return nullptr;
  // Given by pointer, the port belongs to the stream from here on.
  return owned<Korrin::CWriteStream>(new Korrin::CWriteStream(
      port.release(), options.byteOrder, static_cast<std::uint32_t>(options.bufferSize),
      kStartOfFile, kClosePortWithStream));
}

}  // namespace

void library_deleter::operator()(Korrin::CPortEx* port) const noexcept { delete port; }
void library_deleter::operator()(Korrin::CReadStream* stream) const noexcept { delete stream; }
void library_deleter::operator()(Korrin::CWriteStream* stream) const noexcept { delete stream; }

owned<Korrin::CPortEx> open_port(const std::filesystem::path& path, Korrin::AccessMode mode,
                                 std::error_code& error) noexcept {
  return ReportingOutOfMemory(error, [&] { return OpenPort(path, mode, error); });
}

owned<Korrin::CReadStream> open_read_stream(const std::filesystem::path& path,
                                            const stream_options& options,
                                            std::error_code& error) noexcept {
  return ReportingOutOfMemory(error, [&] { return OpenReadStream(path, options, error); });
}

owned<Korrin::CWriteStream> create_write_stream(const std::filesystem::path& path,
                                                const stream_options& options,
                                                std::error_code& error) noexcept {
  return ReportingOutOfMemory(error, [&] { return CreateWriteStream(path, options, error); });
}

void read(read_stream& stream, std::span<std::byte> bytes, std::error_code& error) noexcept {
  if (bytes.size() > kLargestLength) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  detail::Failed(stream.Read(static_cast<std::uint32_t>(bytes.size()), bytes.data()), error);
}

void write(write_stream& stream, std::span<const std::byte> bytes,
           std::error_code& error) noexcept {
  if (bytes.size() > kLargestLength) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  detail::Failed(stream.Write(static_cast<std::uint32_t>(bytes.size()), bytes.data()), error);
}

void skip(read_stream& stream, std::size_t count, std::error_code& error) noexcept {
  if (count > kLargestLength) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  detail::Failed(stream.Skip(static_cast<std::uint32_t>(count)), error);
}

wav_writer::wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info) {
  std::error_code error;
  Begin(path, info, error);
  detail::ThrowIfFailed(error, "zavo::wav_writer");
}

wav_writer::wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info,
                       std::error_code& error) noexcept {
  Begin(path, info, error);
}

wav_writer::wav_writer(const std::filesystem::path& path, const audio_format& format)
    : wav_writer(path, LegacyAudioInfo(format)) {}

wav_writer::wav_writer(const std::filesystem::path& path, const audio_format& format,
                       std::error_code& error) noexcept {
  Begin(path, LegacyAudioInfo(format), error);
}

// The legacy writer finishes the file, and so releases the stream, when it is destroyed.
wav_writer::~wav_writer() = default;

void wav_writer::Begin(const std::filesystem::path& path, const Korrin::AudioInfo& info,
                       std::error_code& error) noexcept {
  // Refused before the file is made, so that an existing file keeps its bytes.
  if (!ReadersCanTake(info)) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  owned<Korrin::CWriteStream> stream = create_write_stream(path, stream_options{}, error);
  if (!stream) return;
  // BeginWriting takes the stream over once it has read its position; a little-endian stream
  // given to an idle writer fails only there, so the position is read first, while a failure
  // still leaves the stream here to be destroyed.
  unsigned long long position = 0;
  if (detail::Failed(stream->GetPosW(&position), error)) return;
  Korrin::CWriteStream* const handedOver = stream.release();
  detail::Failed(writer_.BeginWriting(handedOver, info), error);
}

void wav_writer::write(std::span<const std::byte> samples) {
  std::error_code error;
  write(samples, error);
  detail::ThrowIfFailed(error, "zavo::wav_writer::write");
}

void wav_writer::write(std::span<const std::byte> samples, std::error_code& error) noexcept {
  if (samples.size() > kLargestLength) {
    error = make_error_code(kErr_FileWrite);
    return;
  }
  const auto length = static_cast<std::uint32_t>(samples.size());
  detail::Failed(writer_.WriteSamples(samples.data(), length), error);
}

void wav_writer::WriteLittleEndian(std::span<const std::byte> samples, std::size_t sampleSize,
                                   std::error_code& error) noexcept {
  if (std::endian::native == std::endian::little || sampleSize == 1 || samples.empty()) {
    write(samples, error);
    return;
  }
  if (samples.size() > UINT32_MAX) {
    error = make_error_code(kErr_FileWrite);
    return;
  }
  // The samples go through a small buffer of whole samples, each with its bytes reversed.
  std::array<std::byte, 4096> chunk;
  const std::size_t chunkBytes = chunk.size() / sampleSize * sampleSize;
  for (std::size_t start = 0; start < samples.size(); start += chunkBytes) {
    const std::span<const std::byte> part =
        samples.subspan(start).first(std::min(chunkBytes, samples.size() - start));
    for (std::size_t offset = 0; offset < part.size(); offset += sampleSize) {
      std::reverse_copy(part.data() + offset, part.data() + offset + sampleSize,
                        chunk.data() + offset);
    }
    const auto length = static_cast<std::uint32_t>(part.size());
    if (detail::Failed(writer_.WriteSamples(chunk.data(), length), error)) return;
  }
}

void wav_writer::finish() {
  std::error_code error;
  finish(error);
  detail::ThrowIfFailed(error, "zavo::wav_writer::finish");
}

void wav_writer::finish(std::error_code& error) noexcept {
  detail::Failed(writer_.EndWriting(), error);
}

namespace {

void WriteBmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
              std::span<const std::byte> pixels, pixel_format format, std::error_code& error) {
  const auto colourSpace = static_cast<std::uint32_t>(format);
  const std::uint32_t pixelSize = Korrin::VColourSpacetoNumberofBytes(colourSpace);
  const long long rowSize = static_cast<long long>(width) * pixelSize;
  if (!IsNamed(format) || width <= 0 || height <= 0 || rowSize > INT32_MAX ||
      static_cast<unsigned long long>(rowSize) * static_cast<unsigned long long>(height) !=
          pixels.size()) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  Zavo::BMPFileWriter writer;
  static_cast<void>(writer.SetBMPProperties(Korrin::VSize{width, height}, colourSpace));
  const std::optional<String16> libraryPath = detail::LibraryPathToUse(path);
  if (!libraryPath) {
    error = make_error_code(kErr_BadParameter);
    return;
  }
  if (detail::Failed(writer.OpenNewFile(libraryPath->c_str()), error)) return;
  std::uint32_t unused = 0;
  detail::Failed(writer.WriteBMP(reinterpret_cast<const unsigned char*>(pixels.data()),
                                 static_cast<std::int32_t>(rowSize), 0, unused),
                 error);
}

}  // namespace

void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
               std::span<const std::byte> pixels, pixel_format format,
               std::error_code& error) noexcept {
  ReportingOutOfMemory(error, [&] { WriteBmp(path, width, height, pixels, format, error); });
}

}  // namespace zavo
