#include "platform/posix/path_translation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_support.h"

namespace {

using sys::posix::FromSystemPath;
using sys::posix::ToSystemPath;

TEST(ToSystemPath, TranslatesLibraryFormPaths) {
  struct Case {
    String16 library;
    std::string system;
  };
  const Case cases[] = {
      {u"", ""},
      {u"\\tmp\\clip.mov", "/tmp/clip.mov"},
      {u"relative\\clip.mov", "relative/clip.mov"},
      {u"\\\\?\\\\tmp\\clip.mov", "/tmp/clip.mov"},
      {u"\\\\?\\C:\\Media", "C:/Media"},
      {u"\\\\?\\UNC\\server\\share\\clip.mov", "//server/share/clip.mov"},
      {u"\\\\server\\share", "//server/share"},
      {u"\\\\?\\", ""},
      {u"/tmp/already\\mixed", "/tmp/already/mixed"},
      {u"\\tmp\\Gr\u00FC\u00DFe\\\U0001F600",
       "/tmp/Gr\xC3\xBC\xC3\x9F"
       "e/\xF0\x9F\x98\x80"},
      {u"\\tmp\\\\?\\inner", "/tmp//?/inner"},  // the prefix counts only at the start
  };
  for (const auto& test : cases) {
    const std::optional<std::string> system = ToSystemPath(test.library);
    ASSERT_TRUE(system.has_value()) << test.system;
    EXPECT_EQ(*system, test.system);
  }
}

TEST(ToSystemPath, RefusesUnpairedSurrogates) {
  const String16 paths[] = {
      String16(u"\\tmp\\a") + char16_t(0xD800),
      String16(u"\\tmp\\") + char16_t(0xDC00) + u"b",
      String16(u"\\\\?\\") + char16_t(0xD800) + u"\\x",
      String16{u'\\', char16_t(0xDE00), char16_t(0xD83D)},
  };
  for (const String16& path : paths) {
    EXPECT_FALSE(ToSystemPath(path).has_value()) << path.size();
  }
}

TEST(FromSystemPath, GivesLibraryFormPaths) {
  EXPECT_EQ(FromSystemPath("/tmp/"), u"\\tmp\\");
  EXPECT_EQ(FromSystemPath("/home/user/Gr\xC3\xBC\xC3\x9F"
                           "e/\xF0\x9F\x98\x80"),
            u"\\home\\user\\Gr\u00FC\u00DFe\\\U0001F600");
  EXPECT_EQ(FromSystemPath("/tmp/bad\xFF\xC3/x\xE2\x82"), u"\\tmp\\bad\uFFFD\uFFFD\\x\uFFFD");
  EXPECT_EQ(FromSystemPath(""), u"");
}

TEST(PathTranslation, SystemPathsRoundTrip) {
  for (const std::string path :
       {"/", "/tmp/a b/c", "rel/x.xml", "/tmp/\xE6\x97\xA5/\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(ToSystemPath(FromSystemPath(path)), path);
  }
}

}  // namespace
