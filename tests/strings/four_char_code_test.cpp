// Four-character codes to text.
#include <gtest/gtest.h>

#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// Checks that a code is read from its high byte down and that text stops at the first zero byte,
// so 0x41420043 loses its last letter and 0x00414243 gives nothing. Spaces are kept. Validity is a
// separate question, asked byte by byte.
TEST(FourCharacterCode, TextEndsAtTheFirstZeroByte) {
  const struct {
    std::uint32_t code;
    const char16_t* text;
  } cases[] = {
      {0x41424344, u"ABCD"}, {0x41420043, u"AB"},   {0, u""},
      {0x00414243, u""},     {0x6D703476, u"mp4v"}, {0x20202020, u"    "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::FourCCToUTF16(c.code), c.text) << std::hex << c.code;
  }
}

TEST(FourCharacterCode, ValidOnlyWithoutTopBitsInAnyByte) {
  const struct {
    std::uint32_t code;
    bool valid;
  } cases[] = {
      {0x41424344, true},  {0, true},           {0x7F7F7F7F, true},  {0x80000000, false},
      {0x00800000, false}, {0x00008000, false}, {0x414243FF, false}, {0xFFFFFFFF, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::isValidFourCCToUTF16(c.code), c.valid) << std::hex << c.code;
  }
}

}  // namespace
