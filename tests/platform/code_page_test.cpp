// Narrow text through the seam: the system code page and the runtime library's current-locale
// conversions, in UTF-8, classic and missing locales.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <array>

#include "scoped_environment.h"
#include "test_platform.h"

namespace {

using zavo_test::ScopedCTypeLocale;
using zavo_test::ScopedEnvironmentVariable;

// "a", U+1F3AC (two UTF-16 units, four UTF-8 bytes), "é" (one unit, two bytes).
constexpr const char* kMixedUTF8 = "a\xF0\x9F\x8E\xAC\xC3\xA9";
constexpr const char16_t* kMixedUTF16 = u"a\U0001F3ACé";

// The system code page follows the environment's locale, read at each call.
TEST(SystemCodePageTest, UTF8EnvironmentConvertsBothWays) {
  ZAVO_SKIP_ON_WINDOWS("the system code page follows the environment's locale on POSIX only");
  const ScopedEnvironmentVariable locale("LC_ALL", "C.UTF-8");
  EXPECT_EQ(sys::SystemCodePageToUTF16(kMixedUTF8), kMixedUTF16);
  EXPECT_EQ(sys::UTF16ToSystemCodePage(kMixedUTF16), kMixedUTF8);
  EXPECT_EQ(sys::SystemCodePageToUTF16(""), u"");
}

TEST(SystemCodePageTest, TextThatDoesNotConvertGivesNothing) {
  ZAVO_SKIP_ON_WINDOWS("the system code page follows the environment's locale on POSIX only");
  const ScopedEnvironmentVariable locale("LC_ALL", "C.UTF-8");
  EXPECT_EQ(sys::SystemCodePageToUTF16("ok\xFF"), std::nullopt);
  EXPECT_EQ(sys::SystemCodePageToUTF16(nullptr), std::nullopt);
  EXPECT_EQ(sys::UTF16ToSystemCodePage(String16(u"a") + char16_t{0xD800} + u"b"), std::nullopt);
}

TEST(SystemCodePageTest, ClassicEnvironmentIsSevenBit) {
  ZAVO_SKIP_ON_WINDOWS("the system code page follows the environment's locale on POSIX only");
  const ScopedEnvironmentVariable locale("LC_ALL", "C");
  EXPECT_EQ(sys::SystemCodePageToUTF16("plain"), u"plain");
  EXPECT_EQ(sys::UTF16ToSystemCodePage(u"plain"), "plain");
  EXPECT_EQ(sys::SystemCodePageToUTF16("\xC3\xA9"), std::nullopt);
  EXPECT_EQ(sys::UTF16ToSystemCodePage(u"é"), std::nullopt);
}

TEST(SystemCodePageTest, LocaleThatIsNotInstalledCountsAsClassic) {
  ZAVO_SKIP_ON_WINDOWS("the system code page follows the environment's locale on POSIX only");
  const ScopedEnvironmentVariable locale("LC_ALL", "xx_NOWHERE.UTF-8");
  EXPECT_EQ(sys::SystemCodePageToUTF16("plain"), u"plain");
  EXPECT_EQ(sys::SystemCodePageToUTF16("\xC3\xA9"), std::nullopt);
}

class RuntimeLocaleTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!locale_.applied()) GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  }
  ScopedCTypeLocale locale_{"C.UTF-8"};
};

TEST_F(RuntimeLocaleTest, MultibyteCountsInUTF16Units) {
  EXPECT_EQ(sys::MultibyteToUTF16(kMixedUTF8, nullptr, 0), 4);

  std::array<char16_t, 6> buffer;
  buffer.fill(u'#');
  EXPECT_EQ(sys::MultibyteToUTF16(kMixedUTF8, buffer.data(), 5), 4);
  EXPECT_EQ(String16(buffer.data()), kMixedUTF16);
}

TEST_F(RuntimeLocaleTest, MultibyteStopsAtTheLimit) {
  std::array<char16_t, 6> buffer;
  buffer.fill(u'#');
  // Room for the text but not its terminator.
  EXPECT_EQ(sys::MultibyteToUTF16(kMixedUTF8, buffer.data(), 4), 4);
  EXPECT_EQ(buffer[4], u'#');
  // A surrogate pair is never split.
  buffer.fill(u'#');
  EXPECT_EQ(sys::MultibyteToUTF16(kMixedUTF8, buffer.data(), 2), 1);
  EXPECT_EQ(buffer[0], u'a');
  EXPECT_EQ(buffer[1], u'#');
}

