// Files past 4 GiB through the 64-bit file port and the write stream over it. The files are
// sparse: only the bytes written take room on disk.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_meter.h"
#include "test_support.h"
#include "zavo/io/file_ports.h"
#include "zavo/io/write_stream.h"

namespace {

// Checks that the file port and the write stream keep whole 64-bit positions once a file passes 4
// GiB. One test drives the port alone; the other writes through a stream, then reads back through
// the port beneath it. Both compare the bytes found at chosen positions, so data that lands
// elsewhere shows up. Both also bound the peak of allocated memory, which must not follow the
// file's size.
constexpr unsigned long long kGiB = 1ull << 30;
constexpr unsigned long long kFourGiB = 4 * kGiB;
constexpr std::size_t kKiB = 1024;

using Bytes = std::array<unsigned char, 8>;

// Each byte is the low 8 bits of (position >> 5 * index) + 37 * index + 1. The later shifts bring
// in bits above the low 32, so twins differ: position 16 gives 186 and 223 at indexes 5 and 6,
// while 4 GiB + 16 gives 58 and 227.
Bytes Pattern(unsigned long long position) {
  Bytes bytes;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    bytes[index] = static_cast<unsigned char>((position >> (index * 5)) + index * 37 + 1);
  }
  return bytes;
}

// A failed read is recorded but does not end the test, because gtest's ASSERT macros cannot be
// used in a function that returns a value.
Bytes ReadAt(const Korrin::CFilePortEx& port, unsigned long long position) {
  Bytes bytes{};
  EXPECT_EQ(port.Read(position, static_cast<std::int32_t>(bytes.size()), bytes.data()), 0u)
      << position;
  return bytes;
}

class LargeFileLimits : public ::testing::Test {
protected:
  zavo_test::TempFolder temp;
  const String16 path = temp.LibraryPath("large.bin");
};

TEST_F(LargeFileLimits, FilePortReadsAndWritesAcrossAndPastFourGibibytes) {
  // Each position past 4 GiB has a twin with the same low 32 bits: a position cut to 32 bits
  // would land on the twin.
  const unsigned long long positions[] = {16, kFourGiB - 3, kFourGiB + 16, kFourGiB + kGiB * 2 + 5,
                                          kFourGiB + kGiB * 3 - 8};
  const zavo_test::AllocationPeak peak;
  {
    Korrin::CFilePortEx port(Korrin::kAccessMode_Write, 0);
    ASSERT_EQ(port.Open(path.c_str()), 0u);
    ASSERT_EQ(port.Size(kFourGiB + kGiB * 3), 0u);
    EXPECT_EQ(port.Size(), kFourGiB + kGiB * 3);
    EXPECT_EQ(ReadAt(port, kFourGiB + kGiB), Bytes{}) << "the unwritten part reads as zeros";

    // All writes come before the first check. With positions cut to 32 bits, the write at 4 GiB +
    // 16 would replace the bytes at 16, and the next loop would find the wrong pattern there.
    for (const unsigned long long position : positions) {
      const Bytes bytes = Pattern(position);
      ASSERT_EQ(port.Write(position, static_cast<std::int32_t>(bytes.size()), bytes.data()), 0u)
          << position;
    }
    for (const unsigned long long position : positions) {
      EXPECT_EQ(ReadAt(port, position), Pattern(position)) << position;
    }
    // The writes at 6 GiB + 5 and 7 GiB - 8 have their twins here and on the next line, in places
    // that nothing writes.
    EXPECT_EQ(ReadAt(port, kGiB * 2 + 5), Bytes{}) << "a twin below 4 GiB was written";
    EXPECT_EQ(ReadAt(port, kGiB * 3 - 8), Bytes{}) << "a twin below 4 GiB was written";

    // A write past the end grows the file.
    const unsigned long long end = port.Size() + 100;
    // The write starts 100 bytes beyond the old end of 7 GiB, so the file must then measure 7 GiB
    // + 108 bytes.
    const Bytes tail = Pattern(end);
    ASSERT_EQ(port.Write(end, static_cast<std::int32_t>(tail.size()), tail.data()), 0u);
    EXPECT_EQ(port.Size(), end + tail.size());
    EXPECT_EQ(ReadAt(port, end), tail);
    EXPECT_EQ(port.Close(), 0u);
  }
  RecordProperty("peak_bytes", std::to_string(peak.Bytes()));
  EXPECT_LE(peak.Bytes(), 16 * kKiB) << "no buffer grows with the file";
  EXPECT_EQ(std::filesystem::file_size(temp.path() / "large.bin"),
            kFourGiB + kGiB * 3 + 100 + sizeof(Bytes));
}

