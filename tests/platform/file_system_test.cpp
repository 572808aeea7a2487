// The POSIX file-system seam: wildcards, folder search, attributes, folders, temporary names,
// the profile stand-in and the process paths.
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/folder_search.h"
#include "platform/posix/wildcard_match.h"
#include "platform/process_paths.h"
#include "platform/system_folders.h"
#include "platform/user_profile.h"
#include "scoped_environment.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

using zavo_test::ScopedEnvironmentVariable;
using zavo_test::TempFolder;

// Runs the POSIX file-system seam against real files and folders, and the wildcard matcher against
// a table. Library paths go into the seam as UTF-16, while the standard library or a system call
// prepares or inspects the same places by native path, so many results are checked from a second
// side. Environment variables and the current folder belong to the whole process, so the tests
// that change them depend on running one at a time.
struct WildcardCase {
  const char16_t* pattern;
  const char16_t* name;
  bool matches;
};

// The pattern must cover the whole name. With a*?b, the name a.xb matches because the star takes
// the dot and the question mark takes x; a.b fails because only the dot is left for the question
// mark.
const WildcardCase kWildcardCases[] = {
    {u"*", u"anything", true},
    {u"*", u"", true},
    {u"*.*", u"noextension", true},
    {u"*.*", u"a.b", true},
    {u"*.mov", u"clip.MOV", true},
    {u"*.mov", u"clip.mov.bak", false},
    {u"CLIP.mov", u"clip.mov", true},
    {u"clip", u"clip.mov", false},
    {u"c?ip", u"clip", true},
    {u"c?ip", u"cip", false},
    {u"a*b*c", u"aXXbYYc", true},
    {u"a*b*c", u"aXXbYY", false},
    {u"**", u"x", true},
    {u"\u00c9*", u"\u00e9t\u00e9", false},  // ASCII folding only
    {u"", u"", true},
    {u"", u"a", false},
    // A '?' run at the end or before a dot matches up to its length, down to nothing.
    {u"clip?", u"clip", true},
    {u"clip??", u"clip1", true},
    {u"clip?", u"clip12", false},
    {u"clip?.mov", u"clip.mov", true},
    {u"clip??.mov", u"clip7.mov", true},
    {u"clip?.mov", u"clip12.mov", false},
    {u"c?ip.mov", u"cip.mov", false},
    // A '?' never takes a dot.
    {u"clip?mov", u"clip.mov", false},
    {u"a*?b", u"a.b", false},
    {u"a*?b", u"a.xb", true},
};

TEST(WildcardTest, MatchesTheWholeNameByTheTable) {
  // The loop variable must stay a reference: the failure message finds the row's index by its
  // distance from the start of the table, which a copy would not have.
  for (const WildcardCase& c : kWildcardCases) {
    EXPECT_EQ(sys::posix::WildcardMatches(c.pattern, c.name), c.matches)
        << "case " << (&c - kWildcardCases);
  }
}

// The final b never matches, so a matcher that retried every way of sharing 5000 letters among
// 2000 stars would practically never finish.
TEST(WildcardTest, ManyStarsStayFast) {
  const String16 pattern = String16(2000, u'*') + u"b";
  const String16 name(5000, u'a');
  EXPECT_FALSE(sys::posix::WildcardMatches(pattern, name));
}

// Returns the names in the order the search delivers them. First already fills in an entry, so the
// loop stores it before asking Next for another. A failed First gives an empty list, with the
// reason in error when the caller passed one.
std::vector<String16> Search(const String16& pattern, sys::Error* error = nullptr) {
  std::vector<String16> names;
  sys::FolderSearch search;
  sys::FoundEntry entry;
  const sys::Error result = search.First(pattern, entry);
  if (error != nullptr) *error = result;
  if (result != sys::Error::kNone) return names;
  do {
    names.push_back(entry.name);
  } while (search.Next(entry));
  return names;
}

