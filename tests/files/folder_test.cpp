// FileUtils::Folder on real folders: tests, creation, free space and the listings; and files
// opened as runtime-library streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame.h"

namespace {

using Korrin::FileUtils::Folder;
using zavo_test::TempFolder;

void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

std::vector<String16> PathsOf(const std::vector<Folder>& folders) {
  std::vector<String16> paths;
  paths.reserve(folders.size());
  for (const Folder& folder : folders) paths.push_back(folder.GetFullPath());
  return paths;
}

std::vector<String16> Sorted(std::vector<String16> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

const unsigned char* Utf8(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

TEST(FolderTest, TestsAndCreation) {
  TempFolder root;
  Touch(root.path() / "file.txt");
  EXPECT_EQ(Folder::IsFolder(root.LibraryPath()), 1);
  EXPECT_EQ(Folder::ExistsOnDisk(root.LibraryPath()), 1);
  EXPECT_EQ(Folder::IsFolder(root.LibraryPath("file.txt")), 0);
  EXPECT_EQ(Folder::IsFolder(root.LibraryPath("missing")), 0);

  EXPECT_EQ(Folder::CreateOnDisk(root.LibraryPath()), 0);  // exists
  EXPECT_EQ(Folder::CreateOnDisk(root.LibraryPath("file.txt")), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "file.txt"));
  EXPECT_EQ(Folder::CreateOnDisk(root.LibraryPath("a/b/c")), 1);
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "a/b/c"));
  EXPECT_EQ(Folder::CreateOnDisk(root.LibraryPath("file.txt/sub")), 0);

  EXPECT_EQ(Folder::CreateFolderObject(u"anything at all").GetFullPath(), u"anything at all");
}

TEST(FolderTest, FreeSpace) {
  TempFolder root;
  std::uint32_t code = 0xABCD;
  EXPECT_GT(Folder::GetFreeSpaceOnDisk(root.LibraryPath(), &code), 0u);
  EXPECT_EQ(code, 0xABCDu);  // success leaves the code as it was

  code = 0;
  EXPECT_EQ(Folder::GetFreeSpaceOnDisk(root.LibraryPath("missing"), &code), 0u);
  EXPECT_EQ(code, kErr_PathNotFound);
  code = 0;
  EXPECT_EQ(Folder::GetFreeSpaceOnDisk(root.LibraryPath("missing/deeper"), &code), 0u);
  EXPECT_EQ(code, kErr_PathNotFound);
  EXPECT_EQ(Folder::GetFreeSpaceOnDisk(root.LibraryPath("missing"), nullptr), 0u);
}

TEST(FolderListingTest, OneLevelSeparatesFilesAndFolders) {
  TempFolder root;
  Touch(root.path() / "b.mov");
  Touch(root.path() / ".hidden");
  Touch(root.path() / "sub/inner.mov");
  std::vector<String16> files = {u"stale"};
  std::vector<Folder> folders = {Folder::CreateFolderObject(u"stale")};

  // With or without its trailing backslash, the folder lists the same entries.
  for (const String16& path : {root.LibraryPath(), zavo_test::ToLibraryPath(root.path())}) {
    Folder::CreateFolderObject(path).GetContainedFileAndFolderList(files, folders);
    EXPECT_EQ(Sorted(files),
              (std::vector<String16>{root.LibraryPath(".hidden"), root.LibraryPath("b.mov")}));
    EXPECT_EQ(PathsOf(folders), std::vector<String16>{root.LibraryPath("sub")});
  }
}

TEST(FolderListingTest, EmptyAndMissingFoldersGiveNothing) {
  TempFolder root;
  std::vector<String16> files = {u"stale"};
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath()).GetContainedFileAndFolderList(files, folders);
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(folders.empty());
  files = {u"stale"};
  Folder::CreateFolderObject(root.LibraryPath("missing"))
      .GetContainedFileAndFolderList(files, folders);
  EXPECT_TRUE(files.empty());
}

