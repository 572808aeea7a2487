#include <gtest/gtest.h>

#include "platform/environment.h"
#include "scoped_environment.h"
#include "test_platform.h"

namespace {

using zavo_test::ScopedEnvironmentVariable;

constexpr const char* kName = "ZAVO_PLATFORM_TEST_VARIABLE";

TEST(EnvironmentTest, ValueComesBackAsItStands) {
  const ScopedEnvironmentVariable variable(kName, "/home/user/M\xC3\xA9" "dia/\xF0\x9F\x8E\xAC");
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

TEST(EnvironmentTest, MalformedBytesBecomeReplacementCharacters) {
  ZAVO_SKIP_ON_WINDOWS("the Windows environment holds UTF-16, never malformed bytes");
  const ScopedEnvironmentVariable variable(kName, "a\xFF" "b\xE2\x82");
  EXPECT_EQ(sys::GetEnvironmentVariable(kName), u"a\uFFFDb\uFFFD");
}

}  // namespace
