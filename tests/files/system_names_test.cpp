// Names and paths the system holds that are not UTF-8 (POSIX names are bytes): each one the
// library hands up reaches the same file or folder again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/io.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;
namespace PU = Korrin::PathUtilities;
using Korrin::FileUtils::CFileSpec;
using Korrin::FileUtils::Folder;
using zavo_test::ScopedEnvironmentVariable;
using zavo_test::TempFolder;

constexpr const char* kOnlyPosixNames =
    "Windows names are UTF-16; only POSIX names can be bytes that are not UTF-8";

// A cut-short sequence, bytes that never start one, a Latin-1 letter, and one after good UTF-8.
const std::vector<std::string> kByteNames = {"clip\xE9.mov", "\xFF\xFE", "a\xC3",
                                             "caf\xC3\xA9\xE9"};

void ExpectReachable(const String16& path, const std::string& contents) {
  EXPECT_EQ(PU::ExistsOnDisk(path), 1);
  const CFileSpec spec(path);
  unsigned long long size = 0;
  EXPECT_EQ(spec.GetFileSize(&size), 0u);
  EXPECT_EQ(size, contents.size());
  Korrin::CReadStream* stream = spec.OpenReadStream(Korrin::kByteOrder_LittleEndian);
  EXPECT_NE(stream, nullptr);
  if (stream != nullptr) stream->Release();
}

TEST(SystemNamesTest, EveryListedNameCanBeOpenedMovedAndDeleted) {
  ZAVO_SKIP_ON_WINDOWS(kOnlyPosixNames);
  TempFolder root;
  for (const std::string& name : kByteNames) zavo_test::WriteWholeFile(root.path() / name, "bytes");
  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath()).GetContainedFileAndFolderList(files, folders);
  ASSERT_EQ(files.size(), kByteNames.size());
  for (const String16& path : files) {
    EXPECT_EQ(std::count(path.begin(), path.end(), u'\uFFFD'), 0);
    ExpectReachable(path, "bytes");
    const String16 moved = path + u".moved";
    EXPECT_EQ(PU::ZavoMoveFile(path, moved), 1);
    EXPECT_EQ(PU::ExistsOnDisk(path), 0);
    ExpectReachable(moved, "bytes");
    EXPECT_EQ(PU::ZavoDeleteFile(moved), 1);
    EXPECT_EQ(PU::ExistsOnDisk(moved), 0);
  }
  EXPECT_TRUE(fs::is_empty(root.path()));
}

TEST(SystemNamesTest, FoldersWithSuchNamesAreListedWhole) {
  ZAVO_SKIP_ON_WINDOWS(kOnlyPosixNames);
  TempFolder root;
  fs::create_directories(root.path() / "media\xE9" / "deeper\xFF");
  zavo_test::WriteWholeFile(root.path() / "media\xE9" / "deeper\xFF" / "take.mov", "take");
  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath())
      .GetContainedFileAndFolderList(nullptr, nullptr, files, folders, 1);
  ASSERT_EQ(files.size(), 1u);
  ExpectReachable(files[0], "take");
  EXPECT_EQ(folders.size(), 2u);
}

// A POSIX name may hold a '\', which in a library path is a separator: listed, it still reaches
// its own file, not the one at the path its parts would spell.
TEST(SystemNamesTest, ANameHoldingABackslashReachesItsOwnFile) {
  ZAVO_SKIP_ON_WINDOWS("Windows names cannot hold a backslash");
  TempFolder root;
  fs::create_directories(root.path() / "sub");
  fs::create_directories(root.path() / "a\\b");
  zavo_test::WriteWholeFile(root.path() / "sub" / "keep.txt", "kept");
  zavo_test::WriteWholeFile(root.path() / "sub\\keep.txt", "listed");
  zavo_test::WriteWholeFile(root.path() / "a\\b" / "c.txt", "below");

  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath()).GetContainedFileAndFolderList(files, folders);
  ASSERT_EQ(files.size(), 1u);
  ExpectReachable(files[0], "listed");
  ASSERT_EQ(folders.size(), 2u);
  for (const Folder& folder : folders) EXPECT_EQ(Folder::IsFolder(folder.GetFullPath()), 1);

  files.clear();
  folders.clear();
  Folder::CreateFolderObject(root.LibraryPath())
      .GetContainedFileAndFolderList(nullptr, nullptr, files, folders, 1);
  std::vector<std::string> contents;
  contents.reserve(files.size());
  for (const String16& path : files)
    contents.push_back(zavo_test::ReadWholeFile(zavo::to_path(path)));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"below", "kept", "listed"}));

  // The caller's own backslash is still a separator.
  ExpectReachable(root.LibraryPath("sub/keep.txt"), "kept");
  const String16 listed = root.LibraryPath() + u"sub" + char16_t(0xDC5C) + u"keep.txt";
  EXPECT_EQ(PU::ZavoDeleteFile(listed), 1);
  EXPECT_FALSE(fs::exists(root.path() / "sub\\keep.txt"));
  EXPECT_EQ(zavo_test::ReadWholeFile(root.path() / "sub" / "keep.txt"), "kept");
}

// The temporary folder, the home folder and the current folder come from the system too, and
// may have either kind of name.
TEST(SystemNamesTest, FoldersTheSystemNamesAreReachable) {
  ZAVO_SKIP_ON_WINDOWS(kOnlyPosixNames);
  for (const std::string suffix : {"\xE9", "\\x"}) {
    SCOPED_TRACE(suffix);
    TempFolder root;
    const fs::path temp = root.path() / ("temp" + suffix);
    const fs::path home = root.path() / ("home" + suffix);
    const fs::path current = root.path() / ("current" + suffix);
    for (const fs::path& folder : {temp, home, current}) fs::create_directory(folder);

    const ScopedEnvironmentVariable tempVariable("TMPDIR", temp.string().c_str());
    const String16 tempFile = PU::ZavoGetTempFileName();
    EXPECT_EQ(PU::ExistsOnDisk(tempFile), 1);
    EXPECT_EQ(Folder::IsFolder(PU::ZavoGetTempFolder()), 1);
    EXPECT_FALSE(fs::is_empty(temp));

    const ScopedEnvironmentVariable homeVariable("HOME", home.string().c_str());
    const ScopedEnvironmentVariable homeDrive("HOMEDRIVE", nullptr);
    const ScopedEnvironmentVariable homePath("HOMEPATH", nullptr);
    EXPECT_EQ(Folder::IsFolder(PU::ZavoGetPreferencesFolder()), 1);

    const fs::path before = fs::current_path();
    fs::current_path(current);
    const CFileSpec relative(u"relative.bin");
    Korrin::CWriteStream* stream = relative.OpenWriteStream(Korrin::kByteOrder_LittleEndian);
    fs::current_path(before);
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) stream->Release();
    EXPECT_TRUE(fs::exists(current / "relative.bin"));
  }
}

}  // namespace