TEST_F(LargeFileLimits, WriteStreamPositionsPastFourGibibytes) {
  constexpr std::uint32_t kBufferSize = 4096;
  // 12295 bytes: three full buffers and 7 bytes more, so the block neither fits the buffer nor
  // fills a whole number of them.
  std::vector<unsigned char> block(3 * kBufferSize + 7);
  for (std::size_t index = 0; index < block.size(); ++index) {
    block[index] = static_cast<unsigned char>(index * 13 + 5);
  }
  Korrin::CFilePortEx port(Korrin::kAccessMode_Write, 0);
  ASSERT_EQ(port.Open(path.c_str()), 0u);

  const zavo_test::AllocationPeak peak;
  {
    Korrin::CWriteStream stream(port, Korrin::kByteOrder_BigEndian, kBufferSize, 0, false);
    ASSERT_EQ(stream.PutInt(0x01020304), 0u);
    // Four bytes across the 4 GiB mark, then a block larger than the buffer past it.
    ASSERT_EQ(stream.SetPosW(kFourGiB - 2), 0u);
    // Big-endian order puts A1 B2 in the last two bytes below 4 GiB and C3 D4 in the first two
    // above it.
    ASSERT_EQ(stream.PutInt(static_cast<std::int32_t>(0xA1B2C3D4)), 0u);
    unsigned long long position = 0;
    ASSERT_EQ(stream.GetPosW(&position), 0u);
    EXPECT_EQ(position, kFourGiB + 2);
    // The eight bytes of PutInt64 take 5 GiB + 4 up to 5 GiB + 12, which is where the block
    // starts.
    ASSERT_EQ(stream.SetPosW(kFourGiB + kGiB + 4), 0u);
    ASSERT_EQ(stream.PutInt64(0x1122334455667788), 0u);
    ASSERT_EQ(stream.Write(static_cast<std::uint32_t>(block.size()), block.data()), 0u);
    ASSERT_EQ(stream.GetPosW(&position), 0u);
    EXPECT_EQ(position, kFourGiB + kGiB + 12 + block.size());
    // The checks below read through the port, so what the stream still buffers has to reach it
    // first.
    ASSERT_EQ(stream.Flush(1), 0u);
  }
  RecordProperty("peak_bytes", std::to_string(peak.Bytes()));
  EXPECT_LE(peak.Bytes(), kBufferSize + 16 * kKiB) << "the stream holds its buffer only";

  EXPECT_EQ(port.Size(), kFourGiB + kGiB + 12 + block.size());
  // Had the position wrapped at 4 GiB, C3 D4 would have replaced the leading 1, 2.
  EXPECT_EQ(ReadAt(port, 0), (Bytes{1, 2, 3, 4, 0, 0, 0, 0})) << "nothing wrapped round";
  EXPECT_EQ(ReadAt(port, kFourGiB - 2), (Bytes{0xA1, 0xB2, 0xC3, 0xD4, 0, 0, 0, 0}));
  EXPECT_EQ(ReadAt(port, kFourGiB + kGiB + 4),
            (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
  std::vector<unsigned char> written(block.size());
  ASSERT_EQ(
      port.Read(kFourGiB + kGiB + 12, static_cast<std::int32_t>(written.size()), written.data()),
      0u);
  EXPECT_TRUE(written == block);
}

}  // namespace
