// Composing paths, the trailing separator, the extension and the root, on Windows-form paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_support.h"
#include "zavo/files.h"

namespace {

namespace PU = Korrin::PathUtilities;
using zavo_test::U16;

struct MakePathCase {
  const char16_t* drive;
  const char16_t* folder;
  const char16_t* name;
  const char16_t* extension;
  const char16_t* expected;
};

const MakePathCase kMakePathCases[] = {
    {u"C:", u"\\Media", u"clip", u"mov", u"C:\\Media\\clip.mov"},
    {nullptr, u"C:\\Media", u"clip", u"mov", u"C:\\Media\\clip.mov"},
    {nullptr, u"C:\\Media", u"sub\\clip.mov", nullptr, u"C:\\Media\\clip.mov"},
    {nullptr, u"C:\\Media", u"sub\\clip", nullptr, u"C:\\Media\\sub\\clip"},
    {u"C:\\", u"\\Media\\", u"clip", u".mov", u"C:\\Media\\clip.mov"},
    {nullptr, nullptr, nullptr, nullptr, u""},
    {u"D:", nullptr, u"clip", nullptr, u"D:clip"},
    {nullptr, u"\\Media/", u"clip", nullptr, u"\\Media/clip"},
    {nullptr, u"Media", nullptr, nullptr, u"Media\\"},
    {u"", u"", u"", u"", u""},
    {nullptr, u"\\\\server\\share", u"clip", u"mov", u"\\\\server\\share\\clip.mov"},
    {u"C:", u"\\Out\\", nullptr, nullptr, u"C:\\Out\\"},
    {nullptr, nullptr, u"C:x.y", nullptr, u"x.y"},
};

TEST(MakePathTest, ComposesByTheTable) {
  for (const MakePathCase& c : kMakePathCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kMakePathCases));
    EXPECT_EQ(PU::MakePath(c.drive, c.folder, c.name, c.extension), String16(c.expected));
  }
}

TEST(MakePathTest, HasNoClassicLengthLimit) {
  const String16 folder = u"\\" + String16(600, u'f');
  const String16 name(300, u'n');
  const String16 path = PU::MakePath(u"C:", folder.c_str(), name.c_str(), u"ext");
  EXPECT_EQ(path, u"C:" + folder + u"\\" + name + u".ext");
}

struct EditCase {
  const char* path;
  const char* withSlash;
  const char* withoutSlash;
  const char* withoutExtension;
};

const EditCase kEditCases[] = {
    {"", "", "", ""},
    {R"(C:\Media\)", R"(C:\Media\)", R"(C:\Media)", R"(C:\Media\)"},
    {R"(C:\Media)", R"(C:\Media\)", R"(C:\Media)", R"(C:\Media)"},
    {R"(C:\)", R"(C:\)", R"(C:\)", R"(C:\)"},
    {R"(\)", R"(\)", R"(\)", R"(\)"},
    {"C:/Media/", R"(C:/Media/\)", "C:/Media/", "C:/Media/"},
    {R"(\\server\)", R"(\\server\)", R"(\\server\)", R"(\\server\)"},
    {R"(\\server\share\)", R"(\\server\share\)", R"(\\server\share)", R"(\\server\share\)"},
    {R"(C:\a.b\clip.mov)", R"(C:\a.b\clip.mov\)", R"(C:\a.b\clip.mov)", R"(C:\a.b\clip)"},
    {R"(C:\a.b\clip)", R"(C:\a.b\clip\)", R"(C:\a.b\clip)", R"(C:\a.b\clip)"},
    {"archive.tar.gz", R"(archive.tar.gz\)", "archive.tar.gz", "archive.tar"},
    {"my file.a b", R"(my file.a b\)", "my file.a b", "my file.a b"},  // a space ends it
    {R"(\\\)", R"(\\\)", R"(\\\)", R"(\\\)"},
};

