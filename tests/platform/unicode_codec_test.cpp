// The UTF-8 and UTF-16 decoders at the end of the text and on ill-formed input.
#include "platform/unicode_codec.h"

#include <gtest/gtest.h>

namespace {

namespace unicode = sys::unicode;

// The bytes beyond `end` would complete the sequence; the decoder must not look at them.
TEST(UnicodeCodec, DecodingStopsAtTheEndOfTheText) {
  const unsigned char bytes[] = {0xE2, 0x82, 0xAC};
  for (std::size_t size = 1; size < sizeof bytes; ++size) {
    const unsigned char* next = bytes;
    EXPECT_EQ(unicode::DecodeUTF8(next, bytes + size), unicode::kReplacement) << size;
    EXPECT_EQ(next, bytes + size);
  }
  const unsigned char* next = bytes;
  EXPECT_EQ(unicode::DecodeUTF8(next, bytes + sizeof bytes), U'\u20AC');

  const char16_t pair[] = {0xD83D, 0xDE00};
  const char16_t* unit = pair;
  EXPECT_EQ(unicode::DecodeUTF16(unit, pair + 1), char32_t{0xD83D});  // unpaired, as itself
  EXPECT_EQ(unit, pair + 1);
}

TEST(UnicodeCodec, BadSubpartAdvancesPastTheAcceptableBytesOnly) {
  // F0 9F 98 then 41: three bytes make one bad subpart, the 41 is read next.
  const unsigned char bytes[] = {0xF0, 0x9F, 0x98, 0x41};
  const unsigned char* next = bytes;
  EXPECT_EQ(unicode::DecodeUTF8(next, bytes + sizeof bytes), unicode::kReplacement);
  EXPECT_EQ(next, bytes + 3);
  EXPECT_EQ(unicode::DecodeUTF8(next, bytes + sizeof bytes), U'A');
}

}  // namespace
