// The re-encode disk space check: the source against the destination's free space, and its
// failures.
#include "zavo/encoder/disk_space_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_platform.h"
#include "test_support.h"
#include "zavo/frame/result_codes.h"

namespace {

namespace fs = std::filesystem;

unsigned long long AvailableBytes(const fs::path& folder) { return fs::space(folder).available; }

// A source file of the size, sparse, so that even a size near the free space costs nothing.
void MakeSource(const fs::path& path, unsigned long long size) {
  std::ofstream(path).close();
  fs::resize_file(path, size);
}

ResultCode Check(const fs::path& source, const std::u16string& destination) {
  return Korrin::CheckReEncodeDiskSpaceRemaining(zavo_test::ToLibraryPath(source).c_str(),
                                                 destination.c_str());
}

TEST(ReEncodeDiskSpace, JudgesTheSourceAgainstTheDestinationsFreeSpace) {
  ZAVO_SKIP_ON_WINDOWS("the source as large as the free space is a sparse file");
  zavo_test::TempFolder folder;
  const auto source = folder.path() / "clip.mov";
  const std::u16string destination = folder.LibraryPath("clip-again.mov");
  const unsigned long long available = AvailableBytes(folder.path());

  // Sizes far on either side of the limit, so that other writers to the disk do not matter.
  MakeSource(source, 1000);
  EXPECT_EQ(Check(source, destination), 0u);
  MakeSource(source, available / 2);
  EXPECT_EQ(Check(source, destination), 0u);
  MakeSource(source, available);
  EXPECT_EQ(Check(source, destination), kErr_FileWrite);
  MakeSource(source, 0);
  EXPECT_EQ(Check(source, destination), 0u);
  EXPECT_TRUE(fs::exists(source));
  EXPECT_FALSE(fs::exists(folder.path() / "clip-again.mov"));
}

TEST(ReEncodeDiskSpace, EveryFailureIsAWriteError) {
  zavo_test::TempFolder folder;
  const auto source = folder.path() / "clip.mov";
  MakeSource(source, 1000);
  const std::u16string sourcePath = zavo_test::ToLibraryPath(source);
  const std::u16string destination = folder.LibraryPath("out.mov");

  EXPECT_EQ(Check(folder.path() / "missing.mov", destination), kErr_FileWrite);
  EXPECT_EQ(Check(folder.path(), destination), kErr_FileWrite);
  EXPECT_EQ(Check(source, folder.LibraryPath("missing\\out.mov")), kErr_FileWrite);
  EXPECT_EQ(Korrin::CheckReEncodeDiskSpaceRemaining(nullptr, destination.c_str()), kErr_FileWrite);
  EXPECT_EQ(Korrin::CheckReEncodeDiskSpaceRemaining(sourcePath.c_str(), nullptr), kErr_FileWrite);
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST(ReEncodeDiskSpace, ADestinationWithoutAFolderIsInTheCurrentDirectory) {
  zavo_test::TempFolder folder;
  const auto source = folder.path() / "clip.mov";
  MakeSource(source, 1000);
  EXPECT_EQ(Check(source, u"clip-again.mov"), 0u);
}

// A destination on another volume is judged by that volume's free space, whatever the
// current directory's volume has.
TEST(ReEncodeDiskSpace, ADestinationOnAnotherVolumeIsJudgedByThatVolume) {
  ZAVO_SKIP_ON_WINDOWS("the second volume is /dev/shm");
  zavo_test::TempFolder folder;
  const fs::path otherVolume = "/dev/shm";
  std::error_code error;
  if (!fs::is_directory(otherVolume, error)) GTEST_SKIP() << "no second volume here";
  const unsigned long long here = AvailableBytes(folder.path());
  const unsigned long long there = AvailableBytes(otherVolume);
  const unsigned long long smaller = std::min(here, there);
  const unsigned long long larger = std::max(here, there);
  if (smaller == 0 || larger / 2 < smaller) GTEST_SKIP() << "the volumes' free space is alike";

  // A source that fits only the larger volume.
  const auto source = folder.path() / "clip.mov";
  MakeSource(source, smaller);
  const std::u16string onThisVolume = folder.LibraryPath("out.mov");
  const std::u16string onTheOther = zavo_test::ToLibraryPath(otherVolume / "out.mov");
  EXPECT_EQ(Check(source, onThisVolume), here == larger ? 0u : kErr_FileWrite);
  EXPECT_EQ(Check(source, onTheOther), there == larger ? 0u : kErr_FileWrite);
}

}  // namespace
