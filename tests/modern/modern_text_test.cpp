// The modern text functions: each gives what the legacy function it calls gives, and the
// type-safe and strict rules hold on top of it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "zavo/modern.h"
#include "zavo/strings.h"

namespace {

using Korrin::StringUtils::VReplace;

// Compares the modern text functions with the legacy ones they stand on, then checks the stricter
// rules added on top. Conversion, formatting and Base64 each follow this pattern: the same input
// goes through both interfaces where they should agree, and fixed tables hold the input that the
// strict forms must refuse. Failures come back either as an exception or through an error code
// with an empty result, and both ways are tried. Random data comes from generators with fixed
// seeds, so a failing length can be repeated.
TEST(ModernErrors, ResultCodesAreErrorCodesOfOneCategory) {
  const std::error_code code = zavo::make_error_code(kErr_FileOpen);
  EXPECT_EQ(code.value(), static_cast<int>(kErr_FileOpen));
  EXPECT_EQ(&code.category(), &zavo::result_category());
  EXPECT_STREQ(code.category().name(), "zavo result");
  EXPECT_EQ(code.message(), Zavo::ResultCodeText(kErr_FileOpen));
  EXPECT_EQ(code, zavo::make_error_code(kErr_FileOpen));
  EXPECT_NE(code, zavo::make_error_code(kErr_FileRead));
  EXPECT_FALSE(zavo::make_error_code(0));
}

TEST(ModernText, ConversionsGiveTheLegacyResultFromEveryStringType) {
  // Besides plain text the list holds a two-byte and a four-byte character, a lone lead byte, an
  // encoded surrogate and an embedded NUL, so agreement is checked for malformed text too.
  const std::vector<std::string> texts = {"", "clip.wav", "Caf\xC3\xA9 \xF0\x9F\x8E\xAC",
                                          "bad \xC3 and \xED\xA0\x80 bytes",
                                          std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    // Built from pointer and size, so the text with a NUL inside keeps all three of its bytes.
    const String8 utf8(reinterpret_cast<const char8_t*>(text.data()), text.size());
    const String16 legacy = Korrin::StringUtils::VUTF8ToUTF16(utf8);
    EXPECT_EQ(zavo::to_utf16(text), legacy);
    EXPECT_EQ(zavo::to_utf16(std::u8string_view(utf8)), legacy);
    const String8 back = Korrin::StringUtils::VUTF16ToUTF8(legacy);
    EXPECT_EQ(zavo::to_utf8(legacy), std::string(back.begin(), back.end()));
    EXPECT_TRUE(zavo::to_u8string(legacy) == back);
  }
  // The lone lead byte becomes one replacement character and the "!" after it is kept, not
  // swallowed as its second byte.
  EXPECT_EQ(zavo::to_utf16(std::string("bad \xC3!")), u"bad \uFFFD!");
}

TEST(ModernText, StrictConversionReportsTheFirstMalformedSequence) {
  constexpr std::size_t kWellFormed = std::string::npos;
  const std::string ascii(100, 'a');
  // `malformedAt` is the byte offset where the first bad sequence begins, not where it breaks off.
  // In the last row that is 100 letters, a 3-byte character and 100 letters, 203. A written U+FFFD
  // is well-formed, so a strict converter cannot find errors by looking for that character in the
  // lenient result.
  const struct {
    std::string text;
    std::size_t malformedAt;
  } cases[] = {
      {"", kWellFormed},
      {"Caf\xC3\xA9 \xF0\x9F\x8E\xAC", kWellFormed},
      {"kept \xEF\xBF\xBD as written", kWellFormed},
      {"\xEF\xBF\xBD\xEF\xBF", 3},  // a written U+FFFD, then one cut short
      {"cut \xC3", 4},
      {"\xC0\xAF overlong", 0},
      {"x\xED\xA0\x80 surrogate", 1},
      {"\xF4\x90\x80\x80 above U+10FFFF", 0},
      {"ab\x80 stray", 2},
      {"\xFF", 0},
      {ascii + "\xC3(" + ascii, 100},
      {ascii + "\xEF\xBF\xBD" + ascii + "\xE2\x82", 203},
  };
  for (const auto& [text, malformedAt] : cases) {
    // Both outputs start with wrong values, so a successful call has to clear the error and set
    // the offset itself; on success the offset is the full length.
    std::error_code error = zavo::make_error_code(kErr_Failed);
    std::size_t offset = 12345;
    const std::u16string converted = zavo::to_utf16_strict(text, error, offset);
    if (malformedAt == kWellFormed) {
      EXPECT_FALSE(error) << text;
      EXPECT_EQ(offset, text.size()) << text;
      EXPECT_EQ(converted, zavo::to_utf16(text)) << text;
      EXPECT_EQ(zavo::to_utf16_strict(std::u8string(text.begin(), text.end())), converted) << text;
      continue;
    }
    EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter)) << text;
    EXPECT_EQ(offset, malformedAt) << text;
    EXPECT_EQ(converted, u"") << text;
    try {
      static_cast<void>(zavo::to_utf16_strict(text));
      // Reached only when the call above did not throw.
      ADD_FAILURE() << "malformed text accepted: " << text;
    } catch (const zavo::utf8_error& thrown) {
      EXPECT_EQ(thrown.offset(), malformedAt);
      EXPECT_EQ(thrown.code(), zavo::make_error_code(kErr_BadParameter));
      EXPECT_NE(std::string(thrown.what()).find("byte " + std::to_string(malformedAt)),
                std::string::npos)
          << thrown.what();
    }
  }
  std::error_code error;
  std::size_t offset = 0;
  // The operand of `noexcept` is not evaluated; this is a check at compile time that the
  // error-code form cannot throw.
  static_assert(noexcept(zavo::to_utf16_strict(std::string_view(), error, offset)));
}

