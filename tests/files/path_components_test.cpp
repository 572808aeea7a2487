// The split of Windows-form paths into drive, folder, title and extension, and the getters
// built on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "zavo/files.h"

namespace {

namespace PU = Korrin::PathUtilities;
using zavo_test::U16;

struct SplitCase {
  const char* path;
  const char* drive;
  const char* folder;
  const char* title;
  const char* extension;
};

const SplitCase kSplitCases[] = {
    {R"(C:\Media\Clips\take 1.mov)", "C:", R"(\Media\Clips\)", "take 1", ".mov"},
    {R"(C:\Media\clip.mov)", "C:", R"(\Media\)", "clip", ".mov"},
    {R"(C:\Media\Clips\)", "C:", R"(\Media\Clips\)", "", ""},
    {R"(C:\Take.2\clip)", "C:", R"(\Take.2\)", "clip", ""},
    {"archive.tar.gz", "", "", "archive.tar", ".gz"},
    {".profile", "", "", "", ".profile"},
    {"C:/Media/clip.mov", "C:", "/Media/", "clip", ".mov"},
    {R"(\\server\share\clip.mov)", "", R"(\\server\share\)", "clip", ".mov"},
    {"C:clip.mov", "C:", "", "clip", ".mov"},
    {"C:", "C:", "", "", ""},
    {"", "", "", "", ""},
    {R"(\)", "", R"(\)", "", ""},
    {R"(\\\/)", "", R"(\\\/)", "", ""},
    {"name.", "", "", "name", "."},
    {R"(a\b.c\d.e.f)", "", R"(a\b.c\)", "d.e", ".f"},
    {"x:y:z", "x:", "", "y:z", ""},
    {R"(\\?\C:\long\path.txt)", "", R"(\\?\C:\long\)", "path", ".txt"},
};

TEST(PathSplitTest, SplitsEveryComponentByTheTable) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.path);
    const String16 path = U16(c.path);
    std::vector<char16_t> drive(path.size() + 1, u'#'), folder(path.size() + 1, u'#'),
        title(path.size() + 1, u'#'), extension(path.size() + 1, u'#');
    PU::SplitPath(path, drive.data(), folder.data(), title.data(), extension.data());
    EXPECT_EQ(String16(drive.data()), U16(c.drive));
    EXPECT_EQ(String16(folder.data()), U16(c.folder));
    EXPECT_EQ(String16(title.data()), U16(c.title));
    EXPECT_EQ(String16(extension.data()), U16(c.extension));

    EXPECT_EQ(PU::ZavoGetFolderPath(path), U16(c.folder));
    EXPECT_EQ(PU::ZavoGetFileTitle(path), U16(c.title));
    EXPECT_EQ(PU::ZavoGetFileExtension(path), U16(c.extension));
    EXPECT_EQ(PU::ZavoGetFileName(path), U16(c.title) + U16(c.extension));
  }
}

TEST(PathSplitTest, NullBuffersAreSkipped) {
  char16_t title[16] = {};
  PU::SplitPath(u"C:\\Media\\clip.mov", nullptr, nullptr, title, nullptr);
  EXPECT_EQ(String16(title), u"clip");
}

// A component can exceed the classic 255-unit limit and is never cut short.
TEST(PathSplitTest, LongComponentsAreWhole) {
  const String16 longFolder = u"C:\\" + String16(300, u'f') + u"\\";
  const String16 longTitle(400, u't');
  const String16 path = longFolder + longTitle + u".ext";
  EXPECT_EQ(PU::ZavoGetFolderPath(path), longFolder.substr(2));
  EXPECT_EQ(PU::ZavoGetFileTitle(path), longTitle);
  std::vector<char16_t> title(path.size() + 1);
  PU::SplitPath(path, nullptr, nullptr, title.data(), nullptr);
  EXPECT_EQ(String16(title.data()), longTitle);
}

// The path is read as a C string: up to its first NUL.
TEST(PathSplitTest, TextAfterANulIsNotRead) {
  String16 path = u"C:\\a\\clip.mov";
  path += u'\0';
  path += u"\\more.txt";
  EXPECT_EQ(PU::ZavoGetFileName(path), u"clip.mov");
}

TEST(PathSplitTest, UnpairedSurrogatesAreOrdinaryUnits) {
  const String16 path = String16(u"C:\\") + char16_t(0xD800) + u"\\" + char16_t(0xDC00) + u".x";
  EXPECT_EQ(PU::ZavoGetFolderPath(path), String16(u"\\") + char16_t(0xD800) + u"\\");
  EXPECT_EQ(PU::ZavoGetFileTitle(path), String16(1, char16_t(0xDC00)));
  EXPECT_EQ(PU::ZavoGetFileExtension(path), u".x");
}

struct FolderCase {
  const char* path;
  const char* fullFolder;
  const char* folderName;
};

const FolderCase kFolderCases[] = {
    {R"(C:\Media\Clips\take.mov)", R"(C:\Media\Clips\)", "Clips"},
    {R"(C:\Media\Clips\)", R"(C:\Media\Clips\)", "Clips"},
    {R"(C:\Media\Clips)", R"(C:\Media\)", "Media"},
    {R"(C:\Media\clip.mov)", R"(C:\Media\)", "Media"},
    {R"(\\server\share\clip.mov)", R"(\\server\share\)", "share"},
    {"clip.mov", "", ""},
    {R"(C:\clip.mov)", R"(C:\)", R"(\)"},
    {"C:/Media/clip.mov", "C:/Media/", "Media/"},  // only a backslash is removed
    {"", "", ""},
};

TEST(PathFolderTest, FullFolderAndFolderNameByTheTable) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PU::ZavoGetFullFolderPath(U16(c.path)), U16(c.fullFolder));
    EXPECT_EQ(PU::ZavoGetFolderName(U16(c.path)), U16(c.folderName));
  }
}

}  // namespace
