// Text in the system code page. Which bytes convert depends on the system's code page (the
// seam's own tests cover that); 7-bit text converts on every one.
#include <gtest/gtest.h>

#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

TEST(PlatformStringToUTF16, NullGivesEmptyAndAsciiConverts) {
  EXPECT_EQ(StringUtils::PlatformStringToUTF16(nullptr), u"");
  EXPECT_EQ(StringUtils::PlatformStringToUTF16(""), u"");
  EXPECT_EQ(StringUtils::PlatformStringToUTF16("C:\\Media\\clip 01.mov"),
            u"C:\\Media\\clip 01.mov");
}

}  // namespace