TEST(ModernFormat, TypesChooseTheLettersThatTheLegacyCallNamesByHand) {
  const std::u16string owned = u"owned";
  const std::u16string longer = u"a view, not terminated";
  // The four units "view" from the middle of `longer`. A comma follows them and no terminator, so
  // a formatter that ignored the length would run on.
  const std::u16string_view view = std::u16string_view(longer).substr(2, 4);
  const char16_t* literal = u"literal";

  // Calls the legacy function twice: without a buffer it gives the length in `count`, then it
  // fills a string of that size. `types` holds one letter for each argument, which the caller must
  // match by hand; the modern call derives them from the argument types.
  auto legacy = [](const char16_t* message, const char* types, auto... arguments) {
    std::uint32_t count = 0;
    const auto* letters = reinterpret_cast<const unsigned char*>(types);
    EXPECT_EQ(VReplace(message, nullptr, &count, letters, arguments...), 0u);
    std::u16string text(count, u'\0');
    EXPECT_EQ(VReplace(message, text.data(), &count, letters, arguments...), 0u);
    return text;
  };
  EXPECT_EQ(zavo::format(u"^1 ^2 ^3", 2.5, -7, 7u), legacy(u"^1 ^2 ^3", "diu", 2.5, -7, 7u));
  EXPECT_EQ(zavo::format(u"^1", 1.25f), legacy(u"^1", "d", 1.25));
  EXPECT_EQ(zavo::format(u"^1", std::int16_t{-3}), u"-3");
  // A byte-sized integer is written as a number and not as a character.
  EXPECT_EQ(zavo::format(u"^1", std::uint8_t{200}), u"200");
  EXPECT_EQ(zavo::format(u"^1 ^2", zavo::hex{255}, zavo::hex{0xFFFFFFFE}), u"ff fffffffe");
  EXPECT_EQ(zavo::format(u"^1|^2|^3|^4", owned, view, literal, u"arr"), u"owned|view|literal|arr");
  EXPECT_EQ(zavo::format(owned), u"owned");
  // Placeholders may repeat and come in any order, and ^0 writes a caret: "b" and "a" give "aba",
  // then "100^".
  EXPECT_EQ(zavo::format(u"^2^1^2 100^0", u"b", u"a"), u"aba 100^");
  EXPECT_EQ(zavo::format(u""), u"");
}

