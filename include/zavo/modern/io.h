// Ports, streams and the WAV and BMP writers for new code: owners that cannot be mistaken.
// A factory hands out a std::unique_ptr that owns the object (and a stream owns its port);
// nothing here deletes a file, and nothing takes over an object the caller keeps.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ranges>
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

// A file port with 64-bit positions, as open_port makes it.
using file_port = Korrin::CPortEx;
// A buffered read stream over a port, as open_read_stream makes it; read values with zavo::read.
using read_stream = Korrin::CReadStream;
// A buffered write stream over a port, as create_write_stream makes it; write values with
// zavo::write.
using write_stream = Korrin::CWriteStream;

// How open_port opens its file.
using access_mode = Korrin::AccessMode;
namespace access_modes {
// An existing file, for reading.
inline constexpr access_mode read = Korrin::kAccessMode_Read;
// Created, or truncated when it exists; for reading and writing.
inline constexpr access_mode write = Korrin::kAccessMode_Write;
// Opened with its content, or created when missing; for reading and writing.
inline constexpr access_mode read_write = Korrin::kAccessMode_ReadWrite;
}  // namespace access_modes

// The byte order of a file's multi-byte values.
using byte_order = Korrin::KorrByteOrdering;
namespace byte_orders {
// Least significant byte first.
inline constexpr byte_order little_endian = Korrin::kByteOrder_LittleEndian;
// Most significant byte first.
inline constexpr byte_order big_endian = Korrin::kByteOrder_BigEndian;
}  // namespace byte_orders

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

// A file port with 64-bit positions over the file, opened as `mode` says (access_modes: read
// an existing file; write, creating or truncating; read and write, creating when missing).
// The file stays when the port is destroyed. Fails with kErr_FileOpen.
[[nodiscard]] ZAVO_API owned<Korrin::CPortEx> open_port(const std::filesystem::path& path,
                                                        Korrin::AccessMode mode,
                                                        std::error_code& error) noexcept;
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
  // The stream's buffer, in bytes: at most 4 GiB - 1, which the stream's 32-bit sizes hold.
  std::size_t bufferSize = std::size_t{64} * 1024;
};

