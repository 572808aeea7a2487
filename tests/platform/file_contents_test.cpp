// Whole-file reading and replacement through the seam: the errors of a missing file, folder
// or path, and a replacement that leaves no sibling behind.
#include "platform/file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

// Takes one temporary folder through failed reads, a failed replacement and then a successful
// replacement that is read back; the steps share the folder and the contents string, so their
// order matters.
TEST(FileContentsTest, ErrorsTellAMissingFileFromAMissingFolder) {
  zavo_test::TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  // Starts non-empty so that the check after the failed read proves that the call cleared it.
  std::string contents = "left over";
  EXPECT_EQ(sys::ReadFileContents(folder.LibraryPath("missing"), contents),
            sys::Error::kFileNotFound);
  EXPECT_TRUE(contents.empty());
  EXPECT_EQ(sys::ReadFileContents(folder.LibraryPath("no\\such"), contents),
            sys::Error::kPathNotFound);
  EXPECT_EQ(sys::ReadFileContents(folder.LibraryPath("sub"), contents), sys::Error::kAccessDenied);
  EXPECT_EQ(sys::ReplaceFileContents(folder.LibraryPath("no\\such"), "text"),
            sys::Error::kPathNotFound);

  ASSERT_EQ(sys::ReplaceFileContents(folder.LibraryPath("list"), "text"), sys::Error::kNone);
  // The two entries are the folder sub and the new file list; a leftover temporary sibling would
  // make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2)
      << "a sibling was left";
  ASSERT_EQ(sys::ReadFileContents(folder.LibraryPath("list"), contents), sys::Error::kNone);
  EXPECT_EQ(contents, "text");
}

}  // namespace
