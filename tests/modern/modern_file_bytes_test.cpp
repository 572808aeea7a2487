// The WAV, BMP and stream files the library makes, compared byte for byte with fixed expected
// bytes: the files are the same whatever the byte order of the machine that writes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "test_support.h"
#include "zavo/io.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using zavo_test::TempFolder;

// Converts each char to unsigned char, so a byte such as 0xFE compares as 254 with the expected
// lists, even where plain char is signed.
Bytes FileBytes(const fs::path& path) {
  const std::string text = zavo_test::ReadWholeFile(path);
  return Bytes(text.begin(), text.end());
}

// Appends the parts in the order given, so each expected file can be laid out one header section
// or value per row.
Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The braces zero the structure first, so the fields not set here reach the writer as 0 rather
// than as stray values.
Korrin::AudioInfo Audio(std::uint32_t channelMask, Korrin::enumVAudioSampleSize size,
                        std::int32_t rate) {
  Korrin::AudioInfo info{};
  info.audioMode = channelMask;
  info.sampleSize = size;
  info.sampleRate = rate;
  return info;
}

TEST(FileBytes, WavFilesOfTypedSamplesAreLittleEndian) {
  TempFolder folder;
  const fs::path stereo = folder.path() / "stereo16.wav";
  {
    // 0x0102 has two different bytes, so a swap would show, and -2 is 0xFFFE, stored as FE FF.
    const std::int16_t samples[] = {0x0102, -2, 0x7F00, 3};
    zavo::wav_writer writer(stereo, Audio(0x3, Korrin::kVAudioSampleSize_16Bit, 8000));
    writer.write(std::span<const std::int16_t>(samples));
    writer.finish();
  }
  // Four samples of 2 bytes make 8 data bytes, and the RIFF size counts all that follows it: 4 +
  // 24 + 8 + 8 = 44, in a file of 52 bytes. The byte rate is 8000 * 4 = 32000, or 0x7D00.
  EXPECT_EQ(FileBytes(stereo),
            Joined({{'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E'},
                    {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0},      // PCM, 2 channels
                    {0x40, 0x1F, 0, 0, 0x00, 0x7D, 0, 0, 4, 0, 16, 0},  // 8000, 32000, 4, 16
                    {'d', 'a', 't', 'a', 8, 0, 0, 0},
                    {0x02, 0x01, 0xFE, 0xFF, 0x00, 0x7F, 0x03, 0x00}}));

  const fs::path mono = folder.path() / "mono-float.wav";
  {
    const float samples[] = {1.5f, -2.25f};  // 0x3FC00000, 0xC0100000
    // Mask 0x4 has a single bit set, and the header must say 1 channel: the count comes from the
    // number of bits, not from the value of the mask.
    zavo::wav_writer writer(mono, Audio(0x4, Korrin::kVAudioSampleSize_32BitFloat, 48000));
    writer.write(std::span<const float>(samples));
    writer.finish();
  }
  // The byte rate 48000 * 4 = 192000 is 0x2EE00, which needs a third byte and so checks the full
  // width of that field.
  EXPECT_EQ(FileBytes(mono),
            Joined({{'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E'},
                    {'f', 'm', 't', ' ', 16, 0, 0, 0, 3, 0, 1, 0},         // IEEE float, 1 channel
                    {0x80, 0xBB, 0, 0, 0x00, 0xEE, 0x02, 0, 4, 0, 32, 0},  // 48000, 192000
                    {'d', 'a', 't', 'a', 8, 0, 0, 0},
                    {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10, 0xC0}}));
}

