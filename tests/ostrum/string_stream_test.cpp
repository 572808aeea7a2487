// The string streams, against what the standard streams write and read.
#include "ostrum/string_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "test_support.h"

namespace {

// The expected text comes from std::ostringstream itself, so the tests state no digits of their
// own.
template <class T>
std::string StandardDecimal(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// One value goes through both streams. Decimal digits and the minus sign are ASCII, so copying the
// expected text unit by unit also gives the right UTF-16 text.
template <class T>
void ExpectStandardDecimal(T value) {
  const std::string expected = StandardDecimal(value);
  ostrum::oUTF8StringStream narrow;
  narrow << value;
  EXPECT_EQ(std::string(narrow.str().begin(), narrow.str().end()), expected);
  ostrum::oUTF16StringStream wide;
  wide << value;
  EXPECT_EQ(wide.str(), String16(expected.begin(), expected.end()));
}

TEST(OutputStringStreams, WriteIntegersAsTheStandardStreamsDo) {
  // The minimum, -2147483648, has no positive counterpart in 32 bits, so a writer that simply
  // negated the value before taking its digits would overflow.
  for (const std::int32_t value : {0, 1, -1, 42, -42, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()}) {
    ExpectStandardDecimal(value);
  }
  for (const std::uint32_t value : {0u, 7u, std::numeric_limits<std::uint32_t>::max()}) {
    ExpectStandardDecimal(value);
  }
  for (const long long value : {std::numeric_limits<long long>::min(),
                                std::numeric_limits<long long>::max(), -1000000000000LL}) {
    ExpectStandardDecimal(value);
  }
  ExpectStandardDecimal(std::numeric_limits<unsigned long long>::max());
  ExpectStandardDecimal(static_cast<short>(-300));
}

TEST(OutputStringStreams, CollectTextAndNumbersInOrder) {
  ostrum::oUTF8StringStream narrow;
  // The character u8'-' must come out as a dash and not as its code, 45. The null pointer at the
  // end adds nothing, so the text stops at "x".
  narrow << "Station #" << 12 << u8'-' << String8(u8"\u00E9t\u00E9") << ' ' << u8"x"
         << static_cast<const char*>(nullptr);
  EXPECT_EQ(narrow.str(), String8(u8"Station #12-\u00E9t\u00E9 x"));

  ostrum::oUTF16StringStream wide;
  wide << u"ZavoCache" << 1234u << u'_' << -5 << "_" << String16(u"\U0001F600") << 'z'
       << static_cast<const char16_t*>(nullptr);
  EXPECT_EQ(wide.str(), u"ZavoCache1234_-5_\U0001F600z");
}

TEST(OutputStringStreams, TakeHandsTheTextOverAndLeavesTheStreamEmpty) {
  ostrum::oUTF16StringStream wide;
  wide << u"first";
  EXPECT_EQ(wide.take(), u"first");
  EXPECT_TRUE(wide.str().empty());
  // A taken stream can be written again, and the old text must not return: the result is "2", not
  // "first2".
  wide << 2;
  EXPECT_EQ(wide.str(), u"2");

  ostrum::oUTF8StringStream narrow;
  narrow << "first";
  EXPECT_EQ(narrow.take(), String8(u8"first"));
  EXPECT_TRUE(narrow.str().empty());
}

struct ReadCase {
  const char* text;
  double value;  // what the extraction stores
  bool fail;
  bool eof;
};

TEST(InputStringStream, ReadsADoubleAsTheStandardExtractionDoes) {
  // This start value tells a stored zero from no store at all. "abc" fails but stores 0, while
  // empty or blank text fails before there is a character to read and leaves -99.
  constexpr double kUntouched = -99.0;
  const double max = std::numeric_limits<double>::max();
  // Overflow and underflow differ: 1e400 fails and stores the largest double, while 1e-400 gives 0
  // without failing. In the long case 10^21, too big for a 64-bit integer, is scaled by 10^-10 to
  // 1e11, so the digits alone must not decide the range.
  const ReadCase cases[] = {
      {"12", 12.0, false, true},
      {"12abc", 12.0, false, false},
      {"  \t\n-3.5e2 ", -350.0, false, false},
      {"+7", 7.0, false, true},
      {".5", 0.5, false, true},
      {"5.", 5.0, false, true},
      {"1E3x", 1000.0, false, false},
      {"1e", 1.0, false, false},  // no exponent digits: the "e" is left
      {"1e+", 1.0, false, false},
      {"0x10", 0.0, false, false},  // reads the 0, leaves "x10"
      {"1e400", max, true, true},
      {"-1e400", -max, true, true},
      {"1000000000000000000000e-10", 1e11, false, true},
      {"1e-400", 0.0, false, true},
      {"abc", 0.0, true, false},
      {"-", 0.0, true, true},
      {".", 0.0, true, true},
      {"-.e1", 0.0, true, false},
      {"inf", 0.0, true, false},
      {"", kUntouched, true, true},
      {"   ", kUntouched, true, true},
  };
  for (const auto& test : cases) {
    ostrum::iUTF8StringStream in(String8(reinterpret_cast<const char8_t*>(test.text)));
    double value = kUntouched;
    in >> value;
    EXPECT_EQ(value, test.value) << '"' << test.text << '"';
    EXPECT_EQ(in.fail(), test.fail) << '"' << test.text << '"';
    EXPECT_EQ(in.eof(), test.eof) << '"' << test.text << '"';
    EXPECT_FALSE(in.bad()) << '"' << test.text << '"';
    // The stream's truth follows fail and not eof: "12" reaches the end of the text, yet the
    // stream still tests true.
    EXPECT_EQ(static_cast<bool>(in), !test.fail) << '"' << test.text << '"';
  }
}

TEST(InputStringStream, ReadsOneNumberAfterAnotherUntilOneFails) {
  ostrum::iUTF8StringStream in(String8(u8"1 2.5\t-3 x 4"));
  // The fifth variable starts at -1 because a failed extraction can store 0, as the fourth shows
  // at "x". Keeping -1 proves that the 4 behind the "x" was not read.
  double first = 0, second = 0, third = 0, fourth = 0, fifth = -1;
  in >> first >> second >> third;
  EXPECT_TRUE(in);
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(second, 2.5);
  EXPECT_EQ(third, -3.0);
  in >> fourth >> fifth;
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(fourth, 0.0);
  EXPECT_EQ(fifth, -1.0);  // a failed stream reads nothing more
}

}  // namespace
