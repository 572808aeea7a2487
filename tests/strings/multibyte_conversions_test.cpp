// Runtime-locale multibyte text to UTF-16 and back, in the "C" locale and a UTF-8 locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "test_platform.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings.h"

namespace {

// Converts text between the runtime locale's multibyte form and UTF-16, in both directions, under
// fixtures that choose the locale. The helpers call each conversion twice, first with a null
// buffer to measure and then with a real one, and hand back both results with the buffer. The
// Expect functions then check text, terminator and untouched sentinels. The overloads that return
// a string are checked beside them, and give an empty string on failure.
constexpr char16_t kUnitSentinel = u'#';
constexpr char kByteSentinel = '#';
// Stands in a count before a call, so that a count left unwritten shows up.
constexpr std::uint32_t kCountSentinel = 0x5A5A5A5A;

using zavo_test::ScopedCTypeLocale;

// The locale object is a member, so it exists before the test body runs and goes with the fixture,
// which googletest builds anew for each test.
class ClassicLocale : public testing::Test {
protected:
  ScopedCTypeLocale locale_{"C"};
};

// Tries several names because systems spell their UTF-8 locale differently, and keeps the first
// that applies. Skipping in SetUp keeps the test body from running when none does.
class Utf8Locale : public testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      locale_ = std::make_unique<ScopedCTypeLocale>(name);
      if (locale_->applied()) return;
    }
    locale_.reset();
    GTEST_SKIP() << "no UTF-8 locale is installed";
  }
  std::unique_ptr<ScopedCTypeLocale> locale_;
};

// Both directions with the two-call protocol, filling a buffer larger than needed.
struct Measured16 {
  ResultCode measureResult;
  std::uint32_t measure;
  // Stays zero when measuring failed, so measureResult has to be looked at first; the buffer is
  // then empty too.
  ResultCode convertResult;
  std::vector<char16_t> buffer;
};

Measured16 ToUnicode(const char* source, std::uint32_t countOnEntry = kCountSentinel) {
  Measured16 result{};
  result.measure = kCountSentinel;
  result.measureResult = Korrin::VUtilsASCIIStrToUnicode(source, nullptr, &result.measure);
  if (result.measureResult != 0) return result;
  // Eight spare units past the measure catch a write that runs too far. "ab" measures 3, so units
  // 3 to 10 must still hold the sentinel.
  result.buffer.assign(result.measure + 8, kUnitSentinel);
  std::uint32_t count = countOnEntry;
  result.convertResult = Korrin::VUtilsASCIIStrToUnicode(source, result.buffer.data(), &count);
  // The second call must report the same count as the first, whatever value it found on entry.
  EXPECT_EQ(count, result.measure);
  return result;
}

struct MeasuredA {
  ResultCode measureResult;
  std::uint32_t measure;
  ResultCode convertResult;
  std::string buffer;
};

// Here the measure leaves out the terminator, so the first of the eight spare bytes takes it: "ab"
// measures 2, the terminator goes to index 2, and seven sentinels remain.
MeasuredA ToMultibyte(const char16_t* source, std::uint32_t countOnEntry = kCountSentinel) {
  MeasuredA result{};
  result.measure = kCountSentinel;
  result.measureResult = Korrin::VUtilsUnicodeToASCIIStr(source, nullptr, &result.measure);
  if (result.measureResult != 0) return result;
  result.buffer.assign(result.measure + 8, kByteSentinel);
  std::uint32_t count = countOnEntry;
  result.convertResult = Korrin::VUtilsUnicodeToASCIIStr(source, result.buffer.data(), &count);
  EXPECT_EQ(count, result.measure);
  return result;
}

// The buffer holds the text, its terminator, and nothing written after it.
void ExpectWideBuffer(const Measured16& result, const std::u16string& text) {
  // These have to stop the function: after a failed measure the buffer is empty, and the indexing
  // below relies on the exact count.
  ASSERT_EQ(result.measureResult, 0u);
  ASSERT_EQ(result.convertResult, 0u);
  ASSERT_EQ(result.measure, text.size() + 1) << "the count includes the terminator";
  EXPECT_EQ(std::u16string(result.buffer.data(), text.size()), text);
  EXPECT_EQ(result.buffer[text.size()], u'\0');
  EXPECT_TRUE(std::all_of(result.buffer.begin() + static_cast<long>(result.measure),
                          result.buffer.end(), [](char16_t u) { return u == kUnitSentinel; }))
      << "nothing is written beyond the measured count";
}

void ExpectNarrowBuffer(const MeasuredA& result, const std::string& text) {
  ASSERT_EQ(result.measureResult, 0u);
  ASSERT_EQ(result.convertResult, 0u);
  ASSERT_EQ(result.measure, text.size()) << "the count leaves out the terminator";
  EXPECT_EQ(result.buffer.substr(0, text.size()), text);
  EXPECT_EQ(result.buffer[text.size()], '\0');
  // Starts one later than in ExpectWideBuffer, as the terminator lies outside this count.
  EXPECT_TRUE(std::all_of(result.buffer.begin() + static_cast<long>(result.measure) + 1,
                          result.buffer.end(), [](char c) { return c == kByteSentinel; }))
      << "nothing is written beyond the count and its terminator";
}

TEST_F(ClassicLocale, AsciiTextConvertsBothWays) {
  for (const char* text : {"", "a", "clip_0001.mov", "C:\\Media\\Take 2"}) {
    const std::string narrow = text;
    // Widening byte by byte is right only because these texts are 7-bit.
    const std::u16string wide(narrow.begin(), narrow.end());
    ExpectWideBuffer(ToUnicode(text), wide);
    ExpectNarrowBuffer(ToMultibyte(wide.c_str()), narrow);
    EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode(text), wide);
    EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(wide.c_str()), narrow);
  }
}

