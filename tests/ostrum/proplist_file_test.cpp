// Property lists in files: what a save writes, that a load reads back exactly, and how
// missing, malformed, truncated and unreadable files and failed saves are reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "failing_allocations.h"
#include "ostrum/proplist.h"
#include "ostrum/threads.h"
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
  [[nodiscard]] fs::path FilePath() const { return folder_.path() / "MasterFolderList.xml"; }
  [[nodiscard]] String16 LibraryPath() const { return folder_.LibraryPath("MasterFolderList.xml"); }
  // Names in the folder other than the target's.
  [[nodiscard]] std::vector<std::string> Leftovers() const {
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
      R"(<plist><value name="a" text="b"/>)",
      R"(<plist><value name="a" text="b"/></plist)",
      "<other/>",
      "<plist/><plist/>",
      "<plist>loose text</plist>",
      "<plist><unknown name=\"a\"/></plist>",
      "<plist><value text=\"nameless\"/></plist>",
      "<plist><value name=\"textless\"/></plist>",
      "<plist><list/></plist>",
      R"(<plist><value name="a" text-utf16-hex="12"/></plist>)",
      R"(<plist><value name-utf8-hex="zz" text="b"/></plist>)",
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

// The values and lists of a tree, itself included.
std::size_t EntriesOf(const PropList& list) {
  std::size_t entries = 1 + list.Values().size();
  for (const auto& [name, child] : list.Children()) entries += EntriesOf(*child);
  return entries;
}

// Memory that runs out while a well-formed file loads, at each allocation of the load in turn,
// is a file that could not be read: the load throws std::bad_alloc or LoadError's kUnreadable,
// never kMalformed (the folder registrar would move a malformed list aside and replace it), and
// leaves the list empty. A load that gets over the failure must give the whole list.
class PropListOutOfMemory : public PropListFile {
protected:
  void ExpectEveryFailureUnreadable(zavo_test::FailingAllocations::Source source,
                                    std::size_t fewestAllocations) {
    using Cause = ostrum::proplist::utils::LoadError::Cause;
    PropList saved;
    FillAwkwardList(saved);
    const String16 path = LibraryPath();
    SavePropList(path, saved);
    for (long nth = 1;; ++nth) {
      PropList list;
      list.SetValue(u8"before", u"load");
      std::string outcome = "loaded";
      long seen = 0;
      bool failed = false;
      {
        const zavo_test::FailingAllocations failing(source, nth);
        try {
          LoadPropList(path, list, false);
        } catch (const std::bad_alloc&) {
          outcome = "out of memory";
        } catch (const ostrum::proplist::utils::LoadError& failure) {
          outcome = failure.cause() == Cause::kMalformed    ? "malformed"
                    : failure.cause() == Cause::kUnreadable ? "unreadable"
                                                            : "missing";
        }
        seen = failing.Seen();
        failed = failing.Failed();
      }
      SCOPED_TRACE(testing::Message() << "allocation " << nth << " failed: " << outcome);
      if (outcome == "loaded") {
        ExpectSameList(list, saved, "root");
      } else {
        ASSERT_TRUE(outcome == "out of memory" || outcome == "unreadable");
        ASSERT_TRUE(list.Values().empty() && list.Children().empty());
      }
      if (!failed) {
        // Fewer allocations than the list needs: the hook did not reach the load.
        EXPECT_GE(static_cast<std::size_t>(seen), fewestAllocations);
        return;
      }
    }
  }
};

TEST_F(PropListOutOfMemory, WithNoMemoryForTheListTheFileCouldNotBeRead) {
  ZAVO_SKIP_ON_WINDOWS("a DLL keeps an operator new of its own, which a test cannot make fail");
  PropList saved;
  FillAwkwardList(saved);
  // Every value and child list the load adds is at least one allocation of its own.
  ExpectEveryFailureUnreadable(zavo_test::FailingAllocations::Source::kOperatorNew,
                               EntriesOf(saved));
}

// The parser answers a failed allocation with a result of its own (out of memory), not an
// exception: taken for a malformed file, it would make the folder registrar move a well-formed
// registry aside and replace it.
TEST_F(PropListOutOfMemory, WithNoMemoryForTheParserTheFileCouldNotBeRead) {
  ZAVO_SKIP_ON_WINDOWS("a DLL keeps the XML parser's allocator of its own");
  // The parser copies the file's text into memory of its own.
  ExpectEveryFailureUnreadable(zavo_test::FailingAllocations::Source::kXmlParser, 1);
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

// Another user who may write the folder plants links, at the names a save would write to were
// they foreseeable, to a file of the saving user's own: a save never writes through them.
TEST_F(PropListFile, ASaveNeverWritesThroughALinkPlantedBesideItsTarget) {
  // Making a symbolic link takes a privilege on Windows; a hard link does not.
  const std::vector<bool> symbolic =
      zavo_test::kOnWindows ? std::vector<bool>{false} : std::vector<bool>{true, false};
  // Names from the process, the thread and a count of saves, as earlier saves made them.
  const std::string stem = "MasterFolderList.xml.saving" +
                           std::to_string(ostrum::threads::GetCurrentProcessID()) + "_" +
                           std::to_string(ostrum::threads::GetCurrentThreadID()) + "_";
  for (const bool symbolicLinks : symbolic) {
    SCOPED_TRACE(symbolicLinks ? "symbolic links" : "hard links");
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
    const fs::path own = folder_.path() / "own.txt";
    WriteFile(own, "precious");
    for (int count = 0; count < 64; ++count) {
      const fs::path link = folder_.path() / (stem + std::to_string(count));
      symbolicLinks ? fs::create_symlink(own, link) : fs::create_hard_link(own, link);
    }
    PropList list;
    list.SetValue(u8"k", u"v");
    SavePropList(LibraryPath(), list);
    EXPECT_EQ(ReadFile(own), "precious");
    EXPECT_FALSE(fs::is_symlink(FilePath()));
    PropList loaded;
    LoadPropList(LibraryPath(), loaded, false);
    ExpectSameList(loaded, list, "the saved list");
  }
}

TEST_F(PropListFile, SaveIntoAMissingFolderThrows) {
  PropList list;
  list.SetValue(u8"k", u"v");
  EXPECT_THROW(SavePropList(folder_.LibraryPath("missing\\MasterFolderList.xml"), list),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(folder_.path() / "missing"));
}

}  // namespace
