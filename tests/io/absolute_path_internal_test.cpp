// Resolving a path against the current directory.
#include <gtest/gtest.h>

#include <optional>

#include "io/absolute_path.h"
#include "platform/current_directory.h"
#include "test_support.h"

namespace {

TEST(AbsolutePath, ResolvesAgainstTheCurrentDirectory) {
  struct Case {
    String16 path;
    String16 currentDirectory;
    String16 absolute;
  };
  const Case cases[] = {
      // Absolute paths and the empty path stay as they are.
      {u"C:\\Media\\clip.mov", u"D:\\work", u"C:\\Media\\clip.mov"},
      {u"C:/Media/../clip.mov", u"D:\\work", u"C:/Media/../clip.mov"},
      {u"\\\\server\\share\\clip.mov", u"D:\\work", u"\\\\server\\share\\clip.mov"},
      {u"\\\\?\\C:\\clip.mov", u"D:\\work", u"\\\\?\\C:\\clip.mov"},
      {u"", u"D:\\work", u""},
      // Relative paths go after the current directory, "." and ".." resolved.
      {u"clip.mov", u"D:\\work", u"D:\\work\\clip.mov"},
      {u"clip.mov", u"D:\\", u"D:\\clip.mov"},
      {u"sub/clip.mov", u"D:\\work", u"D:\\work\\sub\\clip.mov"},
      {u".\\a\\..\\..\\clip.mov", u"D:\\work\\deep", u"D:\\work\\clip.mov"},
      {u"..\\..\\..\\clip.mov", u"D:\\work", u"D:\\clip.mov"},
      {u"..", u"D:\\work\\deep", u"D:\\work"},
      {u"folder\\", u"D:\\work", u"D:\\work\\folder\\"},
      {u"clip.mov", u"\\\\server\\share\\work", u"\\\\server\\share\\work\\clip.mov"},
      {u"..\\..\\clip.mov", u"\\\\server\\share\\work", u"\\\\server\\share\\clip.mov"},
      {u"clip.mov", u"\\home\\user", u"\\home\\user\\clip.mov"},
      {u"..\\..\\..\\clip.mov", u"\\home\\user", u"\\clip.mov"},
      // Rooted without a drive: on the current directory's root.
      {u"\\Media\\clip.mov", u"D:\\work", u"D:\\Media\\clip.mov"},
      {u"\\Media\\clip.mov", u"\\\\server\\share\\work", u"\\\\server\\share\\Media\\clip.mov"},
      {u"\\tmp\\clip.mov", u"\\home\\user", u"\\tmp\\clip.mov"},
      // Drive-relative: the current directory on that drive, else its root.
      {u"d:clip.mov", u"D:\\work", u"D:\\work\\clip.mov"},
      {u"E:clip.mov", u"D:\\work", u"E:\\clip.mov"},
      {u"E:..\\clip.mov", u"D:\\work", u"E:\\clip.mov"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Korrin::AbsolutePathFrom(test.path, test.currentDirectory), test.absolute);
  }
}

TEST(AbsolutePath, AsksTheSystemForTheCurrentDirectory) {
  const std::optional<String16> current = sys::CurrentDirectory();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(Korrin::AbsolutePath(u"clip.mov"), *current + u"\\clip.mov");
  EXPECT_EQ(Korrin::AbsolutePath(u"C:\\clip.mov"), u"C:\\clip.mov");
}

}  // namespace