// A read stream over an existing file, owning its port. Fails with kErr_BadParameter for a
// buffer of 4 GiB or more, kErr_FileOpen, or kErr_FileTooLarge for a file of 4 GiB or more,
// which the stream's 32-bit positions and size cannot cover (open_port reads such a file).
[[nodiscard]] ZAVO_API owned<Korrin::CReadStream> open_read_stream(
    const std::filesystem::path& path, const stream_options& options,
    std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline owned<Korrin::CReadStream> open_read_stream(
    const std::filesystem::path& path, const stream_options& options = {}) {
  std::error_code error;
  auto stream = open_read_stream(path, options, error);
  detail::ThrowIfFailed(error, "zavo::open_read_stream");
  return stream;
}

// A write stream into a new or truncated file, owning its port (64-bit positions). Destroying
// it flushes what it holds; call Flush(1) first to learn whether that succeeds. Fails with
// kErr_BadParameter for a buffer of 4 GiB or more, or kErr_FileOpen.
[[nodiscard]] ZAVO_API owned<Korrin::CWriteStream> create_write_stream(
    const std::filesystem::path& path, const stream_options& options,
    std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline owned<Korrin::CWriteStream> create_write_stream(
    const std::filesystem::path& path, const stream_options& options = {}) {
  std::error_code error;
  auto stream = create_write_stream(path, options, error);
  detail::ThrowIfFailed(error, "zavo::create_write_stream");
  return stream;
}

// The values a stream reads and writes by type: a byte (bool, 8-bit integers), 16, 32 and
// 64-bit integers with or without sign, and the two IEEE floating-point sizes, each in the
// stream's byte order. An unsigned value has the bits of the signed one of its size.
template <class Value>
concept stream_value = std::same_as<Value, bool> || std::same_as<Value, std::uint8_t> ||
    std::same_as<Value, std::int8_t> || std::same_as<Value, std::uint16_t> ||
    std::same_as<Value, std::int16_t> || std::same_as<Value, std::uint32_t> ||
    std::same_as<Value, std::int32_t> || std::same_as<Value, std::uint64_t> ||
    std::same_as<Value, std::int64_t> || std::same_as<Value, unsigned long long> ||
    std::same_as<Value, long long> || std::same_as<Value, float> || std::same_as<Value, double>;

namespace detail {

// The legacy read of the value's size, whose signed result carries the unsigned value's bits.
template <stream_value Value>
ResultCode ReadValue(Korrin::CReadStream& stream, Value& value) noexcept {
  if constexpr (std::same_as<Value, bool>) {
    unsigned char byte = 0;
    const ResultCode code = stream.ReadBool(&byte);
    value = byte != 0;
    return code;
  } else if constexpr (std::same_as<Value, float>) {
    return stream.ReadFloat(&value);
  } else if constexpr (std::same_as<Value, double>) {
    return stream.ReadDouble(&value);
  } else {
    using Legacy = std::conditional_t<
        sizeof(Value) == 1, unsigned char,
        std::conditional_t<sizeof(Value) == 2, std::int16_t,
                           std::conditional_t<sizeof(Value) == 4, std::int32_t, long long>>>;
    Legacy legacy = 0;
    ResultCode code;
    if constexpr (sizeof(Value) == 1) {
      code = stream.ReadByte(&legacy);
    } else if constexpr (sizeof(Value) == 2) {
      code = stream.ReadShort(&legacy);
    } else {
      code = stream.ReadInt(&legacy);
    }
    value = std::bit_cast<Value>(legacy);
    return code;
  }
}

// The legacy write of the value's size, given the unsigned value's bits as a signed one.
template <stream_value Value>
ResultCode WriteValue(Korrin::CWriteStream& stream, Value value) noexcept {
  if constexpr (std::same_as<Value, bool>) {
    return stream.PutBool(value ? 1 : 0);
  } else if constexpr (std::same_as<Value, float>) {
    return stream.PutFloat(value);
  } else if constexpr (std::same_as<Value, double>) {
    return stream.PutDouble(value);
  } else if constexpr (sizeof(Value) == 1) {
    return stream.PutByte(std::bit_cast<unsigned char>(value));
  } else if constexpr (sizeof(Value) == 2) {
    return stream.PutShort(std::bit_cast<std::int16_t>(value));
  } else if constexpr (sizeof(Value) == 4) {
    return stream.PutInt(std::bit_cast<std::int32_t>(value));
  } else {
    return stream.PutInt64(std::bit_cast<long long>(value));
  }
}

}  // namespace detail

// Reads one value of the type named, `read<std::uint16_t>(stream, error)`; 0 (false) and the
// stream's code on failure (kErr_FileRead past the end of a file).
template <stream_value Value>
[[nodiscard]] Value read(read_stream& stream, std::error_code& error) noexcept {
  Value value{};
  detail::Failed(detail::ReadValue(stream, value), error);
  return value;
}
// As above, throwing std::system_error on failure.
template <stream_value Value>
[[nodiscard]] Value read(read_stream& stream) {
  std::error_code error;
  const auto value = read<Value>(stream, error);
  detail::ThrowIfFailed(error, "zavo::read");
  return value;
}

// Writes one value, as its type is: `write(stream, std::uint32_t{7}, error)`.
template <stream_value Value>
void write(write_stream& stream, Value value, std::error_code& error) noexcept {
  detail::Failed(detail::WriteValue(stream, value), error);
}
// As above, throwing std::system_error on failure.
template <stream_value Value>
void write(write_stream& stream, Value value) {
  std::error_code error;
  write(stream, value, error);
  detail::ThrowIfFailed(error, "zavo::write");
}

// Fills `bytes` from the stream. kErr_BadParameter, before anything is read, for 4 GiB or
// more at once, which the stream's 32-bit lengths do not hold; else the stream's code.
ZAVO_API void read(read_stream& stream, std::span<std::byte> bytes,
                   std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
inline void read(read_stream& stream, std::span<std::byte> bytes) {
  std::error_code error;
  read(stream, bytes, error);
  detail::ThrowIfFailed(error, "zavo::read");
}
// Writes the bytes to the stream; kErr_BadParameter, before anything is written, for 4 GiB or
// more at once; else the stream's code.
ZAVO_API void write(write_stream& stream, std::span<const std::byte> bytes,
                    std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
inline void write(write_stream& stream, std::span<const std::byte> bytes) {
  std::error_code error;
  write(stream, bytes, error);
  detail::ThrowIfFailed(error, "zavo::write");
}
// Moves the read position forward by `count` bytes; kErr_BadParameter, before the position
// moves, for 4 GiB or more; else the stream's code.
ZAVO_API void skip(read_stream& stream, std::size_t count, std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
inline void skip(read_stream& stream, std::size_t count) {
  std::error_code error;
  skip(stream, count, error);
  detail::ThrowIfFailed(error, "zavo::skip");
}

// The channels of a sound: one bit a channel, in the speaker order of WAV channel masks. The
// WAV header records how many there are. Another mask is written channel_layout{mask}.
enum class channel_layout : std::uint32_t {
  mono = 0x4,           // front centre
  stereo = 0x3,         // front left, front right
  surround_5_1 = 0x3F,  // front left, right and centre, low frequency, back left and right
};
// The number of channels: the bits set in the layout.
[[nodiscard]] inline std::uint32_t channel_count(channel_layout layout) noexcept {
  return Korrin::ZavoAudioModeToNumberOfChannels(static_cast<std::uint32_t>(layout));
}

// The sample formats a WAV file can hold, each sample in the machine's byte order in memory
// and little-endian in the file.
enum class sample_size : std::uint32_t {
  int8 = Korrin::kVAudioSampleSize_8Bit,           // unsigned, 128 the silence (the WAV rule)
  int16 = Korrin::kVAudioSampleSize_16Bit,         // signed
  int24 = Korrin::kVAudioSampleSize_24Bit,         // signed, three bytes
  int32 = Korrin::kVAudioSampleSize_32Bit,         // signed
  int64 = Korrin::kVAudioSampleSize_64Bit,         // signed
  float32 = Korrin::kVAudioSampleSize_32BitFloat,  // IEEE floating point
};
// The bits of one sample.
[[nodiscard]] inline std::uint32_t bits_per_sample(sample_size size) noexcept {
  return Korrin::ZavoAudioSampleSizeToBitsPerSample(
      static_cast<Korrin::enumVAudioSampleSize>(size));
}

// A sound's format: its channels, the size of its samples, and samples a second (each
// channel's; a block of one sample of every channel is written sample_rate times a second).
struct audio_format {
  channel_layout channels = channel_layout::stereo;  // the channels present
  sample_size samples = sample_size::int16;          // the size and kind of one sample
  std::int32_t sample_rate = 48000;                  // samples a second of each channel
};

// One WAV file, written through Zavo::PCMFileWriter: begun when made, samples appended by
// write, and ended by finish, which reports whether the header and the last bytes reached the
// file. A writer destroyed before finish finishes quietly. Sample bytes go to the file as they
// are given; typed samples go little-endian, the file's order, on every machine.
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
             std::error_code& error) noexcept;
  // The file in `format`, refused as above (a sample_rate of 0 or less, a channel_layout with
  // no channel, or a sample_size not named here).
  wav_writer(const std::filesystem::path& path, const audio_format& format);
  // As above, setting `error` instead of throwing.
  wav_writer(const std::filesystem::path& path, const audio_format& format,
             std::error_code& error) noexcept;
  wav_writer(const wav_writer&) = delete;
  wav_writer& operator=(const wav_writer&) = delete;
  ~wav_writer();

  // Appends the sample bytes; throws std::system_error on failure.
  void write(std::span<const std::byte> samples);
  // Appends the sample bytes; kErr_FileWrite for more than 4 GiB at once, or the writer's code.
  void write(std::span<const std::byte> samples, std::error_code& error) noexcept;
  // Samples of an arithmetic type held together (a std::vector, std::array, std::span or an
  // array), each put little-endian.
  template <std::ranges::contiguous_range Samples>
  requires std::ranges::sized_range<Samples> &&
      std::is_arithmetic_v<std::ranges::range_value_t<Samples>>
  void write(const Samples& samples) {
    std::error_code error;
    write(samples, error);
    detail::ThrowIfFailed(error, "zavo::wav_writer::write");
  }
  // As above, setting `error` instead of throwing.
  template <std::ranges::contiguous_range Samples>
  requires std::ranges::sized_range<Samples> &&
      std::is_arithmetic_v<std::ranges::range_value_t<Samples>>
  void write(const Samples& samples, std::error_code& error) noexcept {
    WriteLittleEndian(std::as_bytes(std::span(samples)),
                      sizeof(std::ranges::range_value_t<Samples>), error);
  }

  // Ends the file. After a failure the file stays under way and finish may be tried again; once
  // a write has failed, the file has failed for good and every later write and finish reports
  // that failure.
  void finish();
  // As above, setting `error` instead of throwing.
  void finish(std::error_code& error) noexcept;

private:
  void Begin(const std::filesystem::path& path, const Korrin::AudioInfo& info,
             std::error_code& error) noexcept;
  // Appends samples of `sampleSize` bytes each, every one with its bytes little-endian.
  void WriteLittleEndian(std::span<const std::byte> samples, std::size_t sampleSize,
                         std::error_code& error) noexcept;

  Zavo::PCMFileWriter writer_;
};

// How a BMP file's pixels are laid out: each pixel's bytes in blue, green, red order (blue
// first), as BMP files store them.
enum class pixel_format : std::uint32_t {
  bgr_24 = 0x20,   // three bytes a pixel: blue, green, red
  bgrx_32 = 0x80,  // four bytes a pixel: blue, green, red, and a byte readers leave unused
};

// One BMP file of `width` × `height` pixels in `format`, rows top-down and packed without gaps
// (the writer pads each row in the file). Fails with kErr_BadParameter when the pixels do not
// hold exactly that many bytes, kErr_FileOpen when the file cannot be made, or the writer's
// code.
ZAVO_API void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                        std::span<const std::byte> pixels, pixel_format format,
                        std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
inline void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                      std::span<const std::byte> pixels,
                      pixel_format format = pixel_format::bgr_24) {
  std::error_code error;
  write_bmp(path, width, height, pixels, format, error);
  detail::ThrowIfFailed(error, "zavo::write_bmp");
}
// The pixels as unsigned char (a std::vector<unsigned char>, say); as above.
inline void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                      std::span<const unsigned char> pixels, pixel_format format,
                      std::error_code& error) noexcept {
  write_bmp(path, width, height, std::as_bytes(pixels), format, error);
}
// As above, throwing std::system_error on failure.
inline void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                      std::span<const unsigned char> pixels,
                      pixel_format format = pixel_format::bgr_24) {
  write_bmp(path, width, height, std::as_bytes(pixels), format);
}

}  // namespace zavo
