// The narrow path interface: PathUtils, Korrin::Folder and the always-empty Korrin::CFileSpec.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame.h"
#include "zavo/strings.h"

namespace {

namespace NP = Korrin::PathUtils;
using zavo_test::TempFolder;

std::string Narrow(const String16& text) {
  const String8 bytes = Korrin::StringUtils::VUTF16ToUTF8(text);
  return std::string(bytes.begin(), bytes.end());
}

void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

std::vector<std::string> Sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct NarrowCase {
  const char* path;
  const char* name;
  const char* title;
  const char* extension;
  const char* folder;
  const char* folderName;
  const char* root;
};

const NarrowCase kNarrowCases[] = {
    {R"(C:\Media\clip.mov)", "clip.mov", "clip", ".mov", R"(\Media\)", "Media", R"(C:\)"},
    {R"(C:\Media\Clips\)", "", "", "", R"(\Media\Clips\)", "Clips", R"(C:\)"},
    {R"(\\server\share\a.b)", "a.b", "a", ".b", R"(\\server\share\)", "share", R"(\\server\share)"},
    {"", "", "", "", "", "", ""},
};

TEST(NarrowPathUtilsTest, ComponentsByTheTable) {
  for (const NarrowCase& c : kNarrowCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NP::GetFileName(c.path), c.name);
    EXPECT_EQ(NP::GetFileTitleA(c.path), c.title);
    EXPECT_EQ(NP::GetFileExtension(c.path), c.extension);
    EXPECT_EQ(NP::GetFolderPath(c.path), c.folder);
    EXPECT_EQ(NP::GetFolderName(c.path), c.folderName);
    EXPECT_EQ(NP::GetRootOrVolume(c.path), c.root);
    const std::string path = c.path;
    std::vector<char> drive(path.size() + 1), folder(path.size() + 1), title(path.size() + 1),
        extension(path.size() + 1);
    NP::SplitPath(path, drive.data(), folder.data(), title.data(), extension.data());
    EXPECT_EQ(std::string(folder.data()), c.folder);
    EXPECT_EQ(std::string(title.data()) + extension.data(), c.name);
  }
}

TEST(NarrowPathUtilsTest, EditsReturnCopies) {
  const std::string path = R"(C:\Media\)";
  EXPECT_EQ(NP::RemoveTrailingslash(path), R"(C:\Media)");
  EXPECT_EQ(path, R"(C:\Media\)");
  EXPECT_EQ(NP::RemoveTrailingslash(std::string(R"(C:\)")), R"(C:\)");
  const String16 wide = u"C:\\Media\\clip.mov";
  EXPECT_EQ(NP::RemoveExtension(wide), u"C:\\Media\\clip");
  EXPECT_EQ(wide, u"C:\\Media\\clip.mov");
  EXPECT_EQ(NP::RemoveTrailingslash(String16(u"C:\\a\\")), u"C:\\a");
  EXPECT_EQ(NP::RemoveExtension(std::string("a.tar.gz")), "a.tar");
  EXPECT_EQ(NP::RemoveExtension(std::string()), "");
}

TEST(NarrowPathUtilsTest, FileSystemTests) {
  TempFolder root;
  Touch(root.path() / "plain.txt");
  const std::string folder = Narrow(root.LibraryPath());
  EXPECT_EQ(NP::IsFolder(folder), 1);
  EXPECT_EQ(NP::IsFolder(root.LibraryPath()), 1);
  EXPECT_EQ(NP::ExistsOnDisk(folder + "plain.txt"), 1);
  EXPECT_EQ(NP::ExistsOnDisk(root.LibraryPath("plain.txt")), 1);
  EXPECT_EQ(NP::IsFolder(folder + "plain.txt"), 0);
  EXPECT_EQ(NP::ExistsOnDisk(folder + "missing"), 0);
  EXPECT_EQ(NP::IsAlias(folder), 0);
  EXPECT_EQ(NP::IsAlias(root.LibraryPath()), 0);
}

// The wide forms convert with the runtime library's locale ("C" here, which holds 7-bit
// characters in glibc and those up to U+00FF in the Windows runtime): a name it cannot hold is
// asked about as the empty path, never another file.
TEST(NarrowPathUtilsTest, AnUnconvertibleWidePathIsNeverFound) {
  const char16_t outside = zavo_test::kOnWindows ? u'\u0101' : u'\u00e9';
  TempFolder root;
  const String16 name = String16(u"caf") + outside + u".txt";
  Touch(root.path() / std::filesystem::path(name));
  const String16 path = root.LibraryPath() + name;
  EXPECT_TRUE(Korrin::PathUtilities::ExistsOnDisk(path));
  EXPECT_EQ(NP::ExistsOnDisk(path), 0);
  EXPECT_EQ(NP::IsFolder(root.LibraryPath() + outside), 0);
}

TEST(NarrowFolderTest, CreateFolderObjectNeedsAFolder) {
  TempFolder root;
  Touch(root.path() / "file.txt");
  EXPECT_THROW(Korrin::Folder::CreateFolderObject(Narrow(root.LibraryPath("file.txt"))),
               Korrin::ZavoNotAValidFolderPathException);
  EXPECT_THROW(Korrin::Folder::CreateFolderObject(Narrow(root.LibraryPath("missing"))),
               Korrin::ZavoNotAValidFolderPathException);
  const std::string path = Narrow(root.LibraryPath());
  EXPECT_EQ(Korrin::Folder::CreateFolderObject(path).GetFullPath(), path);
  EXPECT_TRUE(Korrin::Folder::ExistsOnDisk(path));
  EXPECT_FALSE(Korrin::Folder::ExistsOnDisk(path + "file.txt"));
  EXPECT_FALSE(Korrin::Folder::CreateOnDisk(path));
  EXPECT_TRUE(Korrin::Folder::CreateOnDisk(path + "x\\y"));
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "x/y"));
}

