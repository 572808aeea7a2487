// Property lists in files: what a save writes, that a load reads back exactly, and how
// missing, malformed, truncated and unreadable files and failed saves are reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "ostrum/proplist.h"
#include "ostrum/utility.h"
#include "test_platform.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using ostrum::proplist::PropList;
using ostrum::proplist::utils::LoadPropList;
using ostrum::proplist::utils::SavePropList;

String8 Bytes(const std::string& bytes) { return String8(bytes.begin(), bytes.end()); }

// The user "nobody", and the saver child's exit status for a save that was refused.
const std::string kUnprivilegedUser = "65534";
constexpr int kSaveRefused = 1;

// The shared whole-file helpers, under the names these tests use.
constexpr auto& ReadFile = zavo_test::ReadWholeFile;
constexpr auto& WriteFile = zavo_test::WriteWholeFile;

void ExpectSameList(const PropList& actual, const PropList& expected, const std::string& where) {
  EXPECT_TRUE(actual.Values() == expected.Values()) << "values differ in " << where;
  ASSERT_EQ(actual.Children().size(), expected.Children().size()) << "in " << where;
  auto next = actual.Children().begin();
  for (const auto& [name, child] : expected.Children()) {
    ASSERT_TRUE(next->first == name) << "child names differ in " << where;
    ExpectSameList(*next->second, *child, where + "/" + std::string(name.begin(), name.end()));
    ++next;
  }
}

// Names and values that a careless XML form would lose or corrupt.
void FillAwkwardList(PropList& list) {
  const String8 names[] = {
      u8"CacheFile",
      u8"C:\\Media\\Clip#qual",
      u8"<&>\"' =",
      u8"",
      u8"Gr\u00FC\u00DFe \u65E5\u672C \U0001F600",
      u8" leading and trailing ",
      u8"tab\tline\ncr\r",
      Bytes(std::string("nul\0inside", 10)),
      Bytes("\x01\x1F control"),
      Bytes("\xFF\xFE not UTF-8"),
      u8"\uFFFD",
  };
  const String16 values[] = {
      u"\\tmp\\ZavoCache1_2_3.vpc",
      u"",
      u"   ",
      u"a&b<c>\"d'e",
      u"\r\n\t",
      u"Gr\u00FC\u00DFe \U0001F600",
      String16(u"nul\0inside", 10),
      String16(u"unpaired ") + char16_t(0xD800) + u"!",
      String16(1, char16_t(0xDC00)),
      u"\u0001\uFFFE\uFFFF",
      u"]]> <!-- -->",
  };
  std::size_t index = 0;
  for (const String8& name : names) {
    list.SetValue(name, values[index++ % std::size(values)]);
  }
  for (const String8& name : names) {
    PropList* child = list.AddChild(name);
    child->SetValue(name, values[index++ % std::size(values)]);
    child->AddChild(u8"deeper")->SetValue(u8"CacheFile", u"\\tmp\\x.vpc");
  }
  list.AddChild(u8"empty child");
}

class PropListFile : public testing::Test {
protected:
  fs::path FilePath() const { return folder_.path() / "MasterFolderList.xml"; }
  String16 LibraryPath() const { return folder_.LibraryPath("MasterFolderList.xml"); }
  // Names in the folder other than the target's.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      if (entry.path() != FilePath()) names.push_back(entry.path().filename().string());
    }
    return names;
  }
  zavo_test::TempFolder folder_;
};

TEST_F(PropListFile, AwkwardNamesAndValuesReadBackExactly) {
  PropList saved;
  FillAwkwardList(saved);
  SavePropList(LibraryPath(), saved);

  PropList loaded;
  loaded.SetValue(u8"stale", u"replaced by the load");
  LoadPropList(LibraryPath(), loaded, false);
  ExpectSameList(loaded, saved, "root");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PropListFile, TheFileIsUTF8XmlWithNamesAsAttributes) {
  PropList list;
  list.AddChild(u8"C:\\Media\\Clip#qual")->SetValue(u8"CacheFile", u"\u00E9<");
  SavePropList(LibraryPath(), list);

  const std::string text = ReadFile(FilePath());
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("name=\"C:\\Media\\Clip#qual\""), std::string::npos) << text;
  EXPECT_NE(text.find("\xC3\xA9&lt;"), std::string::npos) << text;
}