// An argument type without a letter does not compile.
static_assert(zavo::format_argument<int> && zavo::format_argument<unsigned short> &&
              zavo::format_argument<double> && zavo::format_argument<zavo::hex> &&
              zavo::format_argument<std::u16string_view> &&
              zavo::format_argument<const char16_t*> && zavo::format_argument<char16_t[4]> &&
              zavo::format_argument<long long> && zavo::format_argument<std::size_t> &&
              zavo::format_argument<std::uint64_t> && zavo::format_argument<std::string> &&
              zavo::format_argument<std::string_view> && zavo::format_argument<const char*> &&
              zavo::format_argument<char[4]>);
// bool and the character types would convert to int silently; refusing them keeps a flag or a
// letter from being printed as a number.
static_assert(!zavo::format_argument<bool> && !zavo::format_argument<char> &&
              !zavo::format_argument<char16_t> && !zavo::format_argument<long double> &&
              !zavo::format_argument<void*>);

TEST(ModernFormat, WideIntegersAreWrittenAsTheEngineWritesNarrowOnes) {
  const std::string name = "clip.wav";
  EXPECT_EQ(zavo::format(u"^1 bytes", name.size()), u"8 bytes");
  // Values a 32-bit letter also takes give the engine's own text.
  for (const std::int64_t value : {0LL, -1LL, 42LL, -2147483648LL, 2147483647LL}) {
    // The values include both ends of the 32-bit signed range, where a change from one way of
    // writing to the other would show.
    EXPECT_EQ(zavo::format(u"^1", value), zavo::format(u"^1", static_cast<std::int32_t>(value)));
  }
  EXPECT_EQ(zavo::format(u"^1", 4294967295ULL), zavo::format(u"^1", 4294967295U));
  // The smallest value is a case of its own, since its magnitude does not fit in a long long and
  // it cannot simply be negated and printed.
  EXPECT_EQ(zavo::format(u"^1|^2|^3", std::numeric_limits<long long>::min(),
                         std::numeric_limits<std::uint64_t>::max(), std::int64_t{1} << 40),
            u"-9223372036854775808|18446744073709551615|1099511627776");
}

TEST(ModernFormat, Utf8MessagesAndArgumentsGoThroughUtf16) {
  const std::string cafe = "Caf\xC3\xA9";
  const char* null_text = nullptr;
  // Taking three bytes stops just before the two-byte character, so the view is whole UTF-8 and
  // gives "Caf".
  EXPECT_EQ(zavo::format(u"^1/^2/^3", cafe, std::string_view(cafe).substr(0, 3), "lit"),
            u"Caf\u00E9/Caf/lit");
  // The message decides the type of the result: a narrow message gives UTF-8, even with a UTF-16
  // argument among the others.
  EXPECT_EQ(zavo::format("^1: ^2 of ^3 \xF0\x9F\x8E\xAC", cafe, std::size_t{3}, u"six"),
            "Caf\xC3\xA9: 3 of six \xF0\x9F\x8E\xAC");
  // Formatting uses the lenient conversion, so the bad byte comes out as the three bytes of U+FFFD
  // and the call still succeeds.
  EXPECT_EQ(zavo::format(std::string("bad \xC3 ^1"), 1), "bad \xEF\xBF\xBD 1");
  EXPECT_EQ(zavo::format(""), "");

  std::error_code error;
  EXPECT_EQ(zavo::format(error, "^1", null_text), "");
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_THROW(static_cast<void>(zavo::format("^2", 1)), std::system_error);
}