TEST(FolderListingTest, FiltersByExtensionExactlyAndByTitleWithoutCase) {
  ZAVO_SKIP_ON_WINDOWS("the fixture holds names that differ only in case, one file on Windows");
  TempFolder root;
  for (const char* name :
       {"take.mov", "take.MOV", "take.mov.bak", "Take1.mov", "retake.wav", "other.txt"}) {
    Touch(root.path() / name);
  }
  std::filesystem::create_directory(root.path() / "sub");
  const Folder folder = Folder::CreateFolderObject(root.LibraryPath());

  std::vector<String16> files;
  std::vector<Folder> folders;
  folder.GetContainedFileAndFolderList(nullptr, Utf8(".mov"), files, folders, 0);
  EXPECT_EQ(Sorted(files),
            (std::vector<String16>{root.LibraryPath("Take1.mov"), root.LibraryPath("take.mov")}));
  EXPECT_EQ(PathsOf(folders), std::vector<String16>{root.LibraryPath("sub")});

  files.clear();
  folder.GetContainedFileAndFolderList(u"TAKE", nullptr, files, folders, 0);
  EXPECT_EQ(Sorted(files),
            (std::vector<String16>{root.LibraryPath("Take1.mov"), root.LibraryPath("retake.wav"),
                                   root.LibraryPath("take.MOV"), root.LibraryPath("take.mov"),
                                   root.LibraryPath("take.mov.bak")}));
  EXPECT_EQ(folders.size(), 2u);  // appended, not replaced

  files.clear();
  folder.GetContainedFileAndFolderList(u"ake", Utf8(".wav"), files, folders, 0);
  EXPECT_EQ(files, std::vector<String16>{root.LibraryPath("retake.wav")});
  files.clear();
  folder.GetContainedFileAndFolderList(u"", Utf8(".txt"), files, folders, 0);
  EXPECT_EQ(files, std::vector<String16>{root.LibraryPath("other.txt")});
}

// A subfolder is reported only when a file below it passed, after the folders below it, and
// the files below come before the folder's own.
TEST(FolderListingTest, RecursiveListingOrder) {
  TempFolder root;
  Touch(root.path() / "top.mov");
  Touch(root.path() / "a/a.mov");
  Touch(root.path() / "a/deep/d.mov");
  Touch(root.path() / "a/deep/skip.txt");
  Touch(root.path() / "b/only.txt");
  std::filesystem::create_directories(root.path() / "c/empty");

  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath())
      .GetContainedFileAndFolderList(nullptr, Utf8(".mov"), files, folders, 1);
  EXPECT_EQ(Sorted(files),
            (std::vector<String16>{root.LibraryPath("a/a.mov"), root.LibraryPath("a/deep/d.mov"),
                                   root.LibraryPath("top.mov")}));
  EXPECT_EQ(files.back(), root.LibraryPath("top.mov"));
  const auto deepAt = std::find(files.begin(), files.end(), root.LibraryPath("a/deep/d.mov"));
  const auto aAt = std::find(files.begin(), files.end(), root.LibraryPath("a/a.mov"));
  EXPECT_LT(deepAt, aAt);
  EXPECT_EQ(PathsOf(folders),
            (std::vector<String16>{zavo_test::ToLibraryPath(root.path() / "a/deep"),
                                   root.LibraryPath("a")}));

  std::vector<String16> loadObjects = {root.LibraryPath("kept")};
  Folder::CreateFolderObject(root.LibraryPath())
      .GetDynamicLoadObjects(u"only", nullptr, loadObjects, 1);
  EXPECT_EQ(loadObjects,
            (std::vector<String16>{root.LibraryPath("kept"), root.LibraryPath("b/only.txt")}));
}

// A folder reached again through a link, here or above or beside, is not entered a second
// time; a link to a folder the walk has not entered yet is followed.
class FolderLinkLoops : public testing::Test {
protected:
  void SetUp() override {
    Touch(root.path() / "a.txt");
    Touch(root.path() / "sub/b.txt");
    Touch(outside.path() / "c.txt");
    Link(".", root.path() / "self");
    Link("..", root.path() / "sub/back");
    Link(outside.path(), root.path() / "outside");
    Link("sub", root.path() / "twin");
  }

  void Link(const std::filesystem::path& target, const std::filesystem::path& link) {
    const std::string& why = links_.emplace_back(target, link).failure();
    if (!why.empty() && zavo_test::kOnWindows) GTEST_SKIP() << "no folder links here: " << why;
    ASSERT_EQ(why, "");
  }

  TempFolder root;
  TempFolder outside;

private:
  std::deque<zavo_test::FolderLink> links_;  // removed before the folders
};