TEST(FolderSearchTest, FindsMatchingNamesAndReportsWhy) {
  TempFolder root;
  for (const char* name : {"b.mov", "a.MOV", "c.txt"}) std::ofstream(root.path() / name);
  std::filesystem::create_directory(root.path() / "sub.mov");

  std::vector<String16> all = Search(root.LibraryPath() + u"*");
  // The order is checked too: the dot entries lead, and the rest come by name although b.mov was
  // created before a.MOV.
  EXPECT_EQ(all, (std::vector<String16>{u".", u"..", u"a.MOV", u"b.mov", u"c.txt", u"sub.mov"}));

  sys::FolderSearch search;
  sys::FoundEntry entry;
  ASSERT_EQ(search.First(root.LibraryPath() + u"s*", entry), sys::Error::kNone);
  EXPECT_EQ(entry.name, u"sub.mov");
  EXPECT_NE(entry.attributes & sys::kFileAttributeDirectory, 0u);
  EXPECT_FALSE(search.Next(entry));

  // The three are a.MOV through case folding, b.mov, and sub.mov, because a folder matches like a
  // file.
  EXPECT_EQ(Search(root.LibraryPath() + u"*.mov").size(), 3u);
  sys::Error error = sys::Error::kNone;
  EXPECT_TRUE(Search(root.LibraryPath() + u"*.wav", &error).empty());
  // An existing folder without a match gives file not found; a missing folder, tried next, gives
  // path not found.
  EXPECT_EQ(error, sys::Error::kFileNotFound);
  Search(root.LibraryPath("missing") + u"\\*", &error);
  EXPECT_EQ(error, sys::Error::kPathNotFound);
}

TEST(FolderSearchTest, TheRootHasNoDotEntries) {
  const std::vector<String16> names = Search(u"\\*");
  // Without this check an empty result would pass the loop below unnoticed.
  EXPECT_FALSE(names.empty());
  for (const String16& name : names) {
    EXPECT_NE(name, u".");
    EXPECT_NE(name, u"..");
  }
}

TEST(FileAttributesTest, ReportsKindSizeAndUtcTimes) {
  TempFolder root;
  std::ofstream(root.path() / "f.bin") << "12345";
  // 2001-02-03 04:05:06.789 UTC.
  const struct timespec times[2] = {{981173106, 789000000}, {981173106, 789000000}};
  // Sets a known instant with a fraction: 789000000 nanoseconds must come back as 789
  // milliseconds.
  ASSERT_EQ(::utimensat(AT_FDCWD, (root.path() / "f.bin").c_str(), times, 0), 0);

  sys::FileAttributeData data{};
  ASSERT_EQ(sys::ReadFileAttributes(root.LibraryPath("f.bin"), data), sys::Error::kNone);
  EXPECT_EQ(data.size, 5u);
  EXPECT_EQ(data.attributes & sys::kFileAttributeDirectory, 0u);
  const sys::SystemTime& written = data.lastWriteTime;
  EXPECT_EQ(written.year, 2001);
  EXPECT_EQ(written.month, 2);
  EXPECT_EQ(written.day, 3);
  // A conversion to local time would shift this hour wherever the zone differs from UTC.
  EXPECT_EQ(written.hour, 4);
  EXPECT_EQ(written.minute, 5);
  EXPECT_EQ(written.second, 6);
  EXPECT_EQ(written.milliseconds, 789);

  ASSERT_EQ(sys::ReadFileAttributes(root.LibraryPath(), data), sys::Error::kNone);
  EXPECT_NE(data.attributes & sys::kFileAttributeDirectory, 0u);
  EXPECT_EQ(sys::ReadFileAttributes(root.LibraryPath("missing"), data), sys::Error::kFileNotFound);
  EXPECT_EQ(sys::ReadFileAttributes(root.LibraryPath("missing/x"), data),
            sys::Error::kPathNotFound);
  // An unpaired surrogate has no UTF-8 form, so the name is refused as invalid rather than
  // reported as missing.
  EXPECT_EQ(sys::ReadFileAttributes(String16(1, char16_t(0xD800)), data), sys::Error::kInvalidName);
}

TEST(FolderCreationTest, OneLevelOrWithParents) {
  TempFolder root;
  EXPECT_EQ(sys::MakeFolder(root.LibraryPath("one")), sys::Error::kNone);
  EXPECT_EQ(sys::MakeFolder(root.LibraryPath("one")), sys::Error::kAlreadyExists);
  EXPECT_EQ(sys::MakeFolder(root.LibraryPath("no/two")), sys::Error::kPathNotFound);
  // The folder no is still missing after the failed call above, so three levels are made here. The
  // trailing backslash must not count as a further, empty level.
  EXPECT_EQ(sys::MakeFolderWithParents(root.LibraryPath("no/two/three") + u"\\"),
            sys::Error::kNone);
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "no/two/three"));
  // An existing folder is reported even here, so a caller that only needs it to be there has to
  // accept this result.
  EXPECT_EQ(sys::MakeFolderWithParents(root.LibraryPath("no/two")), sys::Error::kAlreadyExists);
}