TEST_F(RuntimeLocaleTest, WideCountsInBytes) {
  EXPECT_EQ(sys::UTF16ToMultibyte(kMixedUTF16, nullptr, 100), 7);
  // The measure reads no more than the limit's worth.
  EXPECT_EQ(sys::UTF16ToMultibyte(kMixedUTF16, nullptr, 3), 1);

  std::array<char, 9> buffer;
  buffer.fill('#');
  EXPECT_EQ(sys::UTF16ToMultibyte(kMixedUTF16, buffer.data(), 8), 7);
  EXPECT_STREQ(buffer.data(), kMixedUTF8);

  buffer.fill('#');
  EXPECT_EQ(sys::UTF16ToMultibyte(kMixedUTF16, buffer.data(), 7), 7);
  EXPECT_EQ(buffer[7], '#');
}

TEST_F(RuntimeLocaleTest, UnconvertibleTextIsMinusOne) {
  EXPECT_EQ(sys::MultibyteToUTF16("a\xFF", nullptr, 0), -1);
  EXPECT_EQ(sys::MultibyteToUTF16("\xE2\x82", nullptr, 0), -1);  // cut short
  const char16_t loneLead[] = {u'a', 0xD83C, u'b', 0};
  const char16_t loneTrail[] = {0xDFAC, 0};
  EXPECT_EQ(sys::UTF16ToMultibyte(loneLead, nullptr, 100), -1);
  EXPECT_EQ(sys::UTF16ToMultibyte(loneTrail, nullptr, 100), -1);
}

TEST_F(RuntimeLocaleTest, MaxLengthIsThatOfTheLocale) {
  EXPECT_GE(sys::MultibyteMaxLength(), 4u);
  const ScopedCTypeLocale classic("C");
  EXPECT_EQ(sys::MultibyteMaxLength(), 1u);
}

// glibc's "C" locale refuses every byte of 0x80 and above.
TEST(RuntimeClassicLocaleTest, RefusesBytesAboveSevenBits) {
  ZAVO_SKIP_ON_WINDOWS("the Windows runtime's \"C\" locale widens every byte");
  const ScopedCTypeLocale classic("C");
  EXPECT_EQ(sys::MultibyteToUTF16("abc", nullptr, 0), 3);
  EXPECT_EQ(sys::MultibyteToUTF16("\xE9", nullptr, 0), -1);
  EXPECT_EQ(sys::UTF16ToMultibyte(u"abc", nullptr, 3), 3);
  EXPECT_EQ(sys::UTF16ToMultibyte(u"é", nullptr, 3), -1);
}

// The Windows runtime's "C" locale widens each byte to the character of the same number.
TEST(RuntimeClassicLocaleTest, WindowsRuntimeWidensEveryByte) {
  ZAVO_SKIP_ON_POSIX("glibc's \"C\" locale refuses bytes of 0x80 and above");
  const ScopedCTypeLocale classic("C");
  std::array<char16_t, 4> wide{};
  EXPECT_EQ(sys::MultibyteToUTF16("a\xE9", wide.data(), wide.size()), 2);
  EXPECT_EQ(String16(wide.data()), u"a\u00E9");
  std::array<char, 4> narrow{};
  EXPECT_EQ(sys::UTF16ToMultibyte(u"a\u00E9", narrow.data(), narrow.size()), 2);
  EXPECT_STREQ(narrow.data(), "a\xE9");
}

// On Windows the system code page is the system's ANSI code page, whatever the environment
// says; every such code page holds ASCII, and none holds a lone surrogate.
TEST(SystemCodePageTest, WindowsCodePageHoldsAsciiAndRefusesLoneSurrogates) {
  ZAVO_SKIP_ON_POSIX("the system code page is the environment's locale on POSIX");
  EXPECT_EQ(sys::SystemCodePageToUTF16("plain"), u"plain");
  EXPECT_EQ(sys::UTF16ToSystemCodePage(u"plain"), "plain");
  EXPECT_EQ(sys::SystemCodePageToUTF16(""), u"");
  EXPECT_EQ(sys::SystemCodePageToUTF16(nullptr), std::nullopt);
  EXPECT_EQ(sys::UTF16ToSystemCodePage(String16(u"a") + char16_t{0xD800} + u"b"), std::nullopt);
}

}  // namespace