// The two directions count differently: a caller allocates exactly the count for UTF-16, but one
// more than the count for multibyte text.
TEST_F(ClassicLocale, EmptyTextCountsJustTheTerminatorOneWay) {
  std::uint32_t count = kCountSentinel;
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("", nullptr, &count), 0u);
  EXPECT_EQ(count, 1u);
  count = kCountSentinel;
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"", nullptr, &count), 0u);
  EXPECT_EQ(count, 0u);
}

TEST_F(ClassicLocale, TheCountOnEntryIsNotRead) {
  // Whatever the caller leaves in the count, the buffer is filled up to the measure only.
  for (std::uint32_t countOnEntry : {0u, 1u, 0xFFFFFFFFu}) {
    // The text needs 9 units with its terminator, so an entry count of 0 or 1 would cut it short
    // if it were taken as a capacity. The caller must therefore size the buffer from the measure.
    ExpectWideBuffer(ToUnicode("measured", countOnEntry), u"measured");
    ExpectNarrowBuffer(ToMultibyte(u"measured", countOnEntry), "measured");
  }
}

TEST_F(ClassicLocale, NullPointersWriteNothing) {
  char16_t wide[4] = {kUnitSentinel, kUnitSentinel, kUnitSentinel, kUnitSentinel};
  char narrow[4] = {kByteSentinel, kByteSentinel, kByteSentinel, kByteSentinel};
  std::uint32_t count = kCountSentinel;

  // A null source or count is an error, while a null buffer asks for the measure. The error leaves
  // both the buffer and the count as they were.
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode(nullptr, wide, &count), kErr_NullPointer);
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("ab", wide, nullptr), kErr_NullPointer);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(nullptr, narrow, &count), kErr_NullPointer);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"ab", narrow, nullptr), kErr_NullPointer);

  EXPECT_EQ(count, kCountSentinel);
  EXPECT_TRUE(
      std::all_of(std::begin(wide), std::end(wide), [](char16_t u) { return u == kUnitSentinel; }));
  EXPECT_TRUE(
      std::all_of(std::begin(narrow), std::end(narrow), [](char c) { return c == kByteSentinel; }));

  // These overloads have no result code, so a null source looks the same as empty text.
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode(nullptr), u"");
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(nullptr), "");
}

// glibc's "C" locale holds 7-bit characters only.
TEST_F(ClassicLocale, TextOutsideTheLocaleIsRefused) {
  ZAVO_SKIP_ON_WINDOWS("the Windows runtime's \"C\" locale widens every byte");
  std::uint32_t count = 0;
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("caf\xC3\xA9", nullptr, &count), kErr_BadParameter);
  // A refused text leaves -1, cut to 32 bits, in the count, so the result must be checked before
  // the count is used as a size.
  EXPECT_EQ(count, 0xFFFFFFFFu);
  // Nothing of the convertible start, "caf", is returned.
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("caf\xC3\xA9"), u"");

  // Refusal has a different code in this direction: kErr_Failed, not kErr_BadParameter.
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"caf\u00e9", nullptr, &count), kErr_Failed);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"caf\u00e9"), "");
}

// The Windows runtime's "C" locale holds the characters up to U+00FF, one byte each, and no
// other: text beyond them is refused when measured already.
TEST_F(ClassicLocale, WindowsRuntimeRefusesCharactersAboveU00FF) {
  ZAVO_SKIP_ON_POSIX("glibc's \"C\" locale holds 7-bit characters only");
  if (zavo_test::RunningUnderWine()) {
    GTEST_SKIP() << "Wine's msvcrt wcstombs in the \"C\" locale measures characters it then "
                    "refuses to convert";
  }
  std::uint32_t count = 0;
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"caf\u00e9", nullptr, &count), 0u);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"caf\u0101", nullptr, &count), kErr_Failed);
  EXPECT_EQ(count, 0xFFFFFFFFu);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(u"caf\u0101"), "");
}

TEST_F(Utf8Locale, NonAsciiTextConvertsWithCountsInUnitsAndBytes) {
  const struct {
    const char* narrow;
    const char16_t* wide;
  } cases[] = {
      {"caf\xC3\xA9", u"caf\u00e9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65e5\u672c"},
      {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},  // one character, two UTF-16 units
  };
  for (const auto& c : cases) {
    ExpectWideBuffer(ToUnicode(c.narrow), c.wide);
    ExpectNarrowBuffer(ToMultibyte(c.wide), c.narrow);
    EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode(c.narrow), c.wide);
    EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(c.wide), c.narrow);
  }
}

TEST_F(Utf8Locale, InvalidTextIsRefused) {
  std::uint32_t count = 0;
  // The byte 0xFF occurs nowhere in UTF-8.
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("bad \xFF byte", nullptr, &count), kErr_BadParameter);
  EXPECT_EQ(count, 0xFFFFFFFFu);
  // The text ends after two bytes of a three-byte character, and the whole text is refused, not
  // just its tail.
  EXPECT_EQ(Korrin::VUtilsASCIIStrToUnicode("cut \xE6\x97"), u"");

  // A high surrogate with no low one after it names no character. The array needs its closing 0
  // because the function gets only a pointer.
  const char16_t unpaired[] = {u'a', char16_t{0xD800}, u'b', 0};
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(unpaired, nullptr, &count), kErr_Failed);
  EXPECT_EQ(Korrin::VUtilsUnicodeToASCIIStr(unpaired), "");
}

}  // namespace
