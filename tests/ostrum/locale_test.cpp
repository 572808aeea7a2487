// The native locale: the one the environment names at the first call, or the classic one when
// that is not installed.
#include "ostrum/locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace {

// The native locale is made once per process, so each case runs in a fresh child process
// ("threadsafe" death tests start the program anew) with the environment it needs.
class NativeLocale : public testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Sets LC_ALL, which outranks every other locale variable. putenv keeps the text, so it is a
// static buffer.
void SetLocaleEnvironment(const char* assignment) {
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", assignment);
  putenv(buffer);
}

bool LocaleInstalled(const char* name) {
  try {
    std::locale probe(name);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST_F(NativeLocale, IsTheClassicLocaleWhenTheEnvironmentNamesOneNotInstalled) {
  EXPECT_EXIT(
      {
        SetLocaleEnvironment("LC_ALL=xx_XX.NOT-INSTALLED");
        if (LocaleInstalled("")) std::exit(2);  // the platform does not read LC_ALL
        std::exit(ostrum::Locale::Native() == std::locale::classic() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(NativeLocale, IsTheLocaleTheEnvironmentNamesAtTheFirstCall) {
  if (!LocaleInstalled("C.UTF-8")) GTEST_SKIP() << "C.UTF-8 is not installed";
  EXPECT_EXIT(
      {
        SetLocaleEnvironment("LC_ALL=C.UTF-8");
        if (ostrum::Locale::Native().name() != "C.UTF-8") std::exit(1);
        SetLocaleEnvironment("LC_ALL=C");  // made once: a later environment changes nothing
        std::exit(ostrum::Locale::Native().name() == "C.UTF-8" ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
