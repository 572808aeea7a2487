// The Windows long-path form: recognising it, putting paths into it and taking it off.
#include <gtest/gtest.h>

#include "zavo/files.h"

namespace {

using Korrin::PathUtilities::IsNormalizedPath;
using Korrin::PathUtilities::RemovePathNormalization;
using Korrin::PathUtilities::ToNormalizedPath;

TEST(PathNormalization, RecognisesTheLongPathForm) {
  EXPECT_TRUE(IsNormalizedPath(u"\\\\?\\C:\\x"));
  EXPECT_TRUE(IsNormalizedPath(u"\\\\?\\UNC\\server\\share"));
  EXPECT_TRUE(IsNormalizedPath(u"\\\\?\\"));
  EXPECT_FALSE(IsNormalizedPath(u"C:\\x"));
  EXPECT_FALSE(IsNormalizedPath(u"\\\\server\\share"));
  EXPECT_FALSE(IsNormalizedPath(u""));
  EXPECT_FALSE(IsNormalizedPath(u"\\\\?"));
  EXPECT_FALSE(IsNormalizedPath(u"//?/C:/x"));  // the test is exact: backslashes only
}

TEST(PathNormalization, PutsPathsIntoTheLongPathForm) {
  struct Case {
    String16 path, normalized;
  };
  const Case cases[] = {
      {u"\\\\?\\C:\\x", u"\\\\?\\C:\\x"},
      {u"\\\\server\\share\\clip.mov", u"\\\\?\\UNC\\server\\share\\clip.mov"},
      {u"C:\\Media\\clip.mov", u"\\\\?\\C:\\Media\\clip.mov"},
      {u"clip.mov", u"\\\\?\\clip.mov"},
      {u"", u"\\\\?\\"},
      {u"C:/Media/clip.mov", u"\\\\?\\C:/Media/clip.mov"},
      {u"\\tmp\\clip.mov", u"\\\\?\\\\tmp\\clip.mov"},
      {u"\\\\", u"\\\\?\\UNC\\"},
  };
  for (const Case& test : cases) EXPECT_EQ(ToNormalizedPath(test.path), test.normalized);
}

TEST(PathNormalization, TakesTheLongPathPrefixOff) {
  struct Case {
    String16 path, plain;
  };
  const Case cases[] = {
      {u"\\\\?\\UNC\\server\\share", u"\\\\server\\share"},
      {u"\\\\?\\UNCX", u"\\X"},  // only the seven characters are tested
      {u"\\\\?\\C:\\x", u"C:\\x"},
      {u"\\\\?\\", u""},
      {u"C:\\x", u"C:\\x"},
      {u"\\\\server\\share", u"\\\\server\\share"},
      {u"", u""},
  };
  for (const Case& test : cases) EXPECT_EQ(RemovePathNormalization(test.path), test.plain);
}

TEST(PathNormalization, RoundTripsDriveAndUncPaths) {
  for (const String16 path : {u"C:\\Media\\clip.mov", u"\\\\server\\share\\clip.mov", u"D:\\"}) {
    EXPECT_EQ(RemovePathNormalization(ToNormalizedPath(path)), path);
  }
}

}  // namespace