TEST_F(PropListFile, TheFileHoldsOnlyCharactersThatXmlAllows) {
  PropList list;
  FillAwkwardList(list);
  SavePropList(LibraryPath(), list);
  // Control characters are escaped or, with NUL, go into the hexadecimal form; no byte
  // sequence is left that is not UTF-8.
  const std::string text = ReadFile(FilePath());
  for (const char byte : text) {
    const auto unit = static_cast<unsigned char>(byte);
    EXPECT_TRUE(unit >= 0x20 || unit == '\n') << "byte " << int(unit);
  }
  EXPECT_TRUE(ostrum::utility::UTF16to8(ostrum::utility::UTF8to16(Bytes(text))) == Bytes(text));
}

TEST_F(PropListFile, LongPathFormIsAccepted) {
  PropList saved;
  saved.SetValue(u8"k", u"v");
  const String16 longPath = u"\\\\?\\" + LibraryPath();
  SavePropList(longPath, saved);
  PropList loaded;
  LoadPropList(longPath, loaded, false);
  ExpectSameList(loaded, saved, "root");
}

TEST_F(PropListFile, SaveReplacesTheOldFile) {
  PropList first;
  first.SetValue(u8"old", u"1");
  SavePropList(LibraryPath(), first);
  PropList second;
  second.SetValue(u8"new", u"2");
  SavePropList(LibraryPath(), second);

  PropList loaded;
  LoadPropList(LibraryPath(), loaded, false);
  ExpectSameList(loaded, second, "root");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PropListFile, MalformedFilesThrowAndLeaveTheListEmpty) {
  const char* const texts[] = {
      "",
      "not xml at all",
      "<plist>",
      "<plist><value name=\"a\" text=\"b\"/>",
      "<plist><value name=\"a\" text=\"b\"/></plist",
      "<other/>",
      "<plist/><plist/>",
      "<plist>loose text</plist>",
      "<plist><unknown name=\"a\"/></plist>",
      "<plist><value text=\"nameless\"/></plist>",
      "<plist><value name=\"textless\"/></plist>",
      "<plist><list/></plist>",
      "<plist><value name=\"a\" text-utf16-hex=\"12\"/></plist>",
      "<plist><value name-utf8-hex=\"zz\" text=\"b\"/></plist>",
  };
  for (const char* text : texts) {
    WriteFile(FilePath(), text);
    PropList list;
    list.SetValue(u8"before", u"load");
    EXPECT_THROW(LoadPropList(LibraryPath(), list, false), std::runtime_error) << text;
    EXPECT_TRUE(list.Values().empty() && list.Children().empty()) << text;
  }
}

TEST_F(PropListFile, EveryTruncationOfAFileThrows) {
  PropList saved;
  FillAwkwardList(saved);
  SavePropList(LibraryPath(), saved);
  const std::string text = ReadFile(FilePath());
  const std::size_t complete = text.rfind("</plist>") + std::string("</plist>").size();

  for (std::size_t length = 0; length < complete; ++length) {
    WriteFile(FilePath(), text.substr(0, length));
    PropList list;
    EXPECT_THROW(LoadPropList(LibraryPath(), list, false), std::runtime_error)
        << "cut at " << length;
    EXPECT_TRUE(list.Values().empty() && list.Children().empty());
  }
}

