// The BMP writer: the bytes of its headers and padded rows, decoded independently, the streams
// and images it refuses, and how it reports failures of its stream.
#include <gtest/gtest.h>

#include <vector>

#include "file_bytes.h"
#include "image_decoding.h"
#include "test_ports.h"
#include "test_support.h"
#include "zavo/frame.h"
#include "zavo/io.h"

namespace {

using writers_test::DecodeImage;
using writers_test::LittleEndian16;
using writers_test::LittleEndian32;
using writers_test::ReadFileBytes;

// Tests Zavo::BMPFileWriter by writing small generated images and checking the result twice:
// against header bytes and sizes worked out here, and against the pixels that another decoder
// gives back. SourceImage makes both the rows to write and the pixels to expect, so no stored
// picture is needed. A writer needs a stream (its own file or a caller's) and properties before
// WriteBMP, which on success finishes the image and lets the stream go; after a failed write the
// stream stays until EndWriting. The later tests follow that state through refusals and failing
// ports.
constexpr std::uint32_t kThreeBytes = 0x20;  // the default colour space
constexpr std::uint32_t kFourBytes = 0x80;

// An image in file pixel order (blue, green, red[, alpha]), top row first, `stride` bytes a row.
struct SourceImage {
  // A rowStride of 0 means rows packed without slack, width times pixelBytes; another value must
  // be at least that. A 3 by 2 image of 3 bytes a pixel takes 9 bytes a row and 18 in all. Slack
  // keeps the fill 0xCC, which differs from the zeros that the file's own padding must hold.
  SourceImage(std::int32_t w, std::int32_t h, std::uint32_t pixelBytes, std::size_t rowStride = 0)
      : width(w),
        height(h),
        bytesPerPixel(pixelBytes),
        stride(rowStride != 0 ? rowStride : static_cast<std::size_t>(w) * pixelBytes),
        bytes(stride * static_cast<std::size_t>(h), 0xCC) {
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        for (std::uint32_t c = 0; c < pixelBytes; ++c) At(x, y)[c] = Value(x, y, c);
      }
    }
  }

  // Finds the pixel through the stride, not the width, so slack at the end of a row is stepped
  // over. Nothing checks x and y; they have to lie inside the image.
  unsigned char* At(std::int32_t x, std::int32_t y) {
    return bytes.data() + static_cast<std::size_t>(y) * stride +
           static_cast<std::size_t>(x) * bytesPerPixel;
  }
  // Gives a channel its value from its place alone, cut to one byte, so Decoded can work it out
  // again without reading the stored bytes. Pixel (1, 1), channel 2 gives 37 + 91 + 106 + 11 =
  // 245; pixel (0, 3), channel 0 gives 284, stored as 28.
  static unsigned char Value(std::int32_t x, std::int32_t y, std::uint32_t c) {
    return static_cast<unsigned char>(x * 37 + y * 91 + static_cast<std::int32_t>(c) * 53 + 11);
  }
  [[nodiscard]] std::int32_t RowStep() const { return static_cast<std::int32_t>(stride); }

  // What a decoder gives back: red, green, blue[, alpha], top row first, no padding.
  [[nodiscard]] std::vector<unsigned char> Decoded() const {
    std::vector<unsigned char> pixels;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        // Channels 2, 1, 0 turn the stored blue, green, red into the decoder's red, green, blue;
        // alpha, channel 3, keeps its place.
        pixels.push_back(Value(x, y, 2));
        pixels.push_back(Value(x, y, 1));
        pixels.push_back(Value(x, y, 0));
        if (bytesPerPixel == 4) pixels.push_back(Value(x, y, 3));
      }
    }
    return pixels;
  }

  std::int32_t width;
  std::int32_t height;
  std::uint32_t bytesPerPixel;
  // Declared before bytes because members are initialised in this order and the size of bytes is
  // computed from stride.
  std::size_t stride;
  std::vector<unsigned char> bytes;
};

