// Numbers as text: hexadecimal patterns and decimal digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ostrum/utility.h"

namespace {

using ostrum::utility::Flags;
using ostrum::utility::NumberToHexString;

// Compares rendered numbers with exact expected text. Fixed varies only the value and the
// precision and holds the other arguments of NumberToString constant, so its callers differ in
// nothing else. The hexadecimal test calls its function directly.
String16 Fixed(double value, long long precision) {
  return ostrum::utility::NumberToString(value, 1, precision, Flags<std::uint16_t>(), 31);
}

TEST(NumberToHexString, RendersTheThirtyTwoBitPattern) {
  EXPECT_EQ(NumberToHexString(0), u"0");
  EXPECT_EQ(NumberToHexString(255), u"ff");
  EXPECT_EQ(NumberToHexString(0x1234abcd), u"1234abcd");
  // Negative values show their two's complement bits: -1 has all 32 set, which gives eight f
  // digits.
  EXPECT_EQ(NumberToHexString(-1), u"ffffffff");
  EXPECT_EQ(NumberToHexString(-2), u"fffffffe");
  EXPECT_EQ(NumberToHexString(std::numeric_limits<std::int32_t>::min()), u"80000000");
  EXPECT_EQ(NumberToHexString(std::numeric_limits<std::int32_t>::max()), u"7fffffff");
}

TEST(NumberToString, RoundsToTheRequestedFractionDigits) {
  struct Case {
    double value;
    long long precision;
    String16 text;
  };
  // The ties are exact in binary, so the even digit decides: 0.125 goes to 0.12, -0.375 to -0.38
  // and 2.5 to 2.
  const Case cases[] = {
      {1.5, 2, u"1.50"},
      {29.97002997002997, 3, u"29.970"},
      {2.675, 2, u"2.67"},  // the double is just below 2.675
      {0.125, 2, u"0.12"},  // an exact tie rounds to even
      {-0.375, 2, u"-0.38"},
      {2.5, 0, u"2"},
      {-7.0, 0, u"-7"},
      {1e21, 0, u"1000000000000000000000"},
      {0.1, 20, u"0.10000000000000000555"},
      {3.25, -4, u"3"},  // a negative precision counts as none
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Fixed(test.value, test.precision), test.text)
        << test.value << " with " << test.precision << " digits";
  }
}

TEST(NumberToString, GivesEveryRequestedDigitOfTheExactValue) {
  // 2^-1074 has exactly 1074 fraction digits, the last one a 5; more digits are zeros.
  const double smallest = std::numeric_limits<double>::denorm_min();
  const String16 text = Fixed(smallest, 1080);
  // Asserted, since the checks after it index by position: two characters for "0.", then the
  // digits, with 1080 - 1074 = 6 zeros at the end.
  ASSERT_EQ(text.size(), 2u + 1080u);
  EXPECT_EQ(text.substr(0, 2), u"0.");
  EXPECT_EQ(text[2 + 1073], u'5');
  EXPECT_EQ(text.substr(2 + 1074), u"000000");
  // The largest double is about 1.8e308, so it has 309 integer digits and, at precision 0, no
  // point.
  EXPECT_EQ(Fixed(std::numeric_limits<double>::max(), 0).size(), 309u);
}

TEST(NumberToString, InfinityAndNanAreNotPadded) {
  EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 2000), u"inf");
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 3), u"-inf");
  EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 3), u"nan");
}

}  // namespace
