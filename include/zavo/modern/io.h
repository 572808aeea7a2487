// Ports, streams and the WAV and BMP writers for new code: owners that cannot be mistaken.
// A factory hands out a std::unique_ptr that owns the object (and a stream owns its port);
// nothing here deletes a file, and nothing takes over an object the caller keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <type_traits>

#include "zavo/export.h"
#include "zavo/io/pcm_file_writer.h"
#include "zavo/io/ports.h"
#include "zavo/io/read_stream.h"
#include "zavo/io/write_stream.h"
#include "zavo/modern/errors.h"
#include "zavo/time/media_format.h"

namespace zavo {

// Destroys ports and streams inside the library that made them.
struct ZAVO_API library_deleter {
  // Deletes the port.
  void operator()(Korrin::CPortEx* port) const noexcept;
  // Deletes the stream, and with it the port it owns.
  void operator()(Korrin::CReadStream* stream) const noexcept;
  // Deletes the stream, and with it the port it owns, after handing it the pending bytes.
  void operator()(Korrin::CWriteStream* stream) const noexcept;
};
template <class T>
// An object made by the library, deleted by library_deleter.
using owned = std::unique_ptr<T, library_deleter>;

// A file port with 64-bit positions over the file, opened as `mode` says (Korrin::AccessMode:
// read an existing file; write, creating or truncating; read and write, creating when
// missing). The file stays when the port is destroyed. Fails with kErr_FileOpen.
[[nodiscard]] ZAVO_API owned<Korrin::CPortEx> open_port(const std::filesystem::path& path,
                                                        Korrin::AccessMode mode,
                                                        std::error_code& error);
// As above, throwing std::system_error on failure.
[[nodiscard]] inline owned<Korrin::CPortEx> open_port(const std::filesystem::path& path,
                                                      Korrin::AccessMode mode) {
  std::error_code error;
  auto port = open_port(path, mode, error);
  detail::ThrowIfFailed(error, "zavo::open_port");
  return port;
}

// How a stream made here reads or writes its file.
struct stream_options {
  // The byte order of the file's multi-byte values.
  Korrin::KorrByteOrdering byteOrder = Korrin::kByteOrder_LittleEndian;
  // The stream's buffer, in bytes.
  std::uint32_t bufferSize = 64 * 1024;
};

// A read stream over an existing file, owning its port. Fails with kErr_FileOpen, or with
// kErr_FileTooLarge for a file of 4 GiB or more, which the stream's 32-bit positions and size
// cannot cover (open_port reads such a file).
[[nodiscard]] ZAVO_API owned<Korrin::CReadStream> open_read_stream(
    const std::filesystem::path& path, const stream_options& options, std::error_code& error);
// As above, throwing std::system_error on failure.
[[nodiscard]] inline owned<Korrin::CReadStream> open_read_stream(
    const std::filesystem::path& path, const stream_options& options = {}) {
  std::error_code error;
  auto stream = open_read_stream(path, options, error);
  detail::ThrowIfFailed(error, "zavo::open_read_stream");
  return stream;
}

// A write stream into a new or truncated file, owning its port (64-bit positions). Destroying
// it flushes what it holds; call Flush(1) first to learn whether that succeeds.
[[nodiscard]] ZAVO_API owned<Korrin::CWriteStream> create_write_stream(
    const std::filesystem::path& path, const stream_options& options, std::error_code& error);
// As above, throwing std::system_error on failure.
[[nodiscard]] inline owned<Korrin::CWriteStream> create_write_stream(
    const std::filesystem::path& path, const stream_options& options = {}) {
  std::error_code error;
  auto stream = create_write_stream(path, options, error);
  detail::ThrowIfFailed(error, "zavo::create_write_stream");
  return stream;
}

// One WAV file, written through Zavo::PCMFileWriter: begun when made, samples appended by
// write, and ended by finish, which reports whether the header and the last bytes reached the
// file. A writer destroyed before finish finishes quietly. Sample bytes go to the file as they
// are in memory (little-endian on every supported machine), which is the file's order.
class ZAVO_API wav_writer {
public:
  // Creates (or truncates) the file and begins it. A format no reader can take (no channel in
  // audioMode, a sampleRate of 0 or less, or a sampleSize other than 8, 16, 24 or 32 bits
  // integer, 32-bit float or 64 bits) is refused with kErr_BadParameter before the file is
  // made or touched. The throwing form throws std::system_error (kErr_BadParameter,
  // kErr_FileOpen, or the writer's code); the other leaves the writer finished on failure.
  wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info);
  // As above, setting `error` instead of throwing.
  wav_writer(const std::filesystem::path& path, const Korrin::AudioInfo& info,
             std::error_code& error);
  wav_writer(const wav_writer&) = delete;
  wav_writer& operator=(const wav_writer&) = delete;
  ~wav_writer();

  // Appends the sample bytes; throws std::system_error on failure.
  void write(std::span<const std::byte> samples);
  // Appends the sample bytes; kErr_FileWrite for more than 4 GiB at once, or the writer's code.
  void write(std::span<const std::byte> samples, std::error_code& error);
  // Samples of an arithmetic type, as their bytes.
  template <class Sample>
  requires std::is_arithmetic_v<Sample>
  void write(std::span<const Sample> samples) { write(std::as_bytes(samples)); }
  // As above, setting `error` instead of throwing.
  template <class Sample>
  requires std::is_arithmetic_v<Sample>
  void write(std::span<const Sample> samples, std::error_code& error) {
    write(std::as_bytes(samples), error);
  }

  // Ends the file. After a failure the file stays under way and finish may be tried again; once
  // a write has failed, the file has failed for good and every later write and finish reports
  // that failure.
  void finish();
  // As above, setting `error` instead of throwing.
  void finish(std::error_code& error);

private:
  void Begin(const std::filesystem::path& path, const Korrin::AudioInfo& info,
             std::error_code& error);

  Zavo::PCMFileWriter writer_;
};

// One BMP file of `width` × `height` pixels, rows top-down and packed without gaps, three
// bytes a pixel (the writer's default colour space) unless `colourSpace` names another (see
// Korrin::VColourSpacetoNumberofBytes). Fails with kErr_BadParameter when the pixels do not
// hold exactly that many bytes, kErr_FileOpen when the file cannot be made, or the writer's
// code.
ZAVO_API void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                        std::span<const std::byte> pixels, std::uint32_t colourSpace,
                        std::error_code& error);
// As above, throwing std::system_error on failure.
inline void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                      std::span<const std::byte> pixels, std::uint32_t colourSpace = 32) {
  std::error_code error;
  write_bmp(path, width, height, pixels, colourSpace, error);
  detail::ThrowIfFailed(error, "zavo::write_bmp");
}

}  // namespace zavo