class BMPFileWriterTest : public ::testing::Test {
protected:
  [[nodiscard]] std::filesystem::path FilePath(const std::string& name) const {
    return folder.path() / name;
  }
  [[nodiscard]] std::u16string LibraryPath(const std::string& name) const {
    return folder.LibraryPath(name);
  }
  // The stream borrows the port, so the port must outlive it. It begins without a reference, which
  // is why AddRef on a refused stream answers 1 in the tests below.
  static Korrin::CWriteStream* NewStream(
      Korrin::CPort& port, std::uint32_t bufferSize = 4096,
      Korrin::KorrByteOrdering order = Korrin::kByteOrder_LittleEndian) {
    return new Korrin::CWriteStream(port, order, bufferSize, 0, false);
  }

  zavo_test::TempFolder folder;
  // Takes WriteBMP's last argument; no test here reads it.
  std::uint32_t unusedOut = 0;
};

// Compares the whole file byte for byte, so that a wrong header field which the decoder tolerates
// still shows.
TEST_F(BMPFileWriterTest, TwoByTwoImageHasTheStatedBytesAndDecodes) {
  const SourceImage image(2, 2, 3);
  {
    // The inner block destroys the writer before the file is read.
    Zavo::BMPFileWriter writer(LibraryPath("small.bmp").c_str());
    ASSERT_EQ(writer.SetBMPProperties({2, 2}, kThreeBytes), 0u);
    ASSERT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), 0u);
  }
  // The 54 header bytes (14 + 40) and two rows of 6 pixel bytes padded to 8 make 70. The height is
  // stored as -2, FE FF FF FF in little-endian order, which in a BMP means that the top row comes
  // first.
  std::vector<unsigned char> expected = {
      0x42, 0x4D, 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,       // file header
      40, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0,  // size, width, height -2,
                                                              // planes
      24, 0, 0, 0, 0, 0, 16, 0, 0, 0,                         // bits, compression, image size
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};        // resolutions, colours
  for (std::size_t row = 0; row < 2; ++row) {
    // Row 0 is source bytes 0 to 5 and row 1 is bytes 6 to 11; two zeros bring each to 8.
    expected.insert(expected.end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(6 * row),
                    image.bytes.begin() + static_cast<std::ptrdiff_t>(6 * row + 6));
    expected.insert(expected.end(), {0, 0});
  }
  const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("small.bmp"));
  EXPECT_EQ(bytes, expected);

  const auto decoded = DecodeImage(bytes, 3);
  ASSERT_TRUE(decoded.decoded) << decoded.error;
  EXPECT_EQ(decoded.width, 2);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.pixels, image.Decoded());
}

struct LayoutCase {
  std::int32_t width;
  std::int32_t height;
  std::uint32_t colourSpace;
  std::uint32_t bytesPerPixel;
  // Stated by hand, not computed, so the test does not depend on a rounding formula: 13 pixels of
  // 3 bytes are 39, and 1 byte makes 40.
  std::uint32_t rowPadding;
};

