// Ports, streams and writers of the modern interface, over the legacy classes.
#include "zavo/modern/io.h"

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

// A format whose header a reader can take: at least one channel, a positive rate, and a sample
// size the header describes in whole bytes (not 20 bits, whose block size the header rounds
// down, nor an unknown code, which has no bits at all).
bool ReadersCanTake(const Korrin::AudioInfo& info) {
  const std::uint32_t bits = Korrin::ZavoAudioSampleSizeToBitsPerSample(info.sampleSize);
  return Korrin::ZavoAudioModeToNumberOfChannels(info.audioMode) > 0 && info.sampleRate > 0 &&
         bits > 0 && bits % 8 == 0;
}

}  // namespace

void library_deleter::operator()(Korrin::CPortEx* port) const noexcept { delete port; }
void library_deleter::operator()(Korrin::CReadStream* stream) const noexcept { delete stream; }
void library_deleter::operator()(Korrin::CWriteStream* stream) const noexcept { delete stream; }

owned<Korrin::CPortEx> open_port(const std::filesystem::path& path, Korrin::AccessMode mode,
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

owned<Korrin::CReadStream> open_read_stream(const std::filesystem::path& path,
                                            const stream_options& options, std::error_code& error) {
  const std::optional<String16> libraryPath = detail::LibraryPathToUse(path);
  if (!libraryPath) {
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
      port.release(), options.byteOrder, options.bufferSize, kStartOfFile, kClosePortWithStream));
}

owned<Korrin::CWriteStream> create_write_stream(const std::filesystem::path& path,
                                                const stream_options& options,
                                                std::error_code& error) {
  owned<Korrin::CPortEx> port = open_port(path, Korrin::kAccessMode_Write, error);
  if (!port) return nullptr;
  // Given by pointer, the port belongs to the stream from here on.
  return owned<Korrin::CWriteStream>(new Korrin::CWriteStream(
      port.release(), options.byteOrder, options.bufferSize, kStartOfFile, kClosePortWithStream));
}

wav_writer::wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info) {
  std::error_code error;
  Begin(path, info, error);
  detail::ThrowIfFailed(error, "zavo::wav_writer");
}

wav_writer::wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info,
                       std::error_code& error) {
  Begin(path, info, error);
}

// The legacy writer finishes the file, and so releases the stream, when it is destroyed.
wav_writer::~wav_writer() = default;

void wav_writer::Begin(const std::filesystem::path& path, const Korrin::AudioInfo& info,
                       std::error_code& error) {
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

void wav_writer::write(std::span<const std::byte> samples, std::error_code& error) {
  if (samples.size() > UINT32_MAX) {
    error = make_error_code(kErr_FileWrite);
    return;
  }
  const auto length = static_cast<std::uint32_t>(samples.size());
  detail::Failed(writer_.WriteSamples(samples.data(), length), error);
}

void wav_writer::finish() {
  std::error_code error;
  finish(error);
  detail::ThrowIfFailed(error, "zavo::wav_writer::finish");
}

void wav_writer::finish(std::error_code& error) { detail::Failed(writer_.EndWriting(), error); }

void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
               std::span<const std::byte> pixels, std::uint32_t colourSpace,
               std::error_code& error) {
  const std::uint32_t pixelSize = Korrin::VColourSpacetoNumberofBytes(colourSpace);
  const long long rowSize = static_cast<long long>(width) * pixelSize;
  if (width <= 0 || height <= 0 || pixelSize == 0 || rowSize > INT32_MAX ||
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

}  // namespace zavo
