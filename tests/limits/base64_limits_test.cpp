// A Base64 block of 64 MiB both ways, within memory proportional to it.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "allocation_meter.h"
#include "zavo/strings/base64.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;
constexpr std::size_t kBlockSize = 64 * kMiB;

std::vector<unsigned char> PatternedBlock(std::size_t size) {
  std::vector<unsigned char> block(size);
  unsigned state = 12345;
  for (unsigned char& byte : block) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<unsigned char>(state >> 16);
  }
  return block;
}

TEST(Base64Limits, SixtyFourMebibyteBlockRoundTripsWithoutExtraCopies) {
  const std::vector<unsigned char> block = PatternedBlock(kBlockSize);

  const zavo_test::AllocationPeak encodePeak;
  const String16 text = Korrin::Encode(block);
  // The text itself: four UTF-16 units for each three bytes, plus a line break every 76.
  const std::size_t textBytes = text.size() * sizeof(char16_t);
  EXPECT_GE(text.size(), kBlockSize / 3 * 4);
  EXPECT_GE(encodePeak.Bytes(), textBytes) << "the meter sees the library's allocations";
  EXPECT_LE(encodePeak.Bytes(), textBytes + kMiB) << "encoding holds one text, made once";

  const zavo_test::AllocationPeak decodePeak;
  const std::vector<unsigned char> decoded = Korrin::Decode(text);
  EXPECT_TRUE(decoded == block);
  // The result may be sized from the text (three bytes for each four characters).
  EXPECT_GE(decodePeak.Bytes(), kBlockSize);
  EXPECT_LE(decodePeak.Bytes(), kBlockSize + kBlockSize / 8) << "decoding holds one block";
}

}  // namespace
