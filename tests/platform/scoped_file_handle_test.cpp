// The scoped file handle: it holds its file until it goes, is moved from, is given a new handle
// or is closed. A file opened unshared shows whether a handle on it is still open.
#include <gtest/gtest.h>

#include <utility>

#include "platform/error.h"
#include "platform/file.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

using sys::FileAccess;
using sys::FileDisposition;
using sys::FileHint;
using sys::ScopedFileHandle;

class ScopedFileHandleTest : public ::testing::Test {
protected:
  ScopedFileHandleTest() { zavo_test::WriteWholeFile(folder_.path() / "file", "abc"); }

  sys::Error OpenUnshared(ScopedFileHandle& scoped) const {
    return sys::OpenFile(folder_.LibraryPath("file"), FileAccess::kRead, sys::kShareNone,
                         FileDisposition::kOpenExisting, FileHint::kNone, scoped.out());
  }
  // True when no handle holds the file: an unshared open succeeds.
  [[nodiscard]] bool IsFree() const {
    ScopedFileHandle probe;
    return OpenUnshared(probe) == sys::Error::kNone;
  }

  zavo_test::TempFolder folder_;
};

TEST_F(ScopedFileHandleTest, ClosesWhenItGoesOrIsReplaced) {
  {
    ScopedFileHandle first;
    ASSERT_EQ(OpenUnshared(first), sys::Error::kNone);
    EXPECT_FALSE(IsFree());
    ScopedFileHandle second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move)
    ASSERT_TRUE(second);
    EXPECT_FALSE(IsFree());
    second = ScopedFileHandle();
    EXPECT_TRUE(IsFree());
    ASSERT_EQ(OpenUnshared(second), sys::Error::kNone);
    // out() closes the handle held before the next open stores its own.
    ASSERT_EQ(OpenUnshared(second), sys::Error::kNone);
    EXPECT_FALSE(IsFree());
  }
  EXPECT_TRUE(IsFree());
}

TEST_F(ScopedFileHandleTest, CloseAndReleaseEndOwnership) {
  ScopedFileHandle closed;
  ASSERT_EQ(OpenUnshared(closed), sys::Error::kNone);
  EXPECT_EQ(closed.Close(), sys::Error::kNone);
  EXPECT_FALSE(closed);
  EXPECT_EQ(closed.Close(), sys::Error::kNone);  // nothing held any more
  EXPECT_TRUE(IsFree());

  sys::FileHandle raw = nullptr;
  {
    ScopedFileHandle released;
    ASSERT_EQ(OpenUnshared(released), sys::Error::kNone);
    raw = released.release();
    EXPECT_FALSE(released);
  }
  EXPECT_FALSE(IsFree());  // the raw handle still holds the file
  EXPECT_EQ(sys::CloseFile(raw), sys::Error::kNone);
  EXPECT_TRUE(IsFree());
}

}  // namespace