TEST(ModernFormat, FailuresThrowOrSetTheErrorCode) {
  // Starts as a failure to show that a successful call clears the code.
  std::error_code error = zavo::make_error_code(kErr_Failed);
  EXPECT_EQ(zavo::format(error, u"^1", 1), u"1");
  EXPECT_FALSE(error);

  EXPECT_EQ(zavo::format(error, u"^2", 1), u"");
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_EQ(zavo::format(error, u"^1", static_cast<const char16_t*>(nullptr)), u"");
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  // A null message has its own code, different from the one for a null argument just above.
  EXPECT_EQ(zavo::format(error, static_cast<const char16_t*>(nullptr), 1), u"");
  EXPECT_EQ(error, zavo::make_error_code(kErr_NullPointer));
  static_assert(noexcept(zavo::format(error, u"^1", 1, std::string())));
  static_assert(noexcept(zavo::format(error, "^1", 1)));

  try {
    static_cast<void>(zavo::format(u"^3", u"a", u"b"));
    ADD_FAILURE() << "a placeholder beyond the arguments was accepted";
  } catch (const std::system_error& thrown) {
    EXPECT_EQ(thrown.code(), zavo::make_error_code(kErr_BadParameter));
  }
}

// Takes ints because a `std::byte` is not made implicitly from a number; each value is cast on its
// own.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (const int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

TEST(ModernBase64, EncodesAsTheLegacyEncoderAndDecodesItsTextOfEveryLength) {
  std::mt19937 random(7);
  // The lengths cover each remainder of division by three, and so each amount of padding, and run
  // on past the first line breaks.
  for (std::size_t length = 0; length <= 200; ++length) {
    std::vector<unsigned char> block(length);
    for (unsigned char& byte : block) byte = static_cast<unsigned char>(random());
    const auto bytes = std::as_bytes(std::span(block));
    const std::u16string text = zavo::base64_encode(bytes);
    ASSERT_EQ(text, Korrin::Encode(block)) << length;

    std::u16string unbroken = text;
    // The decoder must read the text with the encoder's breaks and also with none at all.
    std::erase_if(unbroken, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
    for (const std::u16string& form : {text, unbroken}) {
      const auto decoded = zavo::base64_decode(form);
      ASSERT_TRUE(decoded.has_value()) << length;
      // Given both end iterators, `std::equal` also fails when the lengths differ.
      EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end()));
    }
  }
}

TEST(ModernBase64, StrictDecoderRefusesWhatTheLegacyOneForgives) {
  ASSERT_EQ(Korrin::Decode(u"A").size(), 3u) << "the legacy decoder forgives a short group";
  const std::vector<std::byte> hundred(100, std::byte{0x5A});
  const std::u16string threeLines = zavo::base64_encode(hundred);
  // The legacy first line is four characters, with its break at 4 and 5, so searching from 6 finds
  // the second one.
  const std::size_t secondBreak = threeLines.find(u"\r\n", 6);
  ASSERT_NE(secondBreak, std::u16string::npos);
  const std::u16string refused[] = {
      u"A",
      u"AAA",
      u"AAAAA",
      u"AB==",  // short, unpadded, stray bits
      u"AA=A",
      u"=AAA",
      u"AA==AAAA",
      u"AAAA====",  // misplaced padding
      u"AA AA",
      u"AA\u00E9A",
      u"AA-_",
      u"AAAA\n",             // foreign characters
      u"AAAAAAAA\r\nAAAA",   // a break where the encoder makes none
      u"AAAA\nAAAA",         // half a break
      threeLines + u"\r\n",  // a break after the last line
      threeLines.substr(0, secondBreak) + threeLines.substr(secondBreak + 2),  // one of two
  };
  for (const std::u16string& text : refused) {
    EXPECT_FALSE(zavo::base64_decode(text).has_value()) << zavo::to_utf8(text);
  }
  // Padded text is accepted when the unused bits are zero; "AB==" above is refused because its
  // second character sets some of them.
  EXPECT_EQ(zavo::base64_decode(u"AA=="), Bytes({0}));
  EXPECT_EQ(zavo::base64_decode(u"AAAA\r\nAAAA"), Bytes({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(zavo::base64_decode(u""), std::vector<std::byte>{});
}

// Takes the generator by reference, so successive calls go on through one sequence and do not
// repeat the same bytes.
std::vector<std::byte> RandomBytes(std::size_t length, std::mt19937& random) {
  std::vector<std::byte> bytes(length);
  for (std::byte& byte : bytes) byte = static_cast<std::byte>(random());
  return bytes;
}

// Splits at "\r\n" and always returns at least one line: empty text gives one empty line. For
// "a\r\nb" the first search ends at 1 and the next starts at 3; when no break is left, the
// oversized count is cut to the end of the text by `substr`.
std::vector<std::u16string> Lines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u"\r\n", start);
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::u16string_view::npos) return lines;
    start = end + 2;
  }
}

