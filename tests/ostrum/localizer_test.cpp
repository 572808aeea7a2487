// The localizer: the default text that a keyed string carries after its first '='.
#include <gtest/gtest.h>

#include "ostrum/config.h"
#include "test_support.h"

namespace {

// Feeds keyed strings to the shared localizer and compares the UTF-16 text it gives, from ordinary
// keys to a missing '=' and a null pointer.
TEST(Localizer, AnswersWithTheDefaultTextAfterTheFirstEquals) {
  const ostrum::config::Localizer& localizer = ostrum::config::Localizer::Get();
  EXPECT_EQ(localizer.GetString("$$$/Zavo/Common/WinOSErrorConversionFailed=There was an error "
                                "converting this Win32 error to a message!"),
            u"There was an error converting this Win32 error to a message!");
  EXPECT_EQ(localizer.GetString("$$$/Key=a=b"), u"a=b");
  EXPECT_EQ(localizer.GetString("$$$/Key="), u"");
  // The literal is split because \x9F followed directly by e would be read as one longer
  // hexadecimal escape.
  EXPECT_EQ(localizer.GetString("$$$/Key=Gr\xC3\xBC\xC3\x9F"
                                "e"),
            u"Gr\u00FC\u00DFe");
  EXPECT_EQ(localizer.GetString("no default"), u"no default");
  EXPECT_EQ(localizer.GetString(nullptr), u"");
}

}  // namespace