// Row lengths here leave 0, 1 or 2 padding bytes; the 3-pixel rows of the caller's stream test
// below need 3.
TEST_F(BMPFileWriterTest, RowsArePaddedToFourBytesAndEveryLayoutDecodes) {
  const LayoutCase cases[] = {
      {4, 1, kThreeBytes, 3, 0}, {1, 1, kThreeBytes, 3, 1}, {5, 3, kThreeBytes, 3, 1},
      {2, 3, 0x40000, 3, 2},     {13, 7, 0x1000, 3, 1},     {3, 5, kFourBytes, 4, 0},
      {7, 2, 0x1000000, 4, 0},   {1, 1, kFourBytes, 4, 0},
  };
  for (const LayoutCase& layout : cases) {
    SCOPED_TRACE(testing::Message() << layout.width << " x " << layout.height << ", colour space 0x"
                                    << std::hex << layout.colourSpace);
    const SourceImage image(layout.width, layout.height, layout.bytesPerPixel);
    Zavo::BMPFileWriter writer;
    // The cases share one file name. The second file, 58 bytes, follows one of 66, so the size
    // check also shows that nothing of the longer file is left behind.
    ASSERT_EQ(writer.OpenNewFile(LibraryPath("layout.bmp").c_str()), 0u);
    ASSERT_EQ(writer.SetBMPProperties({layout.width, layout.height}, layout.colourSpace), 0u);
    ASSERT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), 0u);

    // The writer still exists here: a successful WriteBMP has ended the image, so the file is
    // complete without a call to EndWriting.
    const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("layout.bmp"));
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(layout.width) * layout.bytesPerPixel;
    // For 5 x 3 pixels of 3 bytes this is (15 + 1) * 3 + 54 = 102.
    const std::uint32_t fileSize =
        (rowBytes + layout.rowPadding) * static_cast<std::uint32_t>(layout.height) + 54;
    ASSERT_EQ(bytes.size(), fileSize);
    EXPECT_EQ(LittleEndian32(bytes, 2), fileSize);
    // Negating and converting to unsigned gives the stored two's complement bits: a height of 3
    // reads as 0xFFFFFFFD.
    EXPECT_EQ(LittleEndian32(bytes, 22), static_cast<std::uint32_t>(-layout.height));
    EXPECT_EQ(LittleEndian16(bytes, 28), 8 * layout.bytesPerPixel);
    EXPECT_EQ(LittleEndian32(bytes, 34), fileSize - 54);
    for (std::int32_t row = 0; row < layout.height; ++row) {
      // One past the padded row. In the 13-pixel case row 0 spans bytes 54 to 93 and its one
      // padding byte is at 93; with no padding the loop below does not run.
      const std::size_t end =
          54 + (rowBytes + layout.rowPadding) * static_cast<std::size_t>(row + 1);
      for (std::size_t pad = end - layout.rowPadding; pad < end; ++pad) {
        EXPECT_EQ(bytes[pad], 0) << "padding byte at " << pad;
      }
    }

    const auto decoded = DecodeImage(bytes, static_cast<int>(layout.bytesPerPixel));
    ASSERT_TRUE(decoded.decoded) << decoded.error;
    EXPECT_EQ(decoded.width, layout.width);
    EXPECT_EQ(decoded.height, layout.height);
    EXPECT_EQ(decoded.pixels, image.Decoded());
  }
}

// The step is separate from the row length in the file: source rows are 20 bytes apart, while the
// file's rows are 16, made of 15 pixel bytes and 1 of padding.
TEST_F(BMPFileWriterTest, RowStepWalksSourcesOfAnyStrideInEitherDirection) {
  const std::int32_t width = 5;
  const std::int32_t height = 4;
  const SourceImage upright(width, height, 3, 20);  // 15 pixel bytes and 5 bytes of slack a row
  // The same picture stored bottom-up, as many frame buffers hold it.
  SourceImage bottomUp(width, height, 3, 20);
  for (std::int32_t y = 0; y < height; ++y) {
    // Row y goes to row 3 - y, so the top row lands at bytes 60 to 79.
    std::copy(upright.bytes.begin() + static_cast<std::ptrdiff_t>(y) * 20,
              upright.bytes.begin() + static_cast<std::ptrdiff_t>(y + 1) * 20,
              bottomUp.bytes.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * 20);
  }
  struct {
    const char* name;
    const unsigned char* pixels;
    // Signed distance in bytes from one picture row to the next: the bottom-up source starts at
    // byte 60 and steps by -20 through 40 and 20 to 0.
    std::int32_t rowStep;
  } const sources[] = {
      {"top-down", upright.bytes.data(), 20},
      {"bottom-up", bottomUp.bytes.data() + std::ptrdiff_t{3} * 20, -20},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    Zavo::BMPFileWriter writer(LibraryPath("stride.bmp").c_str());
    ASSERT_EQ(writer.SetBMPProperties({width, height}, kThreeBytes), 0u);
    ASSERT_EQ(writer.WriteBMP(source.pixels, source.rowStep, 0, unusedOut), 0u);
    const auto decoded = DecodeImage(ReadFileBytes(FilePath("stride.bmp")), 3);
    ASSERT_TRUE(decoded.decoded) << decoded.error;
    EXPECT_EQ(decoded.pixels, upright.Decoded());
  }
}

