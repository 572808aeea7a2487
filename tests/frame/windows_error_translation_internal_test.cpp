// Windows error numbers as result codes.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/windows_error_translation.h"
#include "zavo/frame/result_codes.h"

namespace {

// 2 and 3 share one result, 5 and 183 have their own, and the rest give 0xFFFFFFFF. That includes
// 0, so a caller should pass an error number only once it knows that its call failed.
TEST(WindowsErrorTranslationTest, MapsTheKnownNumbersAndEverythingElseToGeneric) {
  const struct {
    std::uint32_t windowsError;
    ResultCode expected;
  } cases[] = {
      {2, 0xC00C0009},   {3, 0xC00C0009},          {5, 0xC00C000C}, {183, 0xC00C000F},
      {0, 0xFFFFFFFF},   {1, 0xFFFFFFFF},          {4, 0xFFFFFFFF}, {80, 0xFFFFFFFF},
      {112, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(Zavo::ResultCodeFromWindowsError(entry.windowsError), entry.expected)
        << "Windows error " << entry.windowsError;
  }
}

}  // namespace
