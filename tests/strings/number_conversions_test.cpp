// Numbers to text and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// Checks number formatting and parsing against tables of exact results: hex and decimal to UTF-16,
// UTF-16 back to double, and narrow text from ConvertFloatToString. Text must match exactly, while
// parsed values go through EXPECT_DOUBLE_EQ, which tolerates a few units in the last place. The
// tests share no state and can run in any order.
TEST(NumberToText, HexRendersTheIntegersBitPattern) {
  EXPECT_EQ(StringUtils::VNumberToHexUTF16(255), u"ff");
  EXPECT_EQ(StringUtils::VNumberToHexUTF16(0x1A2B3C), u"1a2b3c");
  // A negative value shows as 32-bit two's complement, so -2 gives eight digits and no minus sign.
  EXPECT_EQ(StringUtils::VNumberToHexUTF16(-2), u"fffffffe");
}

TEST(NumberToText, DecimalHasTheRequestedFractionDigits) {
  const struct {
    double value;
    unsigned char precision;
    const char16_t* text;
  } cases[] = {
      {3.14159, 2, u"3.14"},        {2.0, 0, u"2"}, {-1.5, 1, u"-1.5"}, {0.5, 3, u"0.500"},
      {1234567.0, 1, u"1234567.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::VNumberToUTF16(c.value, c.precision), c.text) << c.value;
  }
}

TEST(TextToNumber, ReadsTheLeadingNumberOrGivesZero) {
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"", 0.0},      {u"abc", 0.0},    {u"-", 0.0},      {u"12abc", 12.0},
      {u"-3.5", -3.5}, {u"+2.25", 2.25}, {u"1e3", 1000.0}, {u"2.5E-1", 0.25},
      {u"  7", 7.0},   {u"42", 42.0},    {u"x12", 0.0},    {u"0.125 s", 0.125},
  };
  // Parsing stops at the first unit that cannot continue the number, so "12abc" gives 12, but
  // "x12" gives 0 because the number must come first.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StringUtils::VUTF16ToNumber(c.text), c.value)
        << testing::PrintToString(std::u16string(c.text));
  }
}

TEST(TextToNumber, NumberTextRoundTrips) {
  EXPECT_DOUBLE_EQ(StringUtils::VUTF16ToNumber(StringUtils::VNumberToUTF16(-29.97, 2)), -29.97);
}

TEST(ConvertFloatToString, TrimsTrailingZerosButKeepsOneFractionDigit) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.0, 3, "2.0"}, {1.5, 3, "1.5"},         {1.25, 2, "1.25"},   {3.0, 1, "3.0"},
      {3.0, 0, "3"},   {10.0, 2, "10.0"},       {100.0, 4, "100.0"}, {-1.5, 3, "-1.5"},
      {0.0, 2, "0.0"}, {2.50, 6, "2.5"},        {1.005, 3, "1.005"}, {23.976, 3, "23.976"},
      {0.1, 5, "0.1"}, {29.970029, 2, "29.97"},
  };
  for (const auto& c : cases) {
    char output[64];
    // With no zero bytes in the buffer beforehand, a missing terminator shows up as trailing x
    // characters in the comparison.
    std::memset(output, 'x', sizeof output);
    Korrin::ConvertFloatToString(output, c.value, c.decimals);
    EXPECT_STREQ(output, c.text) << c.value << " with " << c.decimals << " decimals";
  }
}

TEST(ConvertFloatToString, NegativeDecimalsPrintNoFraction) {
  char output[32];
  Korrin::ConvertFloatToString(output, 3.0, -2);
  EXPECT_STREQ(output, "3");
}

}  // namespace
