// Placeholder substitution: numbered placeholders, the type letters, the two-call protocol and
// the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// Checks VReplace and VVarArgsReplace, which put variadic arguments, described by a string of type
// letters, into the ^n placeholders of a UTF-16 message. A call with a null buffer only measures;
// a second call with a buffer writes the text and a terminator. Substituted and MeasureAndFill run
// both steps, while the failure tests call the functions directly. Outputs are filled beforehand
// with marker values, so a test can tell a written result from one left alone.
constexpr char16_t kUntouched = u'#';
// No test expects this as a real count, so finding it afterwards means the call never wrote the
// count.
constexpr std::uint32_t kCountSentinel = 77;

const unsigned char* Types(const char* letters) {
  return reinterpret_cast<const unsigned char*>(letters);
}

// Measures, then fills a buffer of count + 1 units (plus guard units that must stay untouched),
// as a caller does. Fails the test unless both calls succeed with the same count.
template <class... Arguments>
String16 Substituted(const char16_t* message, const char* types, Arguments... arguments) {
  std::uint32_t measured = kCountSentinel;
  const ResultCode measuring =
      StringUtils::VReplace(message, nullptr, &measured, Types(types), arguments...);
  EXPECT_EQ(measuring, 0U) << "measuring";
  // The buffer cannot be sized without a valid count; the text returned here also makes the
  // caller's own comparison fail.
  if (measuring != 0) return u"<failed>";

  // Room for the text, its terminator and two guard units. For "2-1" the count is 3, so index 3
  // must hold the terminator and index 4 must still be the marker.
  std::vector<char16_t> buffer(measured + 3, kUntouched);
  std::uint32_t filled = kCountSentinel;
  EXPECT_EQ(StringUtils::VReplace(message, buffer.data(), &filled, Types(types), arguments...), 0U)
      << "filling";
  EXPECT_EQ(filled, measured);
  EXPECT_EQ(buffer[measured], u'\0');
  EXPECT_EQ(buffer[measured + 1], kUntouched);
  return String16(buffer.data(), measured);
}

TEST(VReplace, FillsPlaceholdersInAnyOrderAndAnyNumberOfTimes) {
  EXPECT_EQ(Substituted(u"File ^1 has ^2 frames", "wi", u"a.wav", 42), u"File a.wav has 42 frames");
  EXPECT_EQ(Substituted(u"^2-^1", "ii", 1, 2), u"2-1");
  EXPECT_EQ(Substituted(u"^1^1 and ^1", "w", u"ab"), u"abab and ab");
  // The unused first argument still needs its letter: variadic arguments can only be read in
  // order, so its type must be known to reach the second.
  EXPECT_EQ(Substituted(u"only ^2", "wi", u"unused", 3), u"only 3");
  EXPECT_EQ(Substituted(u"[^1]", "w", u""), u"[]");
  EXPECT_EQ(Substituted(u"caf\u00e9 \U0001F3AC ^1", "w", u"\u65e5\u672c"),
            u"caf\u00e9 \U0001F3AC \u65e5\u672c");
}

TEST(VReplace, ReportsTheLengthOfTheResult) {
  std::uint32_t count = kCountSentinel;
  ASSERT_EQ(
      StringUtils::VReplace(u"File ^1 has ^2 frames", nullptr, &count, Types("wi"), u"a.wav", 42),
      0U);
  // The pieces are "File " 5, "a.wav" 5, " has " 5, "42" 2 and " frames" 7, which make 24; the
  // terminator is not counted.
  EXPECT_EQ(count, 24U);
}