TEST(TempNameTest, ThreeCharactersHexDigitsAndTmp) {
  TempFolder root;
  String16 first;
  String16 second;
  ASSERT_EQ(sys::MakeTempFileName(root.LibraryPath(), u"prefix", first), sys::Error::kNone);
  ASSERT_EQ(sys::MakeTempFileName(zavo_test::ToLibraryPath(root.path()), u"p", second),
            sys::Error::kNone);
  const String16 firstName = first.substr(root.LibraryPath().size());
  EXPECT_EQ(firstName.substr(0, 3), u"pre");
  EXPECT_EQ(firstName.substr(firstName.size() - 4), u".tmp");
  // Seven is the three prefix characters plus the four of .tmp: a name such as pre1A2F.tmp has 11
  // characters, which leaves 4 digits.
  const String16 digits = firstName.substr(3, firstName.size() - 7);
  EXPECT_GE(digits.size(), 1u);
  EXPECT_LE(digits.size(), 4u);
  EXPECT_EQ(digits.find_first_not_of(u"0123456789ABCDEF"), String16::npos);
  // A prefix shorter than three characters is used as it stands, and exactly one separator stands
  // between folder and name.
  EXPECT_EQ(second.substr(0, root.LibraryPath().size() + 1), root.LibraryPath() + u"p");
  String16 unused;
  EXPECT_NE(sys::MakeTempFileName(root.LibraryPath("missing"), u"p", unused), sys::Error::kNone);
}

TEST(TempFolderTest, TmpdirOrTmp) {
  String16 folder;
  {
    // An empty TMPDIR counts as not given and leads to the default folder.
    ScopedEnvironmentVariable tmpdir("TMPDIR", "");
    ASSERT_EQ(sys::TempFolderPath(folder), sys::Error::kNone);
    EXPECT_EQ(folder, u"\\tmp\\");
  }
  {
    // The value already ends in a separator, which must not be doubled.
    ScopedEnvironmentVariable tmpdir("TMPDIR", "/var/tmp/");
    ASSERT_EQ(sys::TempFolderPath(folder), sys::Error::kNone);
    EXPECT_EQ(folder, u"\\var\\tmp\\");
  }
}

TEST(UserProfileTest, HomeStandsInForTheWindowsVariables) {
  {
    // With both Windows variables unset, the drive is empty and the path is all of HOME, so
    // joining the two still gives the home folder.
    ScopedEnvironmentVariable drive("HOMEDRIVE", nullptr);
    ScopedEnvironmentVariable path("HOMEPATH", nullptr);
    ScopedEnvironmentVariable home("HOME", "/home/editor");
    EXPECT_EQ(sys::HomeDrive(), u"");
    EXPECT_EQ(sys::HomePath(), u"\\home\\editor");
  }
  {
    ScopedEnvironmentVariable drive("HOMEDRIVE", "C:");
    ScopedEnvironmentVariable path("HOMEPATH", nullptr);
    EXPECT_EQ(sys::HomeDrive(), u"C:");
    EXPECT_EQ(sys::HomePath(), u"");
  }
}

TEST(ProcessPathsTest, ExecutableAndCurrentFolder) {
  const String16 executable = sys::ExecutablePath();
  // Tied to the name of the test binary: renaming the build target breaks this line.
  EXPECT_EQ(executable.substr(executable.find_last_of(u'\\') + 1), u"platform_tests");
  TempFolder root;
  const auto previous = std::filesystem::current_path();
  ASSERT_EQ(sys::SetCurrentFolder(root.LibraryPath()), sys::Error::kNone);
  // The system reports the current folder with symbolic links resolved, so the temporary path is
  // resolved before comparing.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(root.path()));
  // Put back by hand, since later tests in this process would otherwise resolve relative paths
  // from the temporary folder.
  std::filesystem::current_path(previous);
  EXPECT_EQ(sys::SetCurrentFolder(root.LibraryPath("missing")), sys::Error::kFileNotFound);
}

}  // namespace
