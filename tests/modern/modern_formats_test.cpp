// The modern audio and picture formats and typed stream values: named channel layouts, sample
// sizes and pixel formats written into the WAV and BMP headers, values of every width read and
// written without a cast, and lengths beyond the streams' 32 bits refused rather than cut.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "test_support.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::ReadWholeFile;
using zavo_test::TempFolder;

// The error_code forms report every failure through the code, allocation failures included.
static_assert(std::is_nothrow_constructible_v<zavo::wav_writer, const fs::path&,
                                              const zavo::audio_format&, std::error_code&>);
static_assert(std::is_nothrow_constructible_v<zavo::wav_writer, const fs::path&,
                                              const Korrin::AudioInfo&, std::error_code&>);
static_assert(noexcept(zavo::open_port(std::declval<const fs::path&>(), zavo::access_modes::read,
                                       std::declval<std::error_code&>())));
static_assert(noexcept(zavo::open_read_stream(std::declval<const fs::path&>(), {},
                                              std::declval<std::error_code&>())));
static_assert(noexcept(zavo::create_write_stream(std::declval<const fs::path&>(), {},
                                                 std::declval<std::error_code&>())));
static_assert(noexcept(zavo::write_bmp(std::declval<const fs::path&>(), 1, 1,
                                       std::span<const std::byte>(), zavo::pixel_format::bgr_24,
                                       std::declval<std::error_code&>())));
static_assert(noexcept(zavo::read<std::uint16_t>(std::declval<zavo::read_stream&>(),
                                                 std::declval<std::error_code&>())));
static_assert(noexcept(std::declval<zavo::wav_writer&>().write(
    std::declval<const std::vector<float>&>(), std::declval<std::error_code&>())));

unsigned LittleEndianAt(const std::string& bytes, std::size_t offset, int width) {
  unsigned value = 0;
  for (int index = width - 1; index >= 0; --index) {
    value =
        value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<unsigned>(index)));
  }
  return value;
}

TEST(ModernAudioFormat, NamedLayoutsAndSizesMakeTheirHeaders) {
  struct Case {
    const char* name;
    zavo::audio_format format;
    unsigned formatTag, channels, blockAlign, bits;
  };
  const Case cases[] = {
      {"mono 16", {zavo::channel_layout::mono, zavo::sample_size::int16, 44100}, 1, 1, 2, 16},
      {"stereo float",
       {zavo::channel_layout::stereo, zavo::sample_size::float32, 48000},
       3,
       2,
       8,
       32},
      {"5.1 24",
       {zavo::channel_layout::surround_5_1, zavo::sample_size::int24, 48000},
       1,
       6,
       18,
       24},
      {"stereo 8", {zavo::channel_layout::stereo, zavo::sample_size::int8, 22050}, 1, 2, 2, 8},
      {"mono 64", {zavo::channel_layout::mono, zavo::sample_size::int64, 8000}, 1, 1, 8, 64},
  };
  TempFolder folder;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(zavo::channel_count(test.format.channels), test.channels);
    EXPECT_EQ(zavo::bits_per_sample(test.format.samples), test.bits);
    const fs::path file = folder.path() / "format.wav";
    {
      zavo::wav_writer wave(file, test.format);
      wave.finish();
    }
    const std::string bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(LittleEndianAt(bytes, 20, 2), test.formatTag);
    EXPECT_EQ(LittleEndianAt(bytes, 22, 2), test.channels);
    EXPECT_EQ(LittleEndianAt(bytes, 24, 4), static_cast<unsigned>(test.format.sample_rate));
    EXPECT_EQ(LittleEndianAt(bytes, 32, 2), test.blockAlign);
    EXPECT_EQ(LittleEndianAt(bytes, 34, 2), test.bits);
  }
}

// A format with no channel or rate, or a size made from a number that names no WAV sample
// (20 bits, the host's second 8-bit code, nothing at all), makes no file.
TEST(ModernAudioFormat, FormatsNoReaderTakesAreRefusedBeforeTheFileIsMade) {
  const zavo::audio_format refused[] = {
      {zavo::channel_layout{0}, zavo::sample_size::int16, 48000},
      {zavo::channel_layout::stereo, zavo::sample_size::int16, 0},
      {zavo::channel_layout::stereo, zavo::sample_size{4}, 48000},
      {zavo::channel_layout::stereo, zavo::sample_size{128}, 48000},
      {zavo::channel_layout::stereo, zavo::sample_size{0}, 48000},
  };
  TempFolder folder;
  const fs::path file = folder.path() / "refused.wav";
  for (const zavo::audio_format& format : refused) {
    std::error_code error;
    zavo::wav_writer wave(file, format, error);
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_THROW(zavo::wav_writer(file, format), std::system_error);
  }
}

