// Byte-order reversal of values and buffers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "zavo/io.h"

namespace {

TEST(ByteFlip, ValuesReverseTheirBytes) {
  EXPECT_EQ(Korrin::FlipShortBytes(0x1234), 0x3412);
  EXPECT_EQ(Korrin::FlipShortBytes(0x00FF), 0xFF00);
  EXPECT_EQ(Korrin::FlipShort(0x1234), 0x3412);
  // -2 is 0xFFFE in 16 bits, and its swapped bytes 0xFEFF are again read as a signed value.
  EXPECT_EQ(Korrin::FlipShort(-2), static_cast<std::int16_t>(0xFEFF));
  // The low byte's top bit becomes the sign, so a positive input can give a negative result.
  EXPECT_EQ(Korrin::FlipShort(0x0080), static_cast<std::int16_t>(0x8000));
  EXPECT_EQ(Korrin::FlipIntBytes(0x12345678u), 0x78563412u);
  EXPECT_EQ(Korrin::FlipIntBytes(0x000000FFu), 0xFF000000u);
  EXPECT_EQ(Korrin::FlipInteger(-2), static_cast<std::int32_t>(0xFEFFFFFFu));
  EXPECT_EQ(Korrin::FlipInteger(0x01020304), 0x04030201);
}

TEST(ByteFlip, FlippingTwiceGivesTheValueBack) {
  for (std::uint32_t value : {0u, 1u, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(Korrin::FlipIntBytes(Korrin::FlipIntBytes(value)), value);
    // Keeps the low 16 bits, for example 0xBEEF from 0xDEADBEEF.
    const auto low = static_cast<std::uint16_t>(value);
    EXPECT_EQ(Korrin::FlipShortBytes(Korrin::FlipShortBytes(low)), low);
  }
}

TEST(ByteFlip, BuffersReverseInPlace) {
  const struct {
    std::vector<unsigned char> before;
    std::vector<unsigned char> after;
  } cases[] = {
      {{}, {}},
      {{0x01}, {0x01}},
      {{0x01, 0x02}, {0x02, 0x01}},
      {{0x01, 0x02, 0x03}, {0x03, 0x02, 0x01}},
      {{0x01, 0x02, 0x03, 0x04}, {0x04, 0x03, 0x02, 0x01}},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    // A guard byte on each side shows that nothing outside the length moves.
    std::vector<unsigned char> bytes{0xAA};
    bytes.insert(bytes.end(), c.before.begin(), c.before.end());
    bytes.push_back(0xBB);
    // Starts behind the front guard. For the empty case this points at the rear guard with length
    // 0, which has to stay 0xBB.
    Korrin::Flip(bytes.data() + 1, static_cast<std::int32_t>(c.before.size()));
    std::vector<unsigned char> expected{0xAA};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    expected.push_back(0xBB);
    EXPECT_EQ(bytes, expected);
  }
}

TEST(ByteFlip, ZeroOrNegativeLengthChangesNothing) {
  std::array<unsigned char, 3> bytes{1, 2, 3};
  // The length is signed, and a negative one counts as nothing to do; 1 belongs here because a
  // single byte reversed is itself.
  for (std::int32_t length : {0, 1, -1, -100}) {
    Korrin::Flip(bytes.data(), length);
    EXPECT_EQ(bytes, (std::array<unsigned char, 3>{1, 2, 3})) << length;
  }
}

TEST(ByteFlip, StringsSwapEveryUnitAndKeepTheirLength) {
  String16 text = u"AB";
  Korrin::FlipString(text);
  // u'A' is 0x0041, so its swapped unit is 0x4100.
  EXPECT_EQ(text, (String16{char16_t{0x4100}, char16_t{0x4200}}));

  // Built from a list because a literal would end at its first NUL. The 0x1234 behind the NUL
  // shows that the swap runs by length.
  String16 withNul{u'a', u'\0', char16_t{0x1234}};
  Korrin::FlipString(withNul);
  EXPECT_EQ(withNul, (String16{char16_t{0x6100}, u'\0', char16_t{0x3412}}));

  String16 empty;
  Korrin::FlipString(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