TEST(NarrowFolderTest, ListingDoublesATrailingBackslash) {
  TempFolder root;
  Touch(root.path() / "clip.MOV");
  Touch(root.path() / "clip.wav");
  std::filesystem::create_directory(root.path() / "sub");
  const std::string path = Narrow(root.LibraryPath());  // ends with a backslash
  const Korrin::Folder folder = Korrin::Folder::CreateFolderObject(path);

  std::vector<std::string> files;
  std::vector<Korrin::Folder> folders;
  folder.GetContainedFileAndFolderList(files, folders);
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{path + "\\clip.MOV", path + "\\clip.wav"}));
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].GetFullPath(), path + "\\sub");

  folder.GetContainedFileAndFolderList(std::string(".mov"), files, folders);
  EXPECT_EQ(files, std::vector<std::string>{path + "\\clip.MOV"});
  EXPECT_EQ(folders.size(), 1u);

  std::filesystem::remove_all(root.path() / "sub");
  EXPECT_THROW(folders[0].GetContainedFileAndFolderList(files, folders),
               Korrin::ZavoNotAValidFolderPathException);
}

TEST(NarrowFolderTest, TitleFilterAndRecursion) {
  TempFolder root;
  Touch(root.path() / "Take1.mov");
  Touch(root.path() / "other.mov");
  Touch(root.path() / "a/retake.wav");
  Touch(root.path() / "b/none.txt");
  const std::string path = Narrow(zavo_test::ToLibraryPath(root.path()));
  const Korrin::Folder folder = Korrin::Folder::CreateFolderObject(path);

  std::vector<std::string> files = {"kept"};
  std::vector<Korrin::Folder> folders;
  folder.GetContainedFileAndFolderList("TAKE", files, folders, 1);
  EXPECT_EQ(files,
            (std::vector<std::string>{"kept", path + "\\a\\retake.wav", path + "\\Take1.mov"}));
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].GetFullPath(), path + "\\a");

  files.clear();
  folders.clear();
  folder.GetContainedFileAndFolderList(nullptr, files, folders, 0);
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{path + "\\Take1.mov", path + "\\other.mov"}));
  EXPECT_EQ(folders.size(), 2u);
}

// As the wide listing: a link to a folder the walk has entered, above or beside, is not
// entered again.
TEST(NarrowFolderTest, RecursionEntersEachFolderOnce) {
  TempFolder root;
  Touch(root.path() / "a.txt");
  Touch(root.path() / "sub/b.txt");
  std::deque<zavo_test::FolderLink> links;  // removed before the folder
  for (const auto& [target, link] :
       {std::pair<std::filesystem::path, std::filesystem::path>{".", root.path() / "self"},
        {"..", root.path() / "sub/back"},
        {"sub", root.path() / "twin"}}) {
    const std::string& why = links.emplace_back(target, link).failure();
    if (!why.empty() && zavo_test::kOnWindows) GTEST_SKIP() << "no folder links here: " << why;
    ASSERT_EQ(why, "");
  }
  const std::string path = Narrow(zavo_test::ToLibraryPath(root.path()));
  std::vector<std::string> files;
  std::vector<Korrin::Folder> folders;
  Korrin::Folder::CreateFolderObject(path).GetContainedFileAndFolderList(nullptr, files, folders,
                                                                         1);
  // "sub" and "twin" are one folder, walked by whichever name the listing gave first.
  ASSERT_EQ(folders.size(), 1u);
  const std::string walked = folders[0].GetFullPath();
  EXPECT_TRUE(walked == path + "\\sub" || walked == path + "\\twin") << walked;
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{path + "\\a.txt", walked + "\\b.txt"}));
}

TEST(NarrowFileSpecTest, IsAlwaysTheEmptyPath) {
  TempFolder root;
  Touch(root.path() / "real.txt");
  const std::string real = Narrow(root.LibraryPath("real.txt"));
  Korrin::CFileSpec a(real);
  const Korrin::CFileSpec b(root.LibraryPath("other.txt"));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a.Exists());
  a = real;
  a = root.LibraryPath("real.txt");
  EXPECT_EQ(a.GetFullPathNameW(), u"");
  EXPECT_EQ(a.GetFullPathNameA(), "");
  EXPECT_EQ(static_cast<String16>(a), u"");
  const char16_t* pointer = static_cast<char16_t*>(a);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(*pointer, u'\0');
  EXPECT_EQ(a.GetFileNameA(), "");
  EXPECT_EQ(a.GetFileNameW(), u"");
  EXPECT_EQ(a.GetRootW(), u"");
  EXPECT_EQ(a.CreateNewFolder(), kErr_Generic);
  EXPECT_EQ(a.CreateNewFile(), kErr_Failed);
  EXPECT_EQ(Korrin::CFileSpec::GetTempFolder(), u"");
  String16 folder = u"f";
  String16 prefix = u"p";
  EXPECT_EQ(Korrin::CFileSpec::GetTempFileNameW(folder, prefix), u"");
  EXPECT_EQ(folder, u"f");
  EXPECT_EQ(prefix, u"p");
}

}  // namespace