// A vector or an array of samples is written as it stands, each sample little-endian.
TEST(ModernAudioFormat, SampleContainersAreWrittenWithoutASpan) {
  TempFolder folder;
  const fs::path file = folder.path() / "samples.wav";
  const std::vector<std::int16_t> shorts = {0x0102, -2};
  const std::array<std::int16_t, 2> more = {0x7F00, 0x0001};
  {
    zavo::wav_writer wave(file, zavo::audio_format{});
    wave.write(shorts);
    std::error_code error;
    wave.write(more, error);
    EXPECT_FALSE(error);
    wave.finish();
  }
  const std::string bytes = ReadWholeFile(file);
  ASSERT_EQ(bytes.size(), 52u);
  EXPECT_EQ(bytes.substr(44), std::string("\x02\x01\xFE\xFF\x00\x7F\x01\x00", 8));
}

// Pixels in B, G, R order from a vector of unsigned char, rows padded to four bytes in the
// file; the legacy codes that were not pixel sizes (24, 8) and those the face does not name
// are refused.
TEST(ModernPictureFormat, NamedPixelFormatsWriteTheirBitsAndRows) {
  struct Case {
    zavo::pixel_format format;
    unsigned bits;
    std::size_t rowPadding;  // for a 1-pixel-wide row
  };
  const Case cases[] = {
      {zavo::pixel_format::bgr_24, 24, 1},
      {zavo::pixel_format::bgrx_32, 32, 0},
  };
  TempFolder folder;
  const fs::path file = folder.path() / "picture.bmp";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.bits);
    const std::size_t pixelBytes = test.bits / 8;
    std::vector<unsigned char> pixels(2 * pixelBytes);
    for (std::size_t index = 0; index < pixels.size(); ++index) {
      pixels[index] = static_cast<unsigned char>(0xA0 + index);
    }
    zavo::write_bmp(file, 1, 2, pixels, test.format);
    const std::string bytes = ReadWholeFile(file);
    EXPECT_EQ(LittleEndianAt(bytes, 28, 2), test.bits);
    const std::string padding(test.rowPadding, '\0');
    const std::string top(reinterpret_cast<const char*>(pixels.data()), pixelBytes);
    const std::string bottom(reinterpret_cast<const char*>(pixels.data()) + pixelBytes, pixelBytes);
    // NOLINTNEXTLINE(performance-inefficient-string-concatenation): reads as the file lies
    EXPECT_EQ(bytes.substr(54), top + padding + bottom + padding);
  }
  const std::vector<unsigned char> pixels(6);
  for (const std::uint32_t code : {24u, 8u, 0x40u, 0x4u, 0u}) {
    std::error_code error;
    zavo::write_bmp(file, 1, 2, pixels, zavo::pixel_format{code}, error);
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter)) << code;
  }
}