TEST_F(BMPFileWriterTest, WritesIntoACallersStreamAndLetsItGo) {
  writers_test::MemoryPort port;
  const SourceImage image(3, 2, 3);
  Zavo::BMPFileWriter writer;
  ASSERT_EQ(writer.SetBMPProperties({3, 2}, kThreeBytes), 0u);  // before taking the stream
  // The writer takes over the new stream, but the port is only borrowed, so its bytes can still be
  // read once the stream has gone.
  ASSERT_EQ(writer.ResetStream(NewStream(port)), 0u);
  ASSERT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), 0u);

  EXPECT_EQ(port.flushes, 1) << "the port was not flushed at the end of the image";
  // Three pixels are 9 bytes, padded to 12 a row: 54 + 24 = 78.
  ASSERT_EQ(port.bytes.size(), 54u + 2 * 12);
  const auto decoded = DecodeImage(port.bytes, 3);
  ASSERT_TRUE(decoded.decoded) << decoded.error;
  EXPECT_EQ(decoded.pixels, image.Decoded());
  // The stream went with the image: another can be taken at once.
  writers_test::MemoryPort nextPort;
  EXPECT_EQ(writer.ResetStream(NewStream(nextPort)), 0u);
}

// Covers three reasons to refuse: no stream, the wrong byte order, and a stream already held. A
// refused stream stays with the caller, who must release it.
TEST_F(BMPFileWriterTest, StreamsItCannotTakeAreRefusedWithoutAReference) {
  writers_test::MemoryPort port;
  Zavo::BMPFileWriter writer;
  EXPECT_EQ(writer.ResetStream(nullptr), kErr_BadParameter);

  Korrin::CWriteStream* bigEndian = NewStream(port, 4096, Korrin::kByteOrder_BigEndian);
  EXPECT_EQ(writer.ResetStream(bigEndian), kErr_Generic);
  // AddRef answers the new count, so 1 shows that the writer left no reference behind; the Release
  // after it then frees the stream.
  EXPECT_EQ(bigEndian->AddRef(), 1u) << "the refused stream was given a reference";
  bigEndian->Release();

  ASSERT_EQ(writer.ResetStream(NewStream(port)), 0u);
  Korrin::CWriteStream* second = NewStream(port);
  EXPECT_EQ(writer.ResetStream(second), kErr_Generic);
  EXPECT_EQ(second->AddRef(), 1u) << "the refused stream was given a reference";
  second->Release();
  // The writer still holds the first stream, so opening must be refused before the file is
  // created.
  EXPECT_EQ(writer.OpenNewFile(LibraryPath("other.bmp").c_str()), kErr_Generic);
  EXPECT_FALSE(std::filesystem::exists(FilePath("other.bmp")));
}

TEST_F(BMPFileWriterTest, ImagesItCannotWriteAreRefusedWritingNothing) {
  const SourceImage image(2, 2, 3);
  const unsigned char* pixels = image.bytes.data();
  struct RefusalCase {
    const char* name;
    bool propertiesSet;
    Korrin::VSize size;
    std::uint32_t colourSpace;
    const unsigned char* pixels;
    ResultCode expected;
  } const cases[] = {
      {"before the properties", false, {2, 2}, kThreeBytes, pixels, kErr_Generic},
      {"zero width", true, {0, 2}, kThreeBytes, pixels, kErr_Generic},
      {"zero height", true, {2, 0}, kThreeBytes, pixels, kErr_Generic},
      {"negative width", true, {-2, 2}, kThreeBytes, pixels, kErr_Generic},
      {"negative height", true, {2, -2}, kThreeBytes, pixels, kErr_Generic},
      {"colour space of unknown size", true, {2, 2}, 0x8, pixels, kErr_Generic},
      {"null pixels", true, {2, 2}, kThreeBytes, nullptr, kErr_NullPointer},
      {"too large for 32-bit sizes", true, {40000, 40000}, kThreeBytes, pixels, kErr_Generic},
  };
  // The largest case needs 40000 * 40000 * 3 = 4,800,000,000 bytes, above the 32-bit limit of
  // 4,294,967,295. Its source holds only 12 bytes, so it must be refused before the pixels are
  // walked.
  for (const RefusalCase& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    writers_test::MemoryPort port;
    Zavo::BMPFileWriter writer;
    ASSERT_EQ(writer.ResetStream(NewStream(port)), 0u);
    // The result is not checked here: the test pins what WriteBMP answers after properties it
    // cannot use.
    if (refusal.propertiesSet) writer.SetBMPProperties(refusal.size, refusal.colourSpace);
    EXPECT_EQ(writer.WriteBMP(refusal.pixels, 6, 0, unusedOut), refusal.expected);
    // Ending would push out buffered bytes, so the port is checked after it; a header left in the
    // buffer would show.
    EXPECT_EQ(writer.EndWriting(), 0u);
    EXPECT_TRUE(port.bytes.empty());
  }
  // Properties and pixels are valid here, but there is no stream to write to.
  Zavo::BMPFileWriter withoutStream;
  withoutStream.SetBMPProperties({2, 2}, kThreeBytes);
  EXPECT_EQ(withoutStream.WriteBMP(pixels, 6, 0, unusedOut), kErr_Generic);
}