TEST(FileBytes, BmpFileHeadersAreLittleEndian) {
  TempFolder folder;
  const fs::path path = folder.path() / "pixel.bmp";
  const std::byte pixel[] = {std::byte{1}, std::byte{2}, std::byte{3}};
  // With no format given the pixel takes 3 bytes. Its row is padded to 4, so the file is 54 + 4 =
  // 58 bytes long. The negative height marks rows stored from the top down.
  zavo::write_bmp(path, 1, 1, pixel);
  EXPECT_EQ(FileBytes(path),
            Joined({{'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0},   // size 58, offset 54
                    {40, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},  // width 1, height -1
                    {1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0},  // planes, bits, compression, size
                    Bytes(16, 0),                           // resolutions and colours
                    {1, 2, 3, 0}}));                        // the pixel, padded to 4
}

TEST(FileBytes, StreamFilesHoldValuesInTheirOrderAndReadBack) {
  struct Case {
    Korrin::KorrByteOrdering order;
    Bytes expected;
  };
  // Both cases list the same values. Only the bytes inside each value change places: the values
  // keep their sequence, and text and element arrays are swapped per 16-bit unit, not as one
  // block. -2.25 is 0xC002000000000000 as a double.
  const Case cases[] = {
      {Korrin::kByteOrder_LittleEndian,
       Joined({{0x02, 0x01},
               {0x04, 0x03, 0x02, 0x01},
               {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
               {0x00, 0x00, 0xC0, 0x3F},
               {0, 0, 0, 0, 0, 0, 0x02, 0xC0},
               {'A', 0, 0xAC, 0x20, 0, 0},   // "A€" and its zero unit
               {0xAD, 0xDE, 0xEF, 0xBE}})},  // two 16-bit elements
      {Korrin::kByteOrder_BigEndian, Joined({{0x01, 0x02},
                                             {0x01, 0x02, 0x03, 0x04},
                                             {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
                                             {0x3F, 0xC0, 0x00, 0x00},
                                             {0xC0, 0x02, 0, 0, 0, 0, 0, 0},
                                             {0, 'A', 0x20, 0xAC, 0, 0},
                                             {0xDE, 0xAD, 0xBE, 0xEF}})},
  };
  TempFolder folder;
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.order));
    // Both passes use the same 36-byte file, so the second comparison also shows that the bytes of
    // the first pass were replaced.
    const fs::path path = folder.path() / "values.bin";
    const zavo::stream_options options{.byteOrder = test.order};
    {
      // The inner scope destroys the stream before the file is compared. Nothing flushes it
      // explicitly, so its destruction has to put the last bytes on disk.
      auto stream = zavo::create_write_stream(path, options);
      ASSERT_EQ(stream->PutShort(0x0102), 0u);
      ASSERT_EQ(stream->PutInt(0x01020304), 0u);
      ASSERT_EQ(stream->PutInt64(0x0102030405060708LL), 0u);
      ASSERT_EQ(stream->PutFloat(1.5f), 0u);
      ASSERT_EQ(stream->PutDouble(-2.25), 0u);
      ASSERT_EQ(Korrin::VUtilsWriteStringToStream(*stream, u"A\u20AC", 1), 0u);
      const std::uint16_t elements[] = {0xDEAD, 0xBEEF};
      ASSERT_EQ(Korrin::WriteBufferToStream(elements, 2, 2, stream.get()), 0u);
    }
    EXPECT_EQ(FileBytes(path), test.expected);

    // The file holds no type marks, so the reads must follow the order and widths of the writes,
    // under the same byte order. One read of the wrong width would shift all those after it.
    auto stream = zavo::open_read_stream(path, options);
    std::int16_t shortValue = 0;
    std::int32_t intValue = 0;
    // The pointer type selects the ReadInt overload: this one takes 8 bytes, the std::int32_t one
    // 4. On platforms where std::int64_t is long, a pointer to it would not be a long long
    // pointer.
    long long longValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    String16 text;
    std::int16_t element = 0;
    ASSERT_EQ(stream->ReadShort(&shortValue), 0u);
    ASSERT_EQ(stream->ReadInt(&intValue), 0u);
    ASSERT_EQ(stream->ReadInt(&longValue), 0u);
    ASSERT_EQ(stream->ReadFloat(&floatValue), 0u);
    ASSERT_EQ(stream->ReadDouble(&doubleValue), 0u);
    ASSERT_EQ(Korrin::VUtilsReadStringFromStream(*stream, text, 10), 0u);
    // Reads just the first of the two elements; 0xBEEF stays unread at the end of the file.
    ASSERT_EQ(stream->ReadShort(&element), 0u);
    EXPECT_EQ(shortValue, 0x0102);
    EXPECT_EQ(intValue, 0x01020304);
    EXPECT_EQ(longValue, 0x0102030405060708LL);
    EXPECT_EQ(floatValue, 1.5f);
    EXPECT_EQ(doubleValue, -2.25);
    EXPECT_EQ(text, u"A\u20AC");
    // 0xDEAD does not fit a signed 16-bit value and is held as -8531. Without the cast it would be
    // promoted to that negative int and never equal 57005.
    EXPECT_EQ(static_cast<std::uint16_t>(element), 0xDEAD);
  }
}

}  // namespace