// One value of each width and signedness, in each byte order, read back as written; the file
// holds them in that order.
TEST(ModernStreamValues, EveryTypeReadsBackWhatWasWrittenInEitherByteOrder) {
  struct Case {
    zavo::byte_order order;
    std::string expectedStart;  // the uint16 0xFEDC and the uint32 0x89ABCDEF
  };
  const Case cases[] = {
      {zavo::byte_orders::little_endian, std::string("\xDC\xFE\xEF\xCD\xAB\x89", 6)},
      {zavo::byte_orders::big_endian, std::string("\xFE\xDC\x89\xAB\xCD\xEF", 6)},
  };
  TempFolder folder;
  const fs::path file = folder.path() / "values.bin";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.order);
    const zavo::stream_options options{test.order, 16};
    {
      auto stream = zavo::create_write_stream(file, options);
      zavo::write(*stream, std::uint16_t{0xFEDC});
      zavo::write(*stream, std::uint32_t{0x89ABCDEF});
      zavo::write(*stream, std::uint64_t{0xF123456789ABCDEFull});
      zavo::write(*stream, std::int8_t{-2});
      zavo::write(*stream, std::uint8_t{0xFE});
      zavo::write(*stream, std::int16_t{-3});
      zavo::write(*stream, std::int32_t{-4});
      zavo::write(*stream, std::int64_t{-5});
      zavo::write(*stream, true);
      zavo::write(*stream, 1.5f);
      std::error_code error;
      zavo::write(*stream, -2.25, error);
      EXPECT_FALSE(error);
      ASSERT_EQ(stream->Flush(1), 0u);
    }
    EXPECT_EQ(ReadWholeFile(file).substr(0, 6), test.expectedStart);

    auto stream = zavo::open_read_stream(file, options);
    EXPECT_EQ(zavo::read<std::uint16_t>(*stream), 0xFEDC);
    EXPECT_EQ(zavo::read<std::uint32_t>(*stream), 0x89ABCDEFu);
    EXPECT_EQ(zavo::read<std::uint64_t>(*stream), 0xF123456789ABCDEFull);
    EXPECT_EQ(zavo::read<std::int8_t>(*stream), -2);
    EXPECT_EQ(zavo::read<std::uint8_t>(*stream), 0xFE);
    EXPECT_EQ(zavo::read<std::int16_t>(*stream), -3);
    EXPECT_EQ(zavo::read<std::int32_t>(*stream), -4);
    EXPECT_EQ(zavo::read<std::int64_t>(*stream), -5);
    EXPECT_TRUE(zavo::read<bool>(*stream));
    EXPECT_EQ(zavo::read<float>(*stream), 1.5f);
    EXPECT_EQ(zavo::read<double>(*stream), -2.25);

    std::error_code error;
    EXPECT_EQ(zavo::read<std::uint32_t>(*stream, error), 0u);
    EXPECT_EQ(error, zavo::make_error_code(kErr_FileRead)) << "a read past the end";
    EXPECT_THROW(static_cast<void>(zavo::read<std::uint16_t>(*stream)), std::system_error);
  }
}

constexpr std::size_t kPast32Bits = (std::size_t{1} << 32) + 16;

// A length that the streams' 32-bit calls cannot hold is refused before anything moves: cut to
// its low 32 bits it would read, skip or write 16 bytes and report success.
TEST(ModernStreamValues, LengthsBeyond32BitsAreRefusedNotCut) {
  if constexpr (sizeof(std::size_t) > 4) {
    TempFolder folder;
    const fs::path file = folder.path() / "short.bin";
    zavo_test::WriteWholeFile(file, std::string(64, '\x5A'));
    auto stream = zavo::open_read_stream(file);

    // Never touched: the refusal comes before the stream reads into it.
    const std::unique_ptr<std::byte[]> huge(new (std::nothrow) std::byte[kPast32Bits]);
    if (!huge) GTEST_SKIP() << "no address space for a buffer past 4 GiB";
    std::error_code error;
    zavo::read(*stream, std::span(huge.get(), kPast32Bits), error);
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    zavo::skip(*stream, kPast32Bits, error);
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    std::uint32_t position = 1;
    ASSERT_EQ(stream->GetPos(&position), 0u);
    EXPECT_EQ(position, 0u);

    auto out = zavo::create_write_stream(folder.path() / "out.bin");
    zavo::write(*out, std::span<const std::byte>(huge.get(), kPast32Bits), error);
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    ASSERT_EQ(out->Flush(1), 0u);
    EXPECT_EQ(fs::file_size(folder.path() / "out.bin"), 0u);

    static_cast<void>(zavo::create_write_stream(
        folder.path() / "buffer.bin", {zavo::byte_orders::little_endian, kPast32Bits}, error));
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
    static_cast<void>(
        zavo::open_read_stream(file, {zavo::byte_orders::little_endian, kPast32Bits}, error));
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  }
}

// Within 32 bits the byte forms read, skip and write as the legacy calls do.
TEST(ModernStreamValues, ByteSpansReadSkipAndWrite) {
  TempFolder folder;
  const fs::path file = folder.path() / "bytes.bin";
  const std::array<std::byte, 4> written = {std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}};
  {
    auto out = zavo::create_write_stream(file);
    zavo::write(*out, written);
    zavo::write(*out, std::span(written).first(2));
  }
  auto stream = zavo::open_read_stream(file);
  zavo::skip(*stream, 1);
  std::array<std::byte, 4> read{};
  zavo::read(*stream, read);
  EXPECT_EQ(read,
            (std::array<std::byte, 4>{std::byte{2}, std::byte{3}, std::byte{4}, std::byte{1}}));
  std::error_code error;
  zavo::read(*stream, read, error);
  EXPECT_EQ(error, zavo::make_error_code(kErr_FileRead)) << "four bytes where one is left";
}

}  // namespace