TEST(VReplace, RendersEachTypeLetter) {
  EXPECT_EQ(Substituted(u"^1", "i", -42), u"-42");
  // The smallest 32-bit integer has no positive counterpart, so a formatter that simply negates it
  // would overflow.
  EXPECT_EQ(Substituted(u"^1", "i", INT32_MIN), u"-2147483648");
  EXPECT_EQ(Substituted(u"^1", "u", 4294967295U), u"4294967295");
  EXPECT_EQ(Substituted(u"^1 ^2", "hh", 255, -2), u"ff fffffffe");
  // The letter d gives three fraction digits, with no way in the message to ask for another
  // precision.
  EXPECT_EQ(Substituted(u"^1", "d", 2.5), u"2.500");
  EXPECT_EQ(Substituted(u"^1|^2|^3|^4|^5", "dhiuw", 1.25, 16, -7, 7U, u"w"), u"1.250|10|-7|7|w");
}

TEST(VReplace, CaretWithoutNumberIsLiteral) {
  // Placeholder numbers start at 1. A number of zero consumes its digits but leaves the caret, so
  // "^0" becomes "^" and "^00x" becomes "^x".
  EXPECT_EQ(Substituted(u"100^0", ""), u"100^");
  EXPECT_EQ(Substituted(u"a^b", ""), u"a^b");
  EXPECT_EQ(Substituted(u"ends in ^", ""), u"ends in ^");
  EXPECT_EQ(Substituted(u"^", ""), u"^");
  EXPECT_EQ(Substituted(u"^00x", "i", 1), u"^x");
  // The unit that ends the digits is read again: here it starts the next placeholder.
  EXPECT_EQ(Substituted(u"^^1", "i", 7), u"^7");
}

TEST(VReplace, ReadsEveryDigitOfTheNumber) {
  // All digits are read before the argument is chosen, so ^10 is the tenth argument and not the
  // first followed by "0"; a leading zero changes nothing, so ^01 is the first.
  EXPECT_EQ(Substituted(u"^10|^1|^01", "iiiiiiiiii", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), u"10|1|1");
  // A digit outside 7-bit text is ordinary text, not part of the number.
  EXPECT_EQ(Substituted(u"^1\u0661", "i", 5), u"5\u0661");
}

TEST(VReplace, NullMessageThrowsNullPointer) {
  std::uint32_t count = kCountSentinel;
  try {
    StringUtils::VReplace(nullptr, nullptr, &count, Types("i"), 1);
    FAIL() << "no exception";
  } catch (const Zavo::ZavoVRException& error) {
    EXPECT_EQ(error.GetResultCode(), kErr_NullPointer);
  }
  // The exception leaves before the count is touched. Only a null message throws here; the other
  // missing pointers return a code.
  EXPECT_EQ(count, kCountSentinel);
}

TEST(VReplace, RefusesEmptyMessageAndMissingPointersWithoutWriting) {
  char16_t buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
  std::uint32_t count = kCountSentinel;
  EXPECT_EQ(StringUtils::VReplace(u"", buffer, &count, Types("")), kErr_BadParameter);
  // An empty message is refused before the count is reset, whereas the later failures with a valid
  // count pointer set it to 0.
  EXPECT_EQ(count, kCountSentinel);
  EXPECT_EQ(StringUtils::VReplace(u"x", buffer, nullptr, Types("")), kErr_BadParameter);
  EXPECT_EQ(StringUtils::VReplace(u"x", buffer, &count, nullptr), kErr_BadParameter);
  EXPECT_EQ(count, 0U);
  count = kCountSentinel;
  // The cast makes the variadic argument a pointer of the type the letter w stands for, instead of
  // a bare nullptr.
  EXPECT_EQ(StringUtils::VReplace(u"x^1", buffer, &count, Types("w"),
                                  static_cast<const char16_t*>(nullptr)),
            kErr_BadParameter);
  EXPECT_EQ(count, 0U);
  // The "x" before the placeholder was not written either, so a null text argument is found before
  // any output starts.
  EXPECT_EQ(buffer[0], kUntouched);
}

TEST(VReplace, UnknownTypeLetterFailsBeforeWriting) {
  char16_t buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
  std::uint32_t count = kCountSentinel;
  // The message has no placeholder, yet the bad letter still fails the call: the letters are
  // checked whether or not the message uses them.
  EXPECT_EQ(StringUtils::VReplace(u"x", buffer, &count, Types("q")), kErr_BadParameter);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(buffer[0], kUntouched);
  count = kCountSentinel;
  EXPECT_EQ(StringUtils::VReplace(u"x^1", buffer, &count, Types("iq"), 1, 2), kErr_BadParameter);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(buffer[0], kUntouched);
}