TEST(PathEditTest, TrailingSeparatorAndExtensionByTheTable) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.path);
    String16 added = U16(c.path);
    PU::AddTrailingslash(added);
    EXPECT_EQ(added, U16(c.withSlash));
    String16 removed = U16(c.path);
    PU::RemoveTrailingslash(removed);
    EXPECT_EQ(removed, U16(c.withoutSlash));
    String16 noExtension = U16(c.path);
    PU::RemoveExtension(noExtension);
    EXPECT_EQ(noExtension, U16(c.withoutExtension));
  }
}

TEST(PathEditTest, RemoveTrailingslashTakesOnlyOne) {
  String16 path = u"C:\\Media\\\\";
  PU::RemoveTrailingslash(path);
  EXPECT_EQ(path, u"C:\\Media\\");
}

struct RootCase {
  const char* path;
  const char* root;
};

const RootCase kRootCases[] = {
    {R"(C:\Media\clip.mov)", R"(C:\)"},
    {R"(C:\)", R"(C:\)"},
    {R"(\\server\share\Media\clip.mov)", R"(\\server\share)"},
    {R"(\\server\share)", R"(\\server\share)"},
    {R"(\\server)", R"(\\server)"},
    {R"(\Media\clip.mov)", R"(\)"},
    {"clip.mov", ""},
    {R"(Media\clip.mov)", ""},
    {"C:clip.mov", ""},
    {"C:", ""},
    {"C:/Media/clip.mov", ""},  // the shell's root needs a backslash
    {"", ""},
    {R"(\\?\C:\Media\clip.mov)", R"(\\?\C:\)"},
    {R"(\\?\UNC\server\share\clip.mov)", R"(\\?\UNC\server\share)"},
    {R"(\\?\relative)", ""},
};

TEST(PathRootTest, RootsByTheTable) {
  for (const RootCase& c : kRootCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PU::ZavoGetRootOrVolume(U16(c.path)), U16(c.root));
  }
}

// Any text: separators only, huge, unpaired surrogates. The answers stay linear in time.
TEST(PathBadInputTest, AnyTextGivesAnAnswer) {
  const String16 separators(100000, u'\\');
  EXPECT_EQ(PU::ZavoGetRootOrVolume(separators), u"\\\\\\");  // two and one more, as for a server
  EXPECT_EQ(PU::ZavoGetFolderName(separators), separators.substr(0, separators.size() - 1));
  String16 trimmed = separators;
  PU::RemoveTrailingslash(trimmed);
  EXPECT_EQ(trimmed.size(), separators.size() - 1);

  String16 deep;
  for (int i = 0; i < 200000; ++i) deep += u"\\a";
  EXPECT_EQ(PU::ZavoGetRootOrVolume(deep), u"\\");
  EXPECT_EQ(PU::ZavoGetFileName(deep), u"a");
  EXPECT_EQ(PU::ZavoGetFolderName(deep), u"a");

  const String16 surrogates = {char16_t(0xDC00), u':', char16_t(0xD800), u'.', char16_t(0xD800)};
  EXPECT_EQ(PU::ZavoGetRootOrVolume(surrogates), u"");
  EXPECT_EQ(PU::ZavoGetFileExtension(surrogates), String16({u'.', char16_t(0xD800)}));
  String16 noExtension = surrogates;
  PU::RemoveExtension(noExtension);
  EXPECT_EQ(noExtension, surrogates.substr(0, 3));
}

// This test program's own file name, without its folder and its extension. The build runs it
// once more as a copy whose name holds several dots, and says then what name it must find.
TEST(PathQueriesTest, ModuleNameIsTheProgramsFileName) {
  const char* const expected = std::getenv("ZAVO_TEST_MODULE_NAME");
  EXPECT_EQ(PU::GetModuleName(), expected != nullptr ? zavo_test::U16(expected) : u"files_tests");
}

TEST(PathQueriesTest, IsAliasIsAlwaysFalse) {
  zavo_test::TempFolder folder;
  EXPECT_EQ(PU::IsAlias(folder.LibraryPath()), 0);
  EXPECT_EQ(PU::IsAlias(u""), 0);
}

}  // namespace