TEST_F(FolderLinkLoops, RecursiveListingEntersEachFolderOnce) {
  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(root.LibraryPath())
      .GetContainedFileAndFolderList(nullptr, nullptr, files, folders, 1);
  // "sub" and "twin" are one folder, walked by whichever name the listing gave first.
  const bool throughTwin =
      std::find(files.begin(), files.end(), root.LibraryPath("twin/b.txt")) != files.end();
  const std::string walked = throughTwin ? "twin" : "sub";
  EXPECT_EQ(Sorted(files), Sorted({root.LibraryPath("a.txt"), root.LibraryPath("outside/c.txt"),
                                   root.LibraryPath(walked + "/b.txt")}));
  EXPECT_EQ(Sorted(PathsOf(folders)),
            Sorted({root.LibraryPath("outside"), root.LibraryPath(walked)}));

  // One level down the links are listed as the folders they lead to.
  Folder::CreateFolderObject(root.LibraryPath()).GetContainedFileAndFolderList(files, folders);
  EXPECT_EQ(files, std::vector<String16>{root.LibraryPath("a.txt")});
  EXPECT_EQ(Sorted(PathsOf(folders)),
            (std::vector<String16>{root.LibraryPath("outside"), root.LibraryPath("self"),
                                   root.LibraryPath("sub"), root.LibraryPath("twin")}));
}

TEST(CFileTest, OpensWritesAndReads) {
  TempFolder root;
  const String16 path = root.LibraryPath("c.txt");
  EXPECT_EQ(Korrin::FileUtils::OpenAsCFile(path, nullptr), nullptr);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "c.txt"));
  EXPECT_EQ(Korrin::FileUtils::OpenAsCFile(path, "r"), nullptr);
  EXPECT_EQ(Korrin::FileUtils::OpenAsCFile(path, "q"), nullptr);

  std::FILE* out = Korrin::FileUtils::OpenAsCFile(path, "wb");
  ASSERT_NE(out, nullptr);
  EXPECT_GE(std::fputs("hello", out), 0);  // any value that is not negative
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(out), 0u);

  std::FILE* append = Korrin::FileUtils::OpenAsCFile(path, "a");
  ASSERT_NE(append, nullptr);
  std::fputs(" world", append);
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(append), 0u);

  std::FILE* in = Korrin::FileUtils::OpenAsCFile(path, "r");
  ASSERT_NE(in, nullptr);
  char text[32] = {};
  ASSERT_NE(std::fgets(text, sizeof text, in), nullptr);
  EXPECT_STREQ(text, "hello world");
  EXPECT_EQ(std::fseek(in, 6, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(in), 'w');
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(in), 0u);
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(nullptr), kErr_FileClose);
}

// The runtime library's behaviour letters (commit, no-inherit, access and lifetime hints)
// change how a stream is kept, not what it reads or writes: such modes open.
TEST(CFileTest, ModesWithBehaviourLettersOpen) {
  TempFolder root;
  const String16 path = root.LibraryPath("hints.txt");
  std::FILE* out = Korrin::FileUtils::OpenAsCFile(path, "wbcN");
  ASSERT_NE(out, nullptr);
  EXPECT_GE(std::fputs("hint", out), 0);  // any value that is not negative
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(out), 0u);
  for (const char* mode : {"rS", "rbR", "r+nT"}) {
    SCOPED_TRACE(mode);
    std::FILE* in = Korrin::FileUtils::OpenAsCFile(path, mode);
    ASSERT_NE(in, nullptr);
    char text[8] = {};
    EXPECT_NE(std::fgets(text, sizeof text, in), nullptr);
    EXPECT_STREQ(text, "hint");
    EXPECT_EQ(Korrin::FileUtils::CloseCFile(in), 0u);
  }
}

// A runtime stream shares reading and writing, never deletion.
TEST(CFileTest, AnOpenStreamBlocksDeletionUntilClosed) {
  TempFolder root;
  const String16 path = root.LibraryPath("c.txt");
  std::FILE* file = Korrin::FileUtils::OpenAsCFile(path, "w+");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Korrin::PathUtilities::ZavoDeleteFile(path), 0);
  std::FILE* second = Korrin::FileUtils::OpenAsCFile(path, "r");
  EXPECT_NE(second, nullptr);
  if (second != nullptr) Korrin::FileUtils::CloseCFile(second);
  EXPECT_EQ(Korrin::FileUtils::CloseCFile(file), 0u);
  EXPECT_EQ(Korrin::PathUtilities::ZavoDeleteFile(path), 1);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "c.txt"));
}

}  // namespace