TEST(ModernBase64, LayoutsBreakWhereOtherProgramsDoAndDecodeBack) {
  using zavo::base64_breaks;
  using zavo::base64_layout;
  std::mt19937 random(11);
  for (std::size_t length = 0; length <= 300; ++length) {
    const std::vector<std::byte> bytes = RandomBytes(length, random);
    const std::u16string legacy = zavo::base64_encode(bytes);
    ASSERT_EQ(zavo::base64_encode(bytes, base64_layout::legacy), legacy);
    std::u16string unbroken = legacy;
    std::erase_if(unbroken, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });

    const std::u16string single = zavo::base64_encode(bytes, base64_layout::single_line);
    EXPECT_EQ(single, unbroken) << length;
    const std::u16string mime = zavo::base64_encode(bytes, base64_layout::mime);
    const std::vector<std::u16string> lines = Lines(mime);
    std::u16string joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
      // Subtracting one first keeps a full last line at 76 instead of 0: 400 characters give 399 %
      // 76 + 1 = 20, and 76 give 76. For empty text the subtraction wraps round, which is why the
      // next line expects 0 there instead.
      const std::size_t expected = index + 1 < lines.size() ? 76 : (unbroken.size() - 1) % 76 + 1;
      EXPECT_EQ(lines[index].size(), length == 0 ? 0 : expected) << length << " line " << index;
      joined += lines[index];
    }
    EXPECT_EQ(joined, unbroken) << length;

    // A final break follows a line; no text has no line.
    const std::u16string crlf = length == 0 ? u"" : u"\r\n";
    const std::u16string lf = length == 0 ? u"" : u"\n";
    for (const std::u16string& text : {legacy, single, mime, mime + crlf, single + lf}) {
      EXPECT_EQ(zavo::base64_decode(text, base64_breaks::any_layout), bytes) << length;
    }
    // The legacy breaks take the legacy and unbroken layouts only.
    EXPECT_EQ(zavo::base64_decode(single), bytes) << length;
    // 57 bytes make 19 groups of four, exactly one 76-character line without a break, the same as
    // the unbroken form. From 58 bytes on there is a break at 76, where the legacy layout has
    // none.
    EXPECT_EQ(zavo::base64_decode(mime).has_value(), length <= 57) << length;
  }
}

