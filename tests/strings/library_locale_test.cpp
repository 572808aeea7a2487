// The library locale.
#include <gtest/gtest.h>

#include <locale>

#include "ostrum/locale.h"
#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// Follows the one locale value the library keeps: native at first, then whatever InitVLocale was
// last given, at an unchanged address. A facet with a comma makes the replacement visible.
class CommaDecimalPoint : public std::numpunct<char> {
protected:
  char do_decimal_point() const override { return ','; }
};

char DecimalPointOf(const std::locale& locale) {
  return std::use_facet<std::numpunct<char>>(locale).decimal_point();
}

TEST(LibraryLocale, StartsAsTheNativeLocaleAndTheLastInitWins) {
  EXPECT_EQ(StringUtils::VLocale(), ostrum::Locale::Native());
  const std::locale* where = &StringUtils::VLocale();

  // The locale owns the facet and deletes it. It has no name, so it compares equal only to its own
  // copies.
  const std::locale comma(std::locale::classic(), new CommaDecimalPoint);
  StringUtils::InitVLocale(std::locale::classic());
  StringUtils::InitVLocale(comma);
  EXPECT_EQ(StringUtils::VLocale(), comma);
  EXPECT_EQ(DecimalPointOf(StringUtils::VLocale()), ',');
  EXPECT_EQ(&StringUtils::VLocale(), where) << "the library keeps one locale value";

  // Puts the native locale back, since the value outlives this test and the first check relies on
  // it.
  StringUtils::InitVLocale(ostrum::Locale::Native());
  EXPECT_EQ(StringUtils::VLocale(), ostrum::Locale::Native());
}

}  // namespace
