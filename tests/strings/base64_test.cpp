// Base64: the encoder's padding and line breaks, the decoder's tolerance, and the round trip.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "zavo/strings.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Runs the public Encode, Decode and IsBase64 on fixed examples first, then on rules that must
// hold for every length up to 300 bytes. The encoder tests pin down where line breaks and padding
// go. The decoder tests pin down which units are skipped and what a short or oddly padded group
// yields. The round trip joins the two: it holds only because Decode skips the breaks and drops
// the padding that Encode adds.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Base64Encode, PadsTheLastGroupAndBreaksAfterTheFirst) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  // A break follows the first group as soon as it is written, even when the text ends there. The
  // second group gets none, because its line is not full: four bytes give "TWFu", a break, then
  // "YQ==".
  const Case cases[] = {
      {"", u""},
      {"M", u"TQ==\r\n"},
      {"Ma", u"TWE=\r\n"},
      {"Man", u"TWFu\r\n"},
      {"Mana", u"TWFu\r\nYQ=="},
      {"foobar", u"Zm9v\r\nYmFy"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Korrin::Encode(BytesOf(test.bytes)), test.text) << '"' << test.bytes << '"';
  }
}

TEST(Base64Encode, UsesTheWholeAlphabet) {
  // The 48 bytes are the 6-bit values 0 to 63 in order: 00 10 83 splits into 0, 1, 2, 3, which is
  // "ABCD". Each character of the alphabet so appears once, in its own place.
  EXPECT_EQ(
      Korrin::Encode(Bytes{0x00, 0x10, 0x83, 0x10, 0x51, 0x87, 0x20, 0x92, 0x8B, 0x30, 0xD3, 0x8F,
                           0x41, 0x14, 0x93, 0x51, 0x55, 0x97, 0x61, 0x96, 0x9B, 0x71, 0xD7, 0x9F,
                           0x82, 0x18, 0xA3, 0x92, 0x59, 0xA7, 0xA2, 0x9A, 0xAB, 0xB2, 0xDB, 0xAF,
                           0xC3, 0x1C, 0xB3, 0xD3, 0x5D, 0xB7, 0xE3, 0x9E, 0xBB, 0xF3, 0xDF, 0xBF}),
      u"ABCD\r\nEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64Encode, SixtyAndSixtyOneBytes) {
  // 60 bytes make 20 groups: one on the first line and 19, or 76 characters, on the second, which
  // is therefore full and closed by a break. Byte 61 starts a third line: 0xFF splits into 63 and
  // 48, giving "/w==".
  const String16 sixty = Korrin::Encode(Bytes(60, 0xFF));
  const String16 line(76, u'/');
  EXPECT_EQ(sixty, u"////\r\n" + line + u"\r\n");
  EXPECT_EQ(Korrin::Encode(Bytes(61, 0xFF)), sixty + u"/w==");
}

// The first line holds one group and every later line 19; the text ends with a line break
// exactly when its last group is the first or the 19th, 38th, ... after the first.
TEST(Base64Encode, LineLayoutForEveryLength) {
  // Starts at 1 because empty input gives empty text, with no first line to check.
  for (std::size_t size = 1; size <= 300; ++size) {
    const String16 text = Korrin::Encode(Bytes(size, 0x5A));
    std::vector<std::size_t> lineLengths;
    std::size_t start = 0;
    // Collects the length of each line that a break closes. On leaving the loop, start is just
    // past the last break, so what remains is the unclosed tail.
    for (std::size_t end; (end = text.find(u"\r\n", start)) != String16::npos; start = end + 2) {
      lineLengths.push_back(end - start);
    }
    const std::size_t rest = text.size() - start;
    // Rounds up, as a partial group is padded to four characters: 61 bytes make 21 groups.
    const std::size_t groups = (size + 2) / 3;
    ASSERT_FALSE(lineLengths.empty()) << size;
    EXPECT_EQ(lineLengths.front(), 4U) << size;
    for (std::size_t line = 1; line < lineLengths.size(); ++line) {
      EXPECT_EQ(lineLengths[line], 76U) << size << " line " << line;
    }
    // For 300 bytes there are 100 groups: one, then five full lines of 19, then 4 left over, so
    // rest is 16. For 60 bytes, (20 - 1) % 19 is 0 and nothing follows the last break.
    EXPECT_EQ(rest == 0, (groups - 1) % 19 == 0) << size;
    EXPECT_LT(rest, 76U) << size;
    EXPECT_EQ(text.size() - 2 * lineLengths.size(), groups * 4) << size;
  }
}

TEST(Base64Decode, SkipsEverythingButTheAlphabet) {
  struct Case {
    String16 text;
    Bytes bytes;
  };
  // Skipped units may fall inside a group without ending it. The lone surrogates are spelled out
  // as units because a string literal cannot name them, and the text with a NUL passes its length,
  // 5, so that it is not cut at the NUL.
  const Case cases[] = {
      {u"TWFu", BytesOf("Man")},
      {u"TWFu\r\n", BytesOf("Man")},
      {u" T W F u ", BytesOf("Man")},
      {u"TQ==", BytesOf("M")},
      {u"TWE=", BytesOf("Ma")},
      {u"TWFu\r\nYQ==", BytesOf("Mana")},
      // Characters outside 7-bit text, lone surrogates and NULs are skipped like spaces.
      {u"T\u00e9W\u65e5F\U0001F3ACu", BytesOf("Man")},
      {String16{u'T', char16_t{0xD800}, u'W', char16_t{0xDC00}, u'F', u'u'}, BytesOf("Man")},
      {std::u16string(u"TW\0Fu", 5), BytesOf("Man")},
      {u"-_TWFu.!", BytesOf("Man")},
      {u"", {}},
      {u" \r\n\t-_*\u00e9", {}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Korrin::Decode(test.text), test.bytes) << test.text.size() << " units";
  }
}

TEST(Base64Decode, CompletesAShortLastGroupWithA) {
  // Missing places count as 'A', which is 0, and their bytes are kept: "TQ" reads as "TQAA" and
  // gives three bytes, where "TQ==" gives one. A lone "T" is 19, shifted up by two bits to 0x4C.
  EXPECT_EQ(Korrin::Decode(u"TQ"), (Bytes{'M', 0, 0}));
  EXPECT_EQ(Korrin::Decode(u"T"), (Bytes{0x4C, 0, 0}));
  EXPECT_EQ(Korrin::Decode(u"TWFuT"), (Bytes{'M', 'a', 'n', 0x4C, 0, 0}));
}

// '=' drops its byte in the third and fourth place of any group, and elsewhere counts as 63.
TEST(Base64Decode, PaddingDropsBytesWhereverItStands) {
  // Padding does not end the text: the group after it is decoded as usual.
  EXPECT_EQ(Korrin::Decode(u"TQ==TWFu"), BytesOf("MMan"));
  // The values 19, 16, 63, 0 make the bytes 4D 0F C0. The '=' in third place drops only the second
  // byte, so C0 stays, with two bits that came from the '=' itself.
  EXPECT_EQ(Korrin::Decode(u"TQ=A"), (Bytes{'M', 0xC0}));
  EXPECT_EQ(Korrin::Decode(u"TWE="), BytesOf("Ma"));
  // The first two '=' count as 63 and make 0xFF, just as "//" does below; the last two drop the
  // other bytes.
  EXPECT_EQ(Korrin::Decode(u"===="), (Bytes{0xFF}));
  EXPECT_EQ(Korrin::Decode(u"//=="), (Bytes{0xFF}));
}

TEST(Base64, DecodeUndoesEncodeForRandomBlocksOfEveryLength) {
  std::mt19937 generator(20240611);
  // The distribution draws int because the standard does not allow character types there.
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t size = 0; size <= 300; ++size) {
    for (int sample = 0; sample < 8; ++sample) {
      Bytes block(size);
      for (unsigned char& value : block) value = static_cast<unsigned char>(byte(generator));
      ASSERT_EQ(Korrin::Decode(Korrin::Encode(block)), block) << size << " bytes";
    }
  }
}

// '=' is accepted although Decode does not treat it as an ordinary character. The counter is an
// int so that it can reach 128 and end the loop. The value 0 must be refused: find does not see
// the string's terminator.
TEST(IsBase64, AcceptsTheAlphabetAndPaddingOnly) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  for (int value = -128; value < 128; ++value) {
    const char character = static_cast<char>(value);
    EXPECT_EQ(Korrin::IsBase64(character), alphabet.find(character) != std::string::npos) << value;
  }
}

}  // namespace
