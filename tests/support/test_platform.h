// What the test programs know of the platform they run on. The build says it (the
// ZAVO_TEST_ON_WINDOWS definition); tests never ask the system themselves.
#pragma once

#include <gtest/gtest.h>

namespace zavo_test {

inline constexpr bool kOnWindows = ZAVO_TEST_ON_WINDOWS != 0;

// The environment variable that the system's temporary folder follows first: TMPDIR on POSIX,
// TMP on Windows (GetTempPathW).
inline constexpr const char* kTempFolderVariable = kOnWindows ? "TMP" : "TMPDIR";

// True when the Windows programs run under Wine rather than Windows: for the few places where
// Wine is known to fall short of the system it imitates (each says how where it asks).
bool RunningUnderWine();

}  // namespace zavo_test

// Skips the rest of a test that holds on one platform only; `reason` says why, in one line.
#define ZAVO_SKIP_ON_WINDOWS(reason) \
  if (::zavo_test::kOnWindows) GTEST_SKIP() << "POSIX only: " << (reason)
#define ZAVO_SKIP_ON_POSIX(reason) \
  if (!::zavo_test::kOnWindows) GTEST_SKIP() << "Windows only: " << (reason)