TEST(ModernBase64, AnyLayoutTakesLineFeedsAndOneFinalBreakButKeepsLineLengths) {
  using zavo::base64_breaks;
  const std::vector<std::byte> bytes(100, std::byte{0x5A});
  const std::u16string mime = zavo::base64_encode(bytes, zavo::base64_layout::mime);
  const std::u16string legacy = zavo::base64_encode(bytes);
  const std::u16string longer =  // lines of 76, 76 and 8 characters
      zavo::base64_encode(std::vector<std::byte>(120, std::byte{1}), zavo::base64_layout::mime);
  // Confirms the position that the refused list relies on: 76 characters, a break of two and 76
  // more put the second break at 154.
  ASSERT_EQ(longer.substr(154, 2), u"\r\n");
  std::u16string unixMime = mime;
  unixMime.replace(76, 2, u"\n");  // a file written by a POSIX tool: "\n" breaks, one at the end
  unixMime += u"\n";
  ASSERT_EQ(zavo::base64_decode(unixMime, base64_breaks::any_layout), bytes);
  // The same text is refused by default; line feeds and a final break are taken only with
  // `any_layout`.
  EXPECT_FALSE(zavo::base64_decode(unixMime).has_value());
  EXPECT_FALSE(zavo::base64_decode(legacy + u"\r\n").has_value());
  EXPECT_EQ(zavo::base64_decode(legacy + u"\r\n", base64_breaks::any_layout), bytes);

  // Changes one unit of the MIME text and keeps its length, so the layout stays right and the
  // character alone is wrong. All positions used lie in the first line, 0 to 75. U+0141 has the
  // low byte of "A", so a decoder that narrowed the unit would accept it.
  auto replaced = [&mime](std::size_t at, char16_t unit) {
    std::u16string text = mime;
    text[at] = unit;
    return text;
  };
  // The cuts follow from the break at 76 and 77: 78 starts the second line, and cutting at 75
  // moves one character down, leaving lines of 75 and 61. Removing the break at 154 joins 76 and 8
  // into a last line of 84.
  const std::u16string refused[] = {
      replaced(10, u'\u0141'),  // foreign units inside a full line, at its start and its end
      replaced(70, u'-'),
      replaced(40, u'='),
      mime + u"\r\n\r\n",                                                   // two breaks at the end
      mime.substr(0, 78) + u"\r\n" + mime.substr(78),                       // an empty line
      mime.substr(0, 75) + u"\r\n" + mime.substr(75, 1) + mime.substr(78),  // a short line
      u"AAAAAAAA\r\nAAAA",                         // a first line of neither layout
      longer.substr(0, 154) + longer.substr(156),  // a last line over 76
      u"AAAA\rAAAA",                               // half a break
      u"\r\n",                                     // a break and no text
      u"AA==\r\nAAAA",                             // padding before the end
      u"AAAA \n",                                  // foreign characters
  };
  for (const std::u16string& text : refused) {
    EXPECT_FALSE(zavo::base64_decode(text, base64_breaks::any_layout).has_value())
        << zavo::to_utf8(text);
  }
}

TEST(ModernBase64, StringViewFormsMatchTheByteAndUtf16Forms) {
  // Five bytes with a NUL and a byte above 7 bits: the first three give "TWEA" and the last two
  // "bv8=".
  const std::string data("Ma\0n\xFF", 5);
  const auto bytes = std::as_bytes(std::span(data));
  EXPECT_EQ(zavo::base64_encode(data), zavo::base64_encode(bytes));
  EXPECT_EQ(zavo::base64_encode(std::string_view(data), zavo::base64_layout::single_line),
            u"TWEAbv8=");
  const auto decoded = zavo::base64_decode(std::string_view("TWEAbv8="));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end()));
  EXPECT_EQ(zavo::base64_decode("TWEA\r\nbv8=\n", zavo::base64_breaks::any_layout), decoded);
  // A byte above 7 bits is no Base64 character, even where its low bits would be one.
  for (const char* text : {"TWE\xC1", "TWEA\r\nbv8=\n", "TWE"}) {
    // 0xC1 without its top bit is "A", so masking would turn the first text into a valid group.
    // The other two fail for a bare line feed under the default breaks and for a short group.
    EXPECT_FALSE(zavo::base64_decode(text).has_value()) << text;
  }
}

}  // namespace
