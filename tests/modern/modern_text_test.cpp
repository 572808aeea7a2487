// The modern text functions: each gives what the legacy function it calls gives, and the
// type-safe and strict rules hold on top of it.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "zavo/modern.h"
#include "zavo/strings.h"

namespace {

using Korrin::StringUtils::VReplace;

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
  const std::vector<std::string> texts = {"", "clip.wav", "Caf\xC3\xA9 \xF0\x9F\x8E\xAC",
                                          "bad \xC3 and \xED\xA0\x80 bytes",
                                          std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    const String8 utf8(reinterpret_cast<const char8_t*>(text.data()), text.size());
    const String16 legacy = Korrin::StringUtils::VUTF8ToUTF16(utf8);
    EXPECT_EQ(zavo::to_utf16(text), legacy);
    EXPECT_EQ(zavo::to_utf16(std::u8string_view(utf8)), legacy);
    const String8 back = Korrin::StringUtils::VUTF16ToUTF8(legacy);
    EXPECT_EQ(zavo::to_utf8(legacy), std::string(back.begin(), back.end()));
    EXPECT_TRUE(zavo::to_u8string(legacy) == back);
  }
  EXPECT_EQ(zavo::to_utf16(std::string("bad \xC3!")), u"bad \uFFFD!");
}

TEST(ModernFormat, TypesChooseTheLettersThatTheLegacyCallNamesByHand) {
  const std::u16string owned = u"owned";
  const std::u16string longer = u"a view, not terminated";
  const std::u16string_view view = std::u16string_view(longer).substr(2, 4);
  const char16_t* literal = u"literal";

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
  EXPECT_EQ(zavo::format(u"^1", std::uint8_t{200}), u"200");
  EXPECT_EQ(zavo::format(u"^1 ^2", zavo::hex{255}, zavo::hex{0xFFFFFFFE}), u"ff fffffffe");
  EXPECT_EQ(zavo::format(u"^1|^2|^3|^4", owned, view, literal, u"arr"), u"owned|view|literal|arr");
  EXPECT_EQ(zavo::format(owned), u"owned");
  EXPECT_EQ(zavo::format(u"^2^1^2 100^0", u"b", u"a"), u"aba 100^");
  EXPECT_EQ(zavo::format(u""), u"");
}

// An argument type without a letter does not compile.
static_assert(zavo::format_argument<int> && zavo::format_argument<unsigned short> &&
              zavo::format_argument<double> && zavo::format_argument<zavo::hex> &&
              zavo::format_argument<std::u16string_view> &&
              zavo::format_argument<const char16_t*> && zavo::format_argument<char16_t[4]>);
static_assert(!zavo::format_argument<long long> && !zavo::format_argument<bool> &&
              !zavo::format_argument<char> && !zavo::format_argument<char16_t> &&
              !zavo::format_argument<std::string> && !zavo::format_argument<const char*> &&
              !zavo::format_argument<long double> && !zavo::format_argument<void*>);

TEST(ModernFormat, FailuresThrowOrSetTheErrorCode) {
  std::error_code error = zavo::make_error_code(kErr_Failed);
  EXPECT_EQ(zavo::format(error, u"^1", 1), u"1");
  EXPECT_FALSE(error);

  EXPECT_EQ(zavo::format(error, u"^2", 1), u"");
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_EQ(zavo::format(error, u"^1", static_cast<const char16_t*>(nullptr)), u"");
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));

  try {
    static_cast<void>(zavo::format(u"^3", u"a", u"b"));
    ADD_FAILURE() << "a placeholder beyond the arguments was accepted";
  } catch (const std::system_error& thrown) {
    EXPECT_EQ(thrown.code(), zavo::make_error_code(kErr_BadParameter));
  }
}

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (const int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

TEST(ModernBase64, EncodesAsTheLegacyEncoderAndDecodesItsTextOfEveryLength) {
  std::mt19937 random(7);
  for (std::size_t length = 0; length <= 200; ++length) {
    std::vector<unsigned char> block(length);
    for (unsigned char& byte : block) byte = static_cast<unsigned char>(random());
    const auto bytes = std::as_bytes(std::span(block));
    const std::u16string text = zavo::base64_encode(bytes);
    ASSERT_EQ(text, Korrin::Encode(block)) << length;

    std::u16string unbroken = text;
    std::erase_if(unbroken, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
    for (const std::u16string& form : {text, unbroken}) {
      const auto decoded = zavo::base64_decode(form);
      ASSERT_TRUE(decoded.has_value()) << length;
      EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), bytes.begin(), bytes.end()));
    }
  }
}

TEST(ModernBase64, StrictDecoderRefusesWhatTheLegacyOneForgives) {
  ASSERT_EQ(Korrin::Decode(u"A").size(), 3u) << "the legacy decoder forgives a short group";
  const std::vector<std::byte> hundred(100, std::byte{0x5A});
  const std::u16string threeLines = zavo::base64_encode(hundred);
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
  EXPECT_EQ(zavo::base64_decode(u"AA=="), Bytes({0}));
  EXPECT_EQ(zavo::base64_decode(u"AAAA\r\nAAAA"), Bytes({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(zavo::base64_decode(u""), std::vector<std::byte>{});
}

}  // namespace
