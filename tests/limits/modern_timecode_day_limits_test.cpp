// Every label of a day at every display format, caller's rate and style: each text that
// format_timecode writes reads back with parse_timecode to a time that writes the same text.
// The default suite checks a sample of the same labels.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "../modern/timecode_round_trip.h"
#include "test_platform.h"

namespace {

namespace trip = timecode_round_trip;

// One case a format, rate and style, so that each stays well within a test's time limit (the
// millisecond format has 86.4 million labels a day).
using DayCase = std::tuple<std::uint32_t, trip::NamedRate, trip::NamedStyle>;

class ModernTimecodeDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(ModernTimecodeDay, EveryLabelReadsBackToTheSameText) {
  const auto& [format, rate, style] = GetParam();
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

bool Named(const char* name, std::string_view wanted) { return std::string_view(name) == wanted; }

// Every format at every caller's rate, in every style, with two exceptions. The millisecond
// format's text does not depend on the caller's rate but for the frame an inclusive end adds,
// and its 86.4 million labels a day take half a minute a case: it is checked at 29.97 alone,
// whose frame is not a whole number of milliseconds. The Windows build runs the same arithmetic,
// a few times slower under Wine, and its limits leg runs one program a case: there a whole day
// is checked at 29.97 in the plain and the signed styles, which take every path of the count.
// The default suite samples every case on both platforms.
std::vector<DayCase> DayCases() {
  std::vector<DayCase> cases;
  for (const std::uint32_t format : trip::kFormats) {
    for (const trip::NamedRate& rate : trip::kRates) {
      for (const trip::NamedStyle& style : trip::kStyles) {
        const bool atNtsc = Named(rate.name, "29.97");
        if (format == Zavo::kTimecodeFormat_Milliseconds && !atNtsc) continue;
        if (zavo_test::kOnWindows &&
            !(atNtsc && (Named(style.name, "default") || Named(style.name, "sign")))) {
          continue;
        }
        cases.emplace_back(format, rate, style);
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllFormats, ModernTimecodeDay, ::testing::ValuesIn(DayCases()), CaseName);

}  // namespace