TEST_F(PropListFile, DeeplyNestedFileThrowsInsteadOfExhaustingTheStack) {
  std::string text = "<plist>";
  for (int depth = 0; depth < 100000; ++depth) text += "<list name=\"n\">";
  for (int depth = 0; depth < 100000; ++depth) text += "</list>";
  text += "</plist>";
  WriteFile(FilePath(), text);
  PropList list;
  EXPECT_THROW(LoadPropList(LibraryPath(), list, false), std::runtime_error);
}

TEST_F(PropListFile, LoadErrorsTellMissingFromUnreadableFromMalformed) {
  using Cause = ostrum::proplist::utils::LoadError::Cause;
  const struct {
    const char* what;
    Cause cause;
    std::uint32_t systemError;
  } cases[] = {
      {"missing", Cause::kMissing, 2},
      {"missing folder", Cause::kMissing, 3},
      {"folder", Cause::kUnreadable, 5},
      {"malformed", Cause::kMalformed, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string what = test.what;
    String16 path = LibraryPath();
    if (what == "missing folder") path = folder_.LibraryPath() + u"no\\list.xml";
    if (what == "folder") fs::create_directory(FilePath());
    if (what == "malformed") WriteFile(FilePath(), "<plist><list name=\"a\">");
    PropList list;
    list.SetValue(u8"before", u"load");
    try {
      LoadPropList(path, list, false);
      ADD_FAILURE() << "the load did not fail";
    } catch (const ostrum::proplist::utils::LoadError& failure) {
      EXPECT_EQ(failure.cause(), test.cause);
      EXPECT_EQ(failure.systemError(), test.systemError);
    }
    EXPECT_TRUE(list.Values().empty());
    std::error_code ignored;
    fs::remove_all(FilePath(), ignored);
  }
}

TEST_F(PropListFile, FailedRenameLeavesTheTargetAndNoSibling) {
  // A folder holding a file cannot be replaced by a file.
  fs::create_directory(FilePath());
  WriteFile(FilePath() / "inside", "kept");
  PropList list;
  list.SetValue(u8"k", u"v");
  EXPECT_THROW(SavePropList(LibraryPath(), list), std::runtime_error);
  EXPECT_EQ(ReadFile(FilePath() / "inside"), "kept");
  EXPECT_TRUE(Leftovers().empty());
}

// Where permissions do not bind the test's user (root), the save runs in a child process as an
// unprivileged user.
TEST_F(PropListFile, SaveIntoAReadOnlyFolderLeavesTheOldFileIntact) {
  PropList old;
  old.SetValue(u8"old", u"1");
  SavePropList(LibraryPath(), old);
  const std::string before = ReadFile(FilePath());

  // Every user may reach the folder and read the file; no user may write the folder.
  fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const bool permissionsBind = !std::ofstream(folder_.path() / "probe").good();
  if (permissionsBind) {
    PropList list;
    list.SetValue(u8"new", u"2");
    EXPECT_THROW(SavePropList(LibraryPath(), list), std::runtime_error);
  } else if (zavo_test::kOnWindows) {
    fs::remove(folder_.path() / "probe");
    fs::permissions(folder_.path(), fs::perms::owner_all);
    GTEST_SKIP() << "a folder's read-only attribute does not keep files from being made in it";
  } else {
    fs::remove(folder_.path() / "probe");
    const String8 target = ostrum::utility::UTF16to8(LibraryPath());
    zavo_test::ChildProcess saver(
        ZAVO_PROPLIST_SAVER_CHILD,
        {"as-user", kUnprivilegedUser, std::string(target.begin(), target.end())});
    EXPECT_EQ(saver.Wait(), kSaveRefused) << "0: saved; 3: could not change the user";
  }
  fs::permissions(folder_.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(FilePath()), before);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PropListFile, SaveIntoAMissingFolderThrows) {
  PropList list;
  list.SetValue(u8"k", u"v");
  EXPECT_THROW(SavePropList(folder_.LibraryPath("missing\\MasterFolderList.xml"), list),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(folder_.path() / "missing"));
}

}  // namespace
