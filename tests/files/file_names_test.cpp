// Temporary and preference folders, temporary names and automatic names, on real folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "scoped_environment.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame.h"
#include "zavo/strings.h"

namespace {

namespace PU = Korrin::PathUtilities;
using zavo_test::ScopedEnvironmentVariable;
using zavo_test::TempFolder;

std::string Utf8(const String16& text) {
  const String8 bytes = Korrin::StringUtils::VUTF16ToUTF8(text);
  return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path SystemPath(const String16& libraryPath) {
  std::string text = Utf8(libraryPath);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

bool IsEmptyFile(const String16& path) {
  const auto systemPath = SystemPath(path);
  return std::filesystem::is_regular_file(systemPath) &&
         std::filesystem::file_size(systemPath) == 0;
}

TEST(TempFolderTest, FollowsTmpdirWithATrailingBackslash) {
  TempFolder root;
  ScopedEnvironmentVariable tmpdir(zavo_test::kTempFolderVariable, root.path().string().c_str());
  EXPECT_EQ(PU::ZavoGetTempFolder(), root.LibraryPath());
  EXPECT_EQ(Korrin::PathUtils::GetTempFolder(), Utf8(root.LibraryPath()));

  ScopedEnvironmentVariable missing(zavo_test::kTempFolderVariable,
                                    (root.path() / "missing").string().c_str());
  EXPECT_THROW(PU::ZavoGetTempFolder(), PU::NotAValidFolderPath);
  EXPECT_THROW(PU::ZavoGetTempFileName(), PU::NotAValidFolderPath);
  EXPECT_THROW(Korrin::PathUtils::GetTempFolder(), Korrin::ZavoNotAValidFolderPathException);
}

TEST(TempFileNameTest, MakesAnEmptyFileNamedFromThePrefix) {
  TempFolder root;
  ScopedEnvironmentVariable tmpdir(zavo_test::kTempFolderVariable, root.path().string().c_str());
  // Windows writes upper-case digits; Wine writes lower-case ones.
  const std::wregex form(zavo_test::kOnWindows ? L"_ZA[0-9A-Fa-f]{1,4}\\.tmp"
                                               : L"_ZA[0-9A-F]{1,4}\\.tmp");
  std::set<String16> names;
  for (int i = 0; i < 3; ++i) {
    const String16 path = PU::ZavoGetTempFileName();
    ASSERT_EQ(path.substr(0, root.LibraryPath().size()), root.LibraryPath());
    const String16 name = path.substr(root.LibraryPath().size());
    EXPECT_TRUE(std::regex_match(std::wstring(name.begin(), name.end()), form)) << Utf8(name);
    EXPECT_TRUE(IsEmptyFile(path));
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 3u);

  const std::string narrow = Korrin::PathUtils::GetTemporaryFileName();
  EXPECT_EQ(narrow.rfind(Utf8(root.LibraryPath()) + "_ZA", 0), 0u) << narrow;
  EXPECT_TRUE(std::filesystem::exists(SystemPath(zavo_test::U16(narrow.c_str()))));
}

TEST(TempFileNameTest, InAFolderReplacesThePrefixWithThePath) {
  TempFolder root;
  String16 prefixAndPath = u"clip";
  PU::ZavoGetTempFileName(root.LibraryPath(), prefixAndPath);
  EXPECT_EQ(prefixAndPath.substr(0, root.LibraryPath().size() + 3), root.LibraryPath() + u"cli");
  EXPECT_TRUE(IsEmptyFile(prefixAndPath));

  // Without its trailing backslash the folder still gets exactly one.
  String16 second = u"ab";
  PU::ZavoGetTempFileName(zavo_test::ToLibraryPath(root.path()), second);
  EXPECT_EQ(second.substr(0, root.LibraryPath().size() + 2), root.LibraryPath() + u"ab");

  String16 untouched = u"clip";
  EXPECT_THROW(PU::ZavoGetTempFileName(root.LibraryPath("missing"), untouched),
               PU::NotAValidFolderPath);
  EXPECT_EQ(untouched, u"clip");
}

TEST(PreferencesFolderTest, JoinsHomeDriveAndHomePath) {
  TempFolder root;
  std::filesystem::create_directory(root.path() / "editor");
  const String16 rootPath = zavo_test::ToLibraryPath(root.path());
  {
    ScopedEnvironmentVariable drive("HOMEDRIVE", "");
    ScopedEnvironmentVariable path("HOMEPATH", Utf8(rootPath + u"\\editor").c_str());
    EXPECT_EQ(PU::ZavoGetPreferencesFolder(), rootPath + u"\\editor");
    EXPECT_EQ(PU::ZavoGetRootOrVolume(), u"");
  }
  if (!zavo_test::kOnWindows) {  // HOME stands in for the Windows variables on POSIX only
    ScopedEnvironmentVariable drive("HOMEDRIVE", nullptr);
    ScopedEnvironmentVariable path("HOMEPATH", nullptr);
    ScopedEnvironmentVariable home("HOME", (root.path() / "editor").string().c_str());
    EXPECT_EQ(PU::ZavoGetPreferencesFolder(), rootPath + u"\\editor");
  }
  {
    ScopedEnvironmentVariable drive("HOMEDRIVE", "Q:");
    ScopedEnvironmentVariable path("HOMEPATH", "\\Users\\editor");
    EXPECT_EQ(PU::ZavoGetRootOrVolume(), u"Q:");
    try {
      PU::ZavoGetPreferencesFolder();
      ADD_FAILURE() << "no exception";
    } catch (const PU::PathUtilsException&) {
      ADD_FAILURE() << "the PathUtilities class";
    } catch (const Korrin::ZavoNotAValidFolderPathException&) {
    }
  }
}

class AutoFileNameTest : public testing::Test {
protected:
  // folder\<prefix><process>_<thread>_<tick>[_<process>_<thread>_<tick>...]<suffix>
  static std::wregex NameForm(int groups, const std::wstring& prefix, const std::wstring& suffix) {
    std::wstring groupText;
    for (int i = 0; i < groups; ++i) groupText += L"[0-9]+_[0-9]+_[0-9]+";
    return std::wregex(prefix + groupText + suffix);
  }
  static std::wstring Wide(const String16& text) { return std::wstring(text.begin(), text.end()); }

  TempFolder root;
};

TEST_F(AutoFileNameTest, OneBackslashWithOrWithoutTheFolderSeparator) {
  // Each with a prefix of its own: a second call within the same millisecond would find the
  // first one's name taken.
  const std::pair<String16, std::wstring> forms[] = {
      {root.LibraryPath(), L"with"}, {zavo_test::ToLibraryPath(root.path()), L"without"}};
  for (const auto& [folder, prefix] : forms) {
    const String16 path =
        PU::GetAutoFileName(folder, String16(prefix.begin(), prefix.end()), u".dat");
    ASSERT_EQ(path.substr(0, root.LibraryPath().size()), root.LibraryPath());
    EXPECT_TRUE(std::regex_match(Wide(path.substr(root.LibraryPath().size())),
                                 NameForm(1, prefix, L"\\.dat")))
        << Utf8(path);
    EXPECT_TRUE(IsEmptyFile(path));
  }
  const String16 bare = PU::GetAutoFileName(root.LibraryPath(), u"", u"");
  EXPECT_TRUE(std::regex_match(Wide(bare.substr(root.LibraryPath().size())), NameForm(1, L"", L"")))
      << Utf8(bare);
}

TEST_F(AutoFileNameTest, ATakenNameGrowsASecondGroup) {
  const std::regex oneGroup("c([0-9]+)_([0-9]+)_([0-9]+)\\.vpc");
  const String16 first = PU::GetAutoFileName(root.LibraryPath(), u"c", u".vpc");
  const std::string firstName = Utf8(first.substr(root.LibraryPath().size()));
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(firstName, parts, oneGroup));
  // Every name the next call could try first is taken, so it must append a group.
  constexpr unsigned long kTakenTicks = 3000;
  const unsigned long tick = std::stoul(parts[3]);
  for (unsigned long t = tick; t < tick + kTakenTicks; ++t) {
    std::ofstream(root.path() /
                  ("c" + parts[1].str() + "_" + parts[2].str() + "_" + std::to_string(t) + ".vpc"));
  }
  const String16 second = PU::GetAutoFileName(root.LibraryPath(), u"c", u".vpc");
  const std::string secondName = Utf8(second.substr(root.LibraryPath().size()));
  std::smatch secondParts;
  if (std::regex_match(secondName, secondParts, oneGroup) &&
      std::stoul(secondParts[3]) >= tick + kTakenTicks) {
    // The name of a moment past the taken ones was free: nothing here to judge.
    GTEST_SKIP() << "making the " << kTakenTicks << " names took longer than the " << kTakenTicks
                 << " ticks they cover (slow file creation, as under Wine)";
  }
  EXPECT_TRUE(std::regex_match(Wide(second.substr(root.LibraryPath().size())),
                               NameForm(2, L"c", L"\\.vpc")))
      << secondName;
  EXPECT_TRUE(IsEmptyFile(second));
}

TEST_F(AutoFileNameTest, ABurstOfNamesWithinOneTickStaysShortAndNeverFails) {
  // Calls made faster than the tick count moves take the first name, then the two-group name
  // (the first group and, right after it, a second with the same process and thread), and then
  // names with a count after the two groups, which do not grow from call to call.
  constexpr int kNames = 1000;
  const std::wregex shortForms(L"b([0-9]+_[0-9]+_)[0-9]+(\\1[0-9]+(_([0-9]+))?)?\\.vpc");
  std::set<String16> names;
  unsigned long lastCount = 0;
  for (int i = 0; i < kNames; ++i) {
    const String16 path = PU::GetAutoFileName(root.LibraryPath(), u"b", u".vpc");
    const String16 name = path.substr(root.LibraryPath().size());
    std::wsmatch parts;
    const std::wstring wide = Wide(name);
    ASSERT_TRUE(std::regex_match(wide, parts, shortForms)) << Utf8(name);
    ASSERT_TRUE(names.insert(path).second) << Utf8(name);
    // The count goes up from name to name, whichever tick the two groups hold.
    if (parts[4].matched) {
      const unsigned long count = std::stoul(parts[4].str());
      EXPECT_GT(count, lastCount) << Utf8(name);
      lastCount = count;
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()),
                          std::filesystem::directory_iterator()),
            kNames);
}

TEST_F(AutoFileNameTest, RefusesFilesAndMissingFolders) {
  std::ofstream(root.path() / "file.txt") << "x";
  EXPECT_THROW(PU::GetAutoFileName(root.LibraryPath("file.txt"), u"c", u".vpc"),
               PU::NotAValidFolderPath);
  EXPECT_THROW(PU::GetAutoFileName(root.LibraryPath("missing"), u"c", u".vpc"),
               PU::NotAValidFolderPath);
  EXPECT_THROW(PU::GetAutoFileName(u"", u"c", u".vpc"), PU::NotAValidFolderPath);
  // A suffix that makes the name uncreatable (a missing folder inside it).
  EXPECT_THROW(PU::GetAutoFileName(root.LibraryPath(), u"c", u"\\no\\such"),
               PU::UnableToCreateFile);
  // The lock was released on the way out: another thread can make a name. The lock is
  // recursive, so only a second thread shows it; one blocked by a leaked lock is left behind.
  std::packaged_task<String16()> makeName(
      [folder = root.LibraryPath()] { return PU::GetAutoFileName(folder, u"c", u".vpc"); });
  std::future<String16> made = makeName.get_future();
  std::thread(std::move(makeName)).detach();
  ASSERT_TRUE(made.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
      << "the automatic-name lock is still held";
  EXPECT_TRUE(IsEmptyFile(made.get()));
}

TEST_F(AutoFileNameTest, ThreadsNeverShareAName) {
  constexpr int kThreads = 8;
  constexpr int kNames = 4;
  std::vector<std::vector<String16>> made(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(kThreads));
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kNames; ++i) {
        made[static_cast<std::size_t>(t)].push_back(
            PU::GetAutoFileName(root.LibraryPath(), u"n", u""));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<String16> all;
  for (const auto& names : made) all.insert(names.begin(), names.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kNames));
  for (const String16& name : all) EXPECT_TRUE(IsEmptyFile(name));
}

}  // namespace
