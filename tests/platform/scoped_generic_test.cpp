// The owner of a system handle, over a made-up handle kind that records every close: each
// handle held is closed exactly once, when its owner goes, is moved onto, is reset or is asked
// to close, and never after it was released.
#include "platform/scoped_generic.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/c_file.h"
#include "platform/error.h"
#include "platform/file.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

std::vector<int>& Closed() {
  static std::vector<int> closed;
  return closed;
}

// 0 is no handle; a close of a negative handle fails with its own value.
struct RecordingTraits {
  using Value = int;
  static Value InvalidValue() { return 0; }
  static int Close(Value handle) {
    Closed().push_back(handle);
    return handle < 0 ? handle : 0;
  }
};
using Owner = sys::ScopedGeneric<RecordingTraits>;

// Two invalid values, as Windows kernel handles have: neither is closed.
struct TwoInvalidTraits {
  using Value = int;
  static Value InvalidValue() { return 0; }
  static bool IsValid(Value handle) { return handle != 0 && handle != -1; }
  static int Close(Value handle) {
    Closed().push_back(handle);
    return 0;
  }
};

class ScopedGenericTest : public ::testing::Test {
protected:
  ScopedGenericTest() { Closed().clear(); }
};

TEST_F(ScopedGenericTest, ClosesEachHandleOnceWhenItIsReplacedOrGoes) {
  {
    Owner first(1);
    Owner second(std::move(first));
    EXPECT_FALSE(first.valid());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(second.get(), 1);
    Owner third(3);
    third = std::move(second);  // closes 3, takes 1
    EXPECT_EQ(Closed(), std::vector<int>{3});
    Owner& sameOwner = third;      // by name, the compiler warns of a move to itself
    third = std::move(sameOwner);  // to itself: nothing changes
    EXPECT_EQ(third.get(), 1);     // NOLINT(bugprone-use-after-move)
    third.reset(4);                // closes 1
    EXPECT_EQ(Closed(), (std::vector<int>{3, 1}));
    *third.out() = 5;  // out() closes 4 first
    EXPECT_EQ(Closed(), (std::vector<int>{3, 1, 4}));
    EXPECT_TRUE(third);
  }
  EXPECT_EQ(Closed(), (std::vector<int>{3, 1, 4, 5}));
}

TEST_F(ScopedGenericTest, ReleaseAndCloseEndOwnership) {
  {
    Owner released(7);
    EXPECT_EQ(released.release(), 7);
    EXPECT_FALSE(released);
    EXPECT_EQ(released.get(), 0);
  }
  EXPECT_TRUE(Closed().empty());

  Owner failing(-2);
  EXPECT_EQ(failing.Close(), -2);  // the close's own result
  EXPECT_FALSE(failing);
  EXPECT_EQ(failing.Close(), 0);  // nothing held: nothing closed, no error
  Owner empty;
  empty.reset();
  EXPECT_EQ(Closed(), std::vector<int>{-2});
}

TEST_F(ScopedGenericTest, TraitsMayNameMoreThanOneInvalidValue) {
  {
    sys::ScopedGeneric<TwoInvalidTraits> none(-1);
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.Close(), 0);
    sys::ScopedGeneric<TwoInvalidTraits> some(2);
    EXPECT_TRUE(some.valid());
  }
  EXPECT_EQ(Closed(), std::vector<int>{2});
}

// A stream shares no deletion: while the owner holds it, the file cannot be deleted.
TEST(ScopedCFileTest, ClosesItsStreamWhenItGoes) {
  const zavo_test::TempFolder folder;
  zavo_test::WriteWholeFile(folder.path() / "file", "abc");
  const String16 path = folder.LibraryPath("file");
  {
    const sys::ScopedCFile stream(sys::OpenCFile(path, u"rb"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(std::fgetc(stream.get()), 'a');
    EXPECT_EQ(sys::RemoveFile(path), sys::Error::kSharingViolation);
  }
  EXPECT_EQ(sys::RemoveFile(path), sys::Error::kNone);
}

}  // namespace