TEST(VReplace, NumberAboveArgumentCountFailsWithPartialResult) {
  std::uint32_t measured = kCountSentinel;
  EXPECT_EQ(StringUtils::VReplace(u"^3", nullptr, &measured, Types("ii"), 1, 2), kErr_BadParameter);
  char16_t buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), kUntouched);
  std::uint32_t count = kCountSentinel;
  // Output stops at ^2, the first number without an argument. By then "ab", "X" and "c" are
  // written, which gives the count of 4 below.
  EXPECT_EQ(StringUtils::VReplace(u"ab^1c^2d", buffer, &count, Types("w"), u"X"),
            kErr_BadParameter);
  EXPECT_EQ(count, 4U);
  EXPECT_EQ(String16(buffer, 4), u"abXc");
  EXPECT_EQ(buffer[4], kUntouched);  // no terminator after a partial result
}

// Numbers with more digits than an integer holds are above the argument count, also those that
// a wrapping 32- or 64-bit accumulator would turn into 1.
TEST(VReplace, NumberTooLargeForAnyIntegerIsBadParameter) {
  // The first two are 2^32 + 1 and 2^64 + 1, which wrap to 1 and would wrongly pick the first
  // argument.
  for (const char16_t* message : {u"^4294967297", u"^18446744073709551617",
                                  u"^99999999999999999999999999999999999999999999999999"}) {
    std::uint32_t count = kCountSentinel;
    char16_t buffer[8] = {};
    EXPECT_EQ(StringUtils::VReplace(message, buffer, &count, Types("w"), u"first"),
              kErr_BadParameter)
        << std::u16string(message).size() - 1 << " digits";
    EXPECT_EQ(count, 0U);
  }
}

TEST(VReplace, ResultLongerThanTheCountCanHoldIsBadParameter) {
  // 2^20 units, repeated 4096 (2^12) times, make 2^32, while a 32-bit count ends at 2^32 - 1.
  // Passing a null buffer keeps the test from needing gigabytes of output.
  const String16 argument(std::size_t{1} << 20, u'x');
  String16 message;
  for (int repeat = 0; repeat < 4096; ++repeat) message += u"^1";  // 2^32 units, one too many
  std::uint32_t count = kCountSentinel;
  EXPECT_EQ(StringUtils::VReplace(message.c_str(), nullptr, &count, Types("w"), argument.c_str()),
            kErr_BadParameter);
  // 4095 arguments make 4293918720 units, which still fits; the next 1048576 would reach
  // 4294967296.
  EXPECT_EQ(count, 4095U << 20);  // the partial result before the argument that did not fit
}

// Measures and fills with one argument list, as a caller of the va_list form does.
ResultCode MeasureAndFill(String16& result, const char16_t* message, const char* types, ...) {
  std::va_list arguments;
  va_start(arguments, types);
  std::uint32_t count = 0;
  ResultCode code = StringUtils::VVarArgsReplace(message, nullptr, &count, Types(types), arguments);
  if (code == 0) {
    result.assign(count + 1, kUntouched);
    // The same list is passed again without a new va_start, which works only if the measuring call
    // left it unread, for example by working on a va_copy.
    code = StringUtils::VVarArgsReplace(message, result.data(), &count, Types(types), arguments);
    // Drops the extra unit that held the terminator, so the string's size is the reported count.
    result.resize(count);
  }
  va_end(arguments);
  return code;
}

TEST(VVarArgsReplace, LeavesTheCallersArgumentListUsable) {
  String16 result;
  ASSERT_EQ(MeasureAndFill(result, u"^2 of ^1 (^3)", "iwu", 10, u"three", 9U), 0U);
  EXPECT_EQ(result, u"three of 10 (9)");
}

}  // namespace