TEST_F(BMPFileWriterTest, FileThatCannotBeMadeIsReported) {
  const SourceImage image(2, 2, 3);
  const std::u16string missing = LibraryPath("no such folder\\image.bmp");
  Zavo::BMPFileWriter writer;
  EXPECT_EQ(writer.OpenNewFile(missing.c_str()), kErr_FileOpen);
  EXPECT_EQ(writer.OpenNewFile(nullptr), kErr_NullPointer);

  // A constructor returns no code, so a path that cannot be opened shows only later, as a writer
  // without a stream.
  Zavo::BMPFileWriter madeWithAPath(missing.c_str());
  madeWithAPath.SetBMPProperties({2, 2}, kThreeBytes);
  EXPECT_EQ(madeWithAPath.WriteBMP(image.bytes.data(), 6, 0, unusedOut), kErr_Generic);
}

// A writer can be used again after an image, and its sizes must start afresh. Rows of 20 bytes
// need no padding, so the second file has 60 image bytes and 114 in all; adding to the first
// image's 16 would give 76.
TEST_F(BMPFileWriterTest, EachImageOfOneWriterGetsItsOwnSizes) {
  const SourceImage first(2, 2, 3);
  const SourceImage second(5, 3, 4);
  Zavo::BMPFileWriter writer;
  ASSERT_EQ(writer.OpenNewFile(LibraryPath("first.bmp").c_str()), 0u);
  ASSERT_EQ(writer.SetBMPProperties({2, 2}, kThreeBytes), 0u);
  ASSERT_EQ(writer.WriteBMP(first.bytes.data(), first.RowStep(), 0, unusedOut), 0u);
  ASSERT_EQ(writer.OpenNewFile(LibraryPath("second.bmp").c_str()), 0u);
  ASSERT_EQ(writer.SetBMPProperties({5, 3}, kFourBytes), 0u);
  ASSERT_EQ(writer.WriteBMP(second.bytes.data(), second.RowStep(), 0, unusedOut), 0u);

  const std::vector<unsigned char> bytes = ReadFileBytes(FilePath("second.bmp"));
  ASSERT_EQ(bytes.size(), 54u + 3 * 20);
  EXPECT_EQ(LittleEndian32(bytes, 2), 114u);
  EXPECT_EQ(LittleEndian32(bytes, 34), 60u);
  const auto decoded = DecodeImage(bytes, 4);
  ASSERT_TRUE(decoded.decoded) << decoded.error;
  EXPECT_EQ(decoded.pixels, second.Decoded());
  EXPECT_EQ(ReadFileBytes(FilePath("first.bmp")).size(), 70u);
}

TEST_F(BMPFileWriterTest, WriteFailureEndsTheImageAtOnceAndKeepsTheStream) {
  // A 2000-pixel row is larger than the stream's buffer: each row reaches the port. With a
  // buffer of 8 bytes, already the headers do.
  const SourceImage image(2000, 4, 3);
  for (const std::uint32_t bufferSize : {4096u, 8u}) {
    SCOPED_TRACE(testing::Message() << "buffer of " << bufferSize << " bytes");
    writers_test::MemoryPort port;
    port.failingWrites = -1;
    Zavo::BMPFileWriter writer;
    ASSERT_EQ(writer.ResetStream(NewStream(port, bufferSize)), 0u);
    ASSERT_EQ(writer.SetBMPProperties({2000, 4}, kThreeBytes), 0u);
    EXPECT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), kErr_FileWrite);
    // The port records failed attempts too, so one entry means that no further row or header was
    // tried.
    EXPECT_EQ(port.writes.size(), 1u) << "writing went on after the first failure";

    // Unlike a success, a failed write leaves the stream with the writer until EndWriting, so
    // another stream is refused.
    writers_test::MemoryPort otherPort;
    Korrin::CWriteStream* other = NewStream(otherPort);
    EXPECT_EQ(writer.ResetStream(other), kErr_Generic) << "the stream was let go";
    other->Release();
    // Lets the failed stream go; the answer would be the earlier failure again and is not checked
    // here.
    writer.EndWriting();
  }
}

