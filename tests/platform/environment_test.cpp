// Reading environment variables through the seam: set, unset, empty and malformed values.
#include "platform/environment.h"

#include <gtest/gtest.h>

#include "scoped_environment.h"
#include "test_platform.h"

namespace {

using zavo_test::ScopedEnvironmentVariable;

constexpr const char* kName = "ZAVO_PLATFORM_TEST_VARIABLE";

TEST(EnvironmentTest, ValueComesBackAsItStands) {
  const ScopedEnvironmentVariable variable(kName,
                                           "/home/user/M\xC3\xA9"
                                           "dia/\xF0\x9F\x8E\xAC");
  EXPECT_EQ(sys::GetEnvironmentVariable(kName), u"/home/user/Média/\U0001F3AC");
}

TEST(EnvironmentTest, UnsetIsNothingAndEmptyIsEmpty) {
  {
    const ScopedEnvironmentVariable variable(kName, nullptr);
    EXPECT_EQ(sys::GetEnvironmentVariable(kName), std::nullopt);
  }
  const ScopedEnvironmentVariable variable(kName, "");
  EXPECT_EQ(sys::GetEnvironmentVariable(kName), u"");
}

// As system paths do: a byte that is not UTF-8 comes up as the lone surrogate U+DC80 + byte, so
// that a folder named in a variable can be reached.
TEST(EnvironmentTest, MalformedBytesComeUpAsEscapedBytes) {
  ZAVO_SKIP_ON_WINDOWS("the Windows environment holds UTF-16, never malformed bytes");
  const ScopedEnvironmentVariable variable(kName,
                                           "a\xFF"
                                           "b\xE2\x82");
  EXPECT_EQ(sys::GetEnvironmentVariable(kName),
            String16(u"a") + char16_t(0xDCFF) + u"b" + char16_t(0xDCE2) + char16_t(0xDC82));
}

}  // namespace
