// UTF-8/UTF-16 conversions and ASCII widening.
#include <gtest/gtest.h>

#include <string>

#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// UTF-8 values are compared as their bytes, which GoogleTest can print.
std::string Bytes(const String8& text) { return std::string(text.begin(), text.end()); }

// One text in both encodings, so a single table drives the conversions in both directions.
struct TextPair {
  String8 utf8;
  String16 utf16;
};

// The texts cover UTF-8 sequences of one byte (ASCII), two (U+00E9), three (U+65E5) and four
// (U+1F600), as well as the empty string.
const TextPair kTexts[] = {
    {u8"", u""},
    {u8"plain ASCII", u"plain ASCII"},
    {u8"caf\u00e9 \u00fcber", u"caf\u00e9 \u00fcber"},
    {u8"\u65e5\u672c", u"\u65e5\u672c"},
    {u8"face \U0001F600 end", u"face \U0001F600 end"},  // a surrogate pair in UTF-16
};

TEST(UnicodeConversions, ValueFormsTranscodeBothWays) {
  for (const auto& text : kTexts) {
    EXPECT_EQ(StringUtils::VUTF8ToUTF16(text.utf8), text.utf16);
    EXPECT_EQ(Bytes(StringUtils::VUTF16ToUTF8(text.utf16)), Bytes(text.utf8));
  }
}

TEST(UnicodeConversions, ResultFormsReplaceTheWholeOutput) {
  for (const auto& text : kTexts) {
    // Old content longer than any table entry exposes a conversion that appends, or that
    // overwrites only the start of the output.
    String16 wide = u"previous content that is longer than any text";
    EXPECT_EQ(StringUtils::VUTF8ToUTF16(text.utf8, wide), 0u);
    EXPECT_EQ(wide, text.utf16);

    String8 narrow = u8"previous content that is longer than any text";
    EXPECT_EQ(StringUtils::VUTF16ToUTF8(text.utf16, narrow), 0u);
    EXPECT_EQ(Bytes(narrow), Bytes(text.utf8));
  }
}

TEST(UnicodeConversions, AsciiWidensCodeForCode) {
  EXPECT_EQ(StringUtils::VAsciiToUTF16("Zavo 1.0 [ok]~"), u"Zavo 1.0 [ok]~");
  EXPECT_EQ(StringUtils::VAsciiToUTF16(""), u"");
}

// Where plain char is signed, byte 0x80 arrives as -128 and 0xFF as -1; a signed test for "below
// 128" would accept both. 0x10041 has 0x41, the letter A, in its low 16 bits, so a check that
// first narrowed the value would accept it wrongly.
TEST(UnicodeConversions, IsAsciiTakesTheValueAsUnsigned) {
  const struct {
    int character;
    bool ascii;
  } cases[] = {{0, true},    {'A', true}, {127, true},   {128, false},
               {255, false}, {-1, false}, {-128, false}, {0x10041, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::IsAscii(c.character), c.ascii) << c.character;
  }
}

}  // namespace