// After a failed write the stream cannot say how far the image reached, so a second WriteBMP on
// the same stream, whether the port failed once or ran out of room, answers the failure and
// writes nothing, and so does the end of the image, which still lets the stream go.
TEST_F(BMPFileWriterTest, AFailedImageStaysFailed) {
  const SourceImage image(2000, 4, 3);  // each 6000-byte row goes to the port on its own
  struct Case {
    const char* name;
    int failingWrites;
    // Bytes the port accepts before it is full: 12,054 takes the headers and two rows of 6000, so
    // the third row fails.
    std::size_t room;
  };
  const Case cases[] = {
      {"one I/O error", 1, SIZE_MAX},
      {"a full disk", 0, 54 + 2 * 6000},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    writers_test::MemoryPort port;
    port.failingWrites = test.failingWrites;
    port.room = test.room;
    Zavo::BMPFileWriter writer;
    ASSERT_EQ(writer.ResetStream(NewStream(port)), 0u);
    ASSERT_EQ(writer.SetBMPProperties({2000, 4}, kThreeBytes), 0u);
    EXPECT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), kErr_FileWrite);
    // Counted before the second attempt, so that a write made by it or by EndWriting would change
    // the number.
    const std::size_t writesAtFailure = port.writes.size();
    // In the first case the port works again from here, so the failures that follow come from
    // remembered state and not from the port.
    port.failingWrites = 0;

    EXPECT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), kErr_FileWrite);
    EXPECT_EQ(writer.EndWriting(), kErr_FileWrite);
    EXPECT_EQ(port.writes.size(), writesAtFailure) << "bytes reached the port after the failure";

    writers_test::MemoryPort otherPort;
    Korrin::CWriteStream* other = NewStream(otherPort);
    // EndWriting reported the failure yet let the stream go, so the writer is free for a new one,
    // which must start without the old error.
    EXPECT_EQ(writer.ResetStream(other), 0u) << "the failed stream was kept";
    const SourceImage small(2, 2, 3);
    ASSERT_EQ(writer.SetBMPProperties({2, 2}, kThreeBytes), 0u);
    EXPECT_EQ(writer.WriteBMP(small.bytes.data(), small.RowStep(), 0, unusedOut), 0u)
        << "the failure outlived its stream";
    EXPECT_EQ(DecodeImage(otherPort.bytes, 3).pixels, small.Decoded());
  }
}

// Here the write itself succeeds and the final flush fails. In contrast to a failed write, the
// writer does not keep the stream.
TEST_F(BMPFileWriterTest, FlushFailureAtTheEndIsReportedAndTheStreamLetGo) {
  bool portDestroyed = false;
  // Passed to the stream by pointer, the port belongs to it and is deleted with it. The flag lives
  // outside the port so that it can be read afterwards; the port itself must not be touched after
  // WriteBMP.
  auto* port = new writers_test::MemoryPort(&portDestroyed);
  port->failFlush = true;
  const SourceImage image(2, 2, 3);
  Zavo::BMPFileWriter writer;
  ASSERT_EQ(writer.ResetStream(
                new Korrin::CWriteStream(port, Korrin::kByteOrder_LittleEndian, 4096, 0, false)),
            0u);
  ASSERT_EQ(writer.SetBMPProperties({2, 2}, kThreeBytes), 0u);
  EXPECT_EQ(writer.WriteBMP(image.bytes.data(), image.RowStep(), 0, unusedOut), kErr_FileWrite);
  EXPECT_TRUE(portDestroyed) << "the stream (and the port it owns) was kept";
}

}  // namespace
