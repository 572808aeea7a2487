// Library-form paths to POSIX system paths and back.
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

// A byte of a system name that is not UTF-8 comes up as the lone surrogate U+DC80 + byte
// (0x80 to 0xFF) and goes back down as that byte; every other unpaired surrogate is refused.
TEST(ToSystemPath, TakesEscapedBytesBackAndRefusesOtherUnpairedSurrogates) {
  EXPECT_EQ(ToSystemPath(String16(u"\\tmp\\clip") + char16_t(0xDCE9) + u".mov"),
            "/tmp/clip\xE9.mov");
  EXPECT_EQ(ToSystemPath(String16{char16_t(0xDC80), u'\\', char16_t(0xDCFF)}), "\x80/\xFF");
  const String16 paths[] = {
      String16(u"\\tmp\\a") + char16_t(0xD800),
      String16(u"\\tmp\\") + char16_t(0xDC00) + u"b",
      String16(u"\\tmp\\") + char16_t(0xDC7F),
      String16(u"\\tmp\\") + char16_t(0xDD00),
      String16(u"\\tmp\\") + char16_t(0xDBFF) + u"x" + char16_t(0xDC80),
      String16(u"\\\\?\\") + char16_t(0xD800) + u"\\x",
      String16{u'\\', char16_t(0xDE00), char16_t(0xD83D)},
  };
  for (const String16& path : paths) {
    EXPECT_FALSE(ToSystemPath(path).has_value()) << path.size();
  }
}

// A '\' inside a system name comes up as U+DC5C, never as a separator, and goes back down as
// the byte; a '\' of the caller's is still a separator.
TEST(PathTranslation, ABackslashInASystemNameHasAnEscapeOfItsOwn) {
  const String16 escaped = String16(u"\\d\\sub") + char16_t(0xDC5C) + u"keep.txt";
  EXPECT_EQ(FromSystemPath("/d/sub\\keep.txt"), escaped);
  EXPECT_EQ(ToSystemPath(escaped), "/d/sub\\keep.txt");
  EXPECT_EQ(ToSystemPath(u"\\d\\sub\\keep.txt"), "/d/sub/keep.txt");
  EXPECT_EQ(FromSystemPath("\\"), String16(1, char16_t(0xDC5C)));
  // Other text has no separator: a '\' is itself, and the escape stands for nothing.
  EXPECT_EQ(sys::posix::FromSystemText("a\\b", 3), u"a\\b");
  EXPECT_EQ(sys::posix::ToSystemText(u"a\\b"), "a\\b");
  EXPECT_FALSE(sys::posix::ToSystemText(String16(1, char16_t(0xDC5C))).has_value());
}

// The system reads a name only up to a NUL: a path or text holding one names nothing.
TEST(PathTranslation, RefusesANul) {
  for (const String16& path :
       {String16(u"\\tmp\\victim\0.tmp", 16), String16(1, u'\0'), String16(u"\\\\?\\\0x", 6)}) {
    EXPECT_FALSE(ToSystemPath(path).has_value()) << path.size();
    EXPECT_FALSE(sys::posix::ToSystemText(path).has_value()) << path.size();
  }
}

TEST(FromSystemPath, GivesLibraryFormPaths) {
  EXPECT_EQ(FromSystemPath("/tmp/"), u"\\tmp\\");
  EXPECT_EQ(FromSystemPath("/home/user/Gr\xC3\xBC\xC3\x9F"
                           "e/\xF0\x9F\x98\x80"),
            u"\\home\\user\\Gr\u00FC\u00DFe\\\U0001F600");
  EXPECT_EQ(FromSystemPath("/tmp/bad\xFF\xC3/x\xE2\x82"),
            String16(u"\\tmp\\bad") + char16_t(0xDCFF) + char16_t(0xDCC3) + u"\\x" +
                char16_t(0xDCE2) + char16_t(0xDC82));
  EXPECT_EQ(FromSystemPath("\xEF\xBF\xBD"), u"\uFFFD");  // a real replacement character
  EXPECT_EQ(FromSystemPath(""), u"");
}

TEST(PathTranslation, SystemPathsRoundTrip) {
  for (const std::string path :
       {"/", "/tmp/a b/c", "rel/x.xml", "/tmp/\xE6\x97\xA5/\xF0\x9F\x98\x80", "/tmp/caf\xE9",
        "\xFF\xFE/\xC3", "/x\xED\xA0\x80y", "\xF4\x90\x80\x80\xC0\xAF",
        "\xE2\x82\xEF\xBF\xBD\xF0\x9F\x98", R"(/d/a\b/\\c\)", "\\\xE9\\"}) {
    EXPECT_EQ(ToSystemPath(FromSystemPath(path)), path);
  }
}

}  // namespace
