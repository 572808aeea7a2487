// UTF-8 to UTF-16 and back: well-formed text, the replacement of ill-formed text, runs around
// the block size and every scalar value; and the byte-for-byte widening of ASCII.
#include <gtest/gtest.h>

#include <string>

#include "ostrum/utility.h"
#include "test_support.h"

namespace {

using ostrum::utility::UTF16to8;
using ostrum::utility::UTF8to16;

String8 Bytes(const std::string& bytes) { return String8(bytes.begin(), bytes.end()); }

struct Utf8Case {
  const char* label;
  std::string utf8;
  String16 utf16;
};

TEST(UTF8to16, DecodesWellFormedText) {
  const Utf8Case cases[] = {
      {"empty", "", u""},
      {"ascii", "clip.mov", u"clip.mov"},
      {"two-byte",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       u"Gr\u00FC\u00DFe"},
      {"three-byte", "\xE2\x82\xAC\xE6\x97\xA5", u"\u20AC\u65E5"},
      {"four-byte", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"limits", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"replacement character itself", "\xEF\xBF\xBD", u"\uFFFD"},
      {"nul inside", std::string("a\0b", 3), String16(u"a\0b", 3)},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(UTF8to16(Bytes(test.utf8)), test.utf16) << test.label;
  }
}

// One U+FFFD for each maximal subpart of an ill-formed sequence, as the Unicode standard
// recommends; the examples follow its table of ill-formed sequences.
TEST(UTF8to16, ReplacesEachMaximalBadSubpart) {
  const Utf8Case cases[] = {
      {"lone continuation", "\x80", u"\uFFFD"},
      {"two continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
      {"invalid leads", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead then ascii",
       "\xE2\x82"
       "A",
       u"\uFFFDA"},
      {"lead then lead", "\xC3\xC3\xBC", u"\uFFFD\u00FC"},
      {"standard example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      {"bad byte inside an ascii block", "abcdefg\x80hijklmnop", u"abcdefg\uFFFDhijklmnop"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(UTF8to16(Bytes(test.utf8)), test.utf16) << test.label;
  }
}

TEST(UTF8to16, ReplacesSequenceCutShortByTheEnd) {
  const Utf8Case cases[] = {
      {"two-byte lead", "a\xC3", u"a\uFFFD"},
      {"three-byte, one continuation", "a\xE2\x82", u"a\uFFFD"},
      {"four-byte, two continuations", "a\xF0\x9F\x98", u"a\uFFFD"},
      {"four-byte lead only", "\xF0", u"\uFFFD"},
      {"after a full ascii block", "abcdefgh\xE2\x82", u"abcdefgh\uFFFD"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(UTF8to16(Bytes(test.utf8)), test.utf16) << test.label;
  }
}

// The ASCII fast path takes blocks of bytes; every run length around the block size must
// hand over to the general path at the right byte.
TEST(Transcoding, AsciiRunsOfEveryLengthAroundTheBlockSize) {
  for (std::size_t length = 0; length <= 33; ++length) {
    const std::string ascii(length, 'x');
    // The inputs read as they are made; a few temporaries do not matter here.
    // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
    const std::string utf8 = ascii + "\xC3\xA9" + ascii + "\xF0\x9F\x98\x80" + ascii;
    const String16 wide(ascii.begin(), ascii.end());
    // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
    const String16 utf16 = wide + u"\u00E9" + wide + u"\U0001F600" + wide;
    EXPECT_EQ(UTF8to16(Bytes(utf8)), utf16) << "run of " << length;
    EXPECT_EQ(UTF16to8(utf16), Bytes(utf8)) << "run of " << length;
  }
}

struct Utf16Case {
  const char* label;
  String16 utf16;
  std::string utf8;
};

TEST(UTF16to8, EncodesWellFormedText) {
  const Utf16Case cases[] = {
      {"empty", u"", ""},
      {"ascii", u"Station #12", "Station #12"},
      {"two and three bytes", u"\u00E9\u07FF\u0800\uFFFF",
       "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {"pair", u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(UTF16to8(test.utf16), Bytes(test.utf8)) << test.label;
  }
}

TEST(UTF16to8, ReplacesUnpairedSurrogates) {
  const std::string replacement = "\xEF\xBF\xBD";
  const Utf16Case cases[] = {
      {"lead at the end", String16(u"a") + char16_t(0xD83D), "a" + replacement},
      {"lead before ascii", String16(1, char16_t(0xD83D)) + u"abcd", replacement + "abcd"},
      {"lone trail", String16(1, char16_t(0xDE00)) + u"x", replacement + "x"},
      {"trail then lead", String16{char16_t(0xDE00), char16_t(0xD83D)}, replacement + replacement},
      {"lead, then a pair", String16{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
       replacement + "\xF0\x9F\x98\x80"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(UTF16to8(test.utf16), Bytes(test.utf8)) << test.label;
  }
}

TEST(Transcoding, EveryScalarValueRoundTrips) {
  String16 all;
  std::size_t expectedUtf8Size = 0;
  for (char32_t value = 0; value <= 0x10FFFF; ++value) {
    if (value >= 0xD800 && value <= 0xDFFF) continue;
    if (value < 0x10000) {
      all.push_back(static_cast<char16_t>(value));
    } else {
      all.push_back(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
      all.push_back(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
    }
    expectedUtf8Size += value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
  }
  const String8 utf8 = UTF16to8(all);
  EXPECT_EQ(utf8.size(), expectedUtf8Size);
  EXPECT_TRUE(UTF8to16(utf8) == all);
}

TEST(AsciiToUTF16, WidensEachByteCodeForCode) {
  EXPECT_EQ(ostrum::utility::AsciiToUTF16("MasterFolderList.xml"), u"MasterFolderList.xml");
  EXPECT_EQ(ostrum::utility::AsciiToUTF16("\xE9\x7F\x80"), u"\u00E9\u007F\u0080");
  EXPECT_EQ(ostrum::utility::AsciiToUTF16(""), u"");
  EXPECT_EQ(ostrum::utility::AsciiToUTF16(nullptr), u"");
}

}  // namespace
