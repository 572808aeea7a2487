// Every label of a day at every display format, caller's rate and style: each text that
// format_timecode writes reads back with parse_timecode to a time that writes the same text.
// The default suite checks a sample of the same labels.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>

#include "../modern/timecode_round_trip.h"
#include "test_platform.h"

namespace {

namespace trip = timecode_round_trip;

// One case a format, rate and style, so that each stays well within a test's time limit (the
// millisecond format has 86.4 million labels a day).
using DayCase = std::tuple<std::uint32_t, trip::NamedRate, trip::NamedStyle>;

class ModernTimecodeDay : public ::testing::TestWithParam<DayCase> {};

// The Windows build runs the same arithmetic, a few times slower under Wine: there a whole day
// is checked at 29.97 in the plain and the signed styles, which take every path of the count,
// and the default suite samples the other cases.
bool CheckedOnWindows(const trip::NamedRate& rate, const trip::NamedStyle& style) {
  const std::string_view styleName = style.name;
  return std::string_view(rate.name) == "29.97" && (styleName == "default" || styleName == "sign");
}

TEST_P(ModernTimecodeDay, EveryLabelReadsBackToTheSameText) {
  const auto& [format, rate, style] = GetParam();
  if (zavo_test::kOnWindows && !CheckedOnWindows(rate, style)) {
    GTEST_SKIP() << "on Windows a whole day is checked at 29.97 in two styles";
  }
  const long long labelsPerDay = trip::LabelsPerDay(format, rate.rate);
  trip::Tally tally(format, rate, style);
  // The frame after the last label too: hours 00 again, a whole day at most formats.
  for (long long frame = 0; frame <= labelsPerDay; ++frame) tally.CheckLabel(frame, labelsPerDay);
  EXPECT_EQ(tally.failed(), 0) << tally.Report();
}

// Test names take letters, digits and underscores only.
std::string NamePart(std::string text) {
  for (char& unit : text) {
    if (!std::isalnum(static_cast<unsigned char>(unit))) unit = '_';
  }
  return text;
}

std::string CaseName(const ::testing::TestParamInfo<DayCase>& info) {
  return "Format" + std::to_string(std::get<0>(info.param)) + "At" +
         NamePart(std::get<1>(info.param).name) + "_" + NamePart(std::get<2>(info.param).name);
}

// Every frame-counted format at every caller's rate.
INSTANTIATE_TEST_SUITE_P(AllFormats, ModernTimecodeDay,
                         ::testing::Combine(::testing::ValuesIn(std::begin(trip::kFormats),
                                                                std::end(trip::kFormats) - 1),
                                            ::testing::ValuesIn(trip::kRates),
                                            ::testing::ValuesIn(trip::kStyles)),
                         CaseName);

// The millisecond format's text does not depend on the caller's rate, but for the frame that an
// inclusive end adds; its 86.4 million labels a day take half a minute a case, so it is checked
// at the one rate whose frame is not a whole number of milliseconds (the default suite samples
// it at the others).
static_assert(std::end(trip::kFormats)[-1] == Zavo::kTimecodeFormat_Milliseconds);
INSTANTIATE_TEST_SUITE_P(Milliseconds, ModernTimecodeDay,
                         ::testing::Combine(::testing::Values(Zavo::kTimecodeFormat_Milliseconds),
                                            ::testing::Values(trip::kRates[1]),
                                            ::testing::ValuesIn(trip::kStyles)),
                         CaseName);

}  // namespace
