// Finding the entries of a folder by wildcard pattern, alone, recursively and into one block,
// without moving the current directory.
#include "zavo/encoder/file_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scoped_environment.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/files/narrow_path_utils.h"
#include "zavo/frame/result_codes.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a test can name a file several levels down in a single
// call.
void MakeFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream{path} << "x";
}

// Changes only the encoding. The backslashes of a library-form path stay in place, on POSIX too,
// where they are ordinary characters.
std::string Narrow(const std::u16string& text) { return fs::path(text).string(); }

// Removes one backslash at most and leaves an empty path empty.
std::u16string WithoutTrailingSeparator(std::u16string path) {
  if (!path.empty() && path.back() == u'\\') path.pop_back();
  return path;
}

// Takes over the strings from index from onward: copies each, frees it with delete[] and drops its
// pointer. Elements before from stay untouched and are not freed. Sorting makes the comparison
// independent of the order in which the folder was read.
template <class Unit>
std::vector<std::basic_string<Unit>> TakeSorted(std::vector<Unit*>& results, std::size_t from = 0) {
  std::vector<std::basic_string<Unit>> texts;
  for (std::size_t index = from; index < results.size(); ++index) {
    texts.emplace_back(results[index]);
    delete[] results[index];
  }
  results.resize(from);
  std::sort(texts.begin(), texts.end());
  return texts;
}

// A folder with files, a subfolder tree and a folder whose name looks like a file's.
class FileSearch : public ::testing::Test {
protected:
  // At the top level this gives three files and the folders sub and x.wav. The second folder
  // matches "*.wav", so a search for files has to leave it out by its kind, not its name.
  FileSearch() {
    for (const char* name :
         {"a.txt", "b.wav", "c.WAV", "sub/d.txt", "sub/deeper/e.wav", "x.wav/f.txt"}) {
      MakeFile(folder_.path() / name);
    }
  }

  // The library-form path of a name in the folder: folder\name.
  std::u16string In(const char* name) const {
    // The separator is removed and added again so that exactly one stands between folder and name;
    // slashes in the name then become backslashes.
    std::u16string path =
        WithoutTrailingSeparator(folder_.LibraryPath()) + u"\\" + zavo_test::U16(name);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
  }

  zavo_test::TempFolder folder_;
};

TEST_F(FileSearch, VectorFormsListTheFilesOneLevelDeep) {
  const std::vector<std::u16string> expected = {In("a.txt"), In("b.wav"), In("c.WAV")};
  const std::u16string withSeparator = folder_.LibraryPath();
  // The folder is given with and without its trailing separator, and the resulting paths must be
  // the same.
  for (const std::u16string& folder : {withSeparator, WithoutTrailingSeparator(withSeparator)}) {
    std::vector<char16_t*> wide;
    // The final 1 asks for full paths; the tests that pass 0 get bare names. The narrow form takes
    // no such argument and gives full paths.
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(wide, folder.c_str(), u"*", nullptr, 1), 0u);
    EXPECT_EQ(TakeSorted(wide), expected);

    std::vector<char*> narrow;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(narrow, Narrow(folder).c_str(), "*", nullptr), 0u);
    std::vector<std::string> narrowExpected;
    narrowExpected.reserve(expected.size());
    for (const auto& path : expected) narrowExpected.push_back(Narrow(path));
    EXPECT_EQ(TakeSorted(narrow), narrowExpected);
  }
}

TEST_F(FileSearch, PatternsNamesAndExistingElements) {
  const std::u16string folder = folder_.LibraryPath();
  std::vector<char16_t*> results;
  // This array lives on the stack, so it must never reach delete[]. That is why TakeSorted starts
  // at index 1 in this test.
  char16_t existing[] = u"kept";
  results.push_back(existing);

  // Finding c.WAV shows that case is ignored, and the missing x.wav shows that this form skips
  // folders. The new results go after the element already present.
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName(results, folder.c_str(), u"*.wav", nullptr, 0), 0u);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0], existing);
  EXPECT_EQ(TakeSorted(results, 1), (std::vector<std::u16string>{u"b.wav", u"c.WAV"}));

  EXPECT_EQ(Korrin::VUtilsFindFilesFromName(results, folder.c_str(), u"?.t?t", nullptr, 0), 0u);
  EXPECT_EQ(TakeSorted(results, 1), std::vector<std::u16string>{u"a.txt"});

  // A pattern without matches is a success that adds nothing, not an error.
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName(results, folder.c_str(), u"*.mov", nullptr, 0), 0u);
  EXPECT_EQ(results.size(), 1u);
}

// A run of '?' before a dot or at the end of the pattern matches up to its length, down to
// nothing; elsewhere each '?' takes exactly one character.
TEST(FileSearchWildcards, AQuestionMarkBeforeADotMayMatchNothing) {
  if (zavo_test::RunningUnderWine()) {
    GTEST_SKIP() << "Wine's FindFirstFileW takes a '?' before a dot for exactly one character";
  }
  zavo_test::TempFolder folder;
  for (const char* name : {"clip.mov", "clip7.mov", "clip12.mov", "cip.mov"}) {
    MakeFile(folder.path() / name);
  }
  // The names are listed in sorted order, where '.' comes before the digits. "clip?.mov" takes at
  // most one extra character, so clip12.mov is out; in "c?ip.mov" the '?' is not before a dot and
  // needs a character, so cip.mov is out.
  const struct {
    const char16_t* pattern;
    std::vector<std::u16string> names;
  } cases[] = {
      {u"clip?.mov", {u"clip.mov", u"clip7.mov"}},
      {u"clip??.mov", {u"clip.mov", u"clip12.mov", u"clip7.mov"}},
      {u"clip.mov?", {u"clip.mov"}},
      {u"c?ip.mov", {u"clip.mov"}},
  };
  for (const auto& c : cases) {
    std::vector<char16_t*> results;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(results, folder.LibraryPath().c_str(), c.pattern,
                                              nullptr, 0),
              0u);
    EXPECT_EQ(TakeSorted(results), c.names) << Narrow(c.pattern);
  }
}

TEST_F(FileSearch, MissingFoldersAddNothingAndKeepTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  const std::u16string missing = folder_.LibraryPath("missing");
  const std::u16string file = In("a.txt");
  // A folder that does not exist, a path that names a file and an empty path all count as a folder
  // not found.
  for (const std::u16string& folder : {missing, file, std::u16string()}) {
    std::vector<char16_t*> wide;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(wide, folder.c_str(), u"*", nullptr, 1),
              kErr_PathNotFound);
    EXPECT_TRUE(wide.empty());
    std::vector<char*> narrow;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(narrow, Narrow(folder).c_str(), "*", nullptr),
              kErr_PathNotFound);
    EXPECT_TRUE(narrow.empty());
    // A value the search would not produce by itself; finding 99 afterwards shows that a failed
    // search leaves the size alone.
    std::uint32_t size = 99;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName("*", Narrow(folder).c_str(), nullptr, &size, 0),
              kErr_PathNotFound);
    EXPECT_EQ(size, 99u);
  }
  EXPECT_EQ(fs::current_path(), before);

  std::vector<char16_t*> wide;
  // A null folder differs from an empty one: it reports success and finds nothing.
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName(wide, nullptr, u"*", nullptr, 1), 0u);
  EXPECT_TRUE(wide.empty());
  std::vector<char*> narrow;
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName(narrow, nullptr, "*", nullptr), 0u);
  EXPECT_TRUE(narrow.empty());
}

// A null pattern matches nothing, but the folder is still checked first.
TEST_F(FileSearch, ANullPatternFindsNothingInAFolderThatExists) {
  const std::u16string missing = folder_.LibraryPath("missing");
  for (const std::u16string& folder : {folder_.LibraryPath(), missing}) {
    const ResultCode expected = folder == missing ? kErr_PathNotFound : 0u;
    std::vector<char16_t*> wide;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(wide, folder.c_str(), nullptr, nullptr, 1), expected);
    EXPECT_TRUE(wide.empty());
    std::vector<char*> narrow;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(narrow, Narrow(folder).c_str(), nullptr, nullptr),
              expected);
    EXPECT_TRUE(narrow.empty());
    std::uint32_t size = 99;
    EXPECT_EQ(Korrin::VUtilsFindFilesFromName(nullptr, Narrow(folder).c_str(), nullptr, &size, 0),
              expected);
    // With nothing to list, the measure is the bare record, without pointers or names.
    EXPECT_EQ(size, folder == missing ? 99u : sizeof(Korrin::FileList));
  }
}

// Searches of different folders on several threads at once, while another thread opens files
// by relative paths: a search that moved the process to its folder would mix them up.
TEST_F(FileSearch, ConcurrentSearchesKeepToTheirOwnFolders) {
  zavo_test::TempFolder other;
  MakeFile(other.path() / "only-here.txt");
  MakeFile(folder_.path() / "relative-probe.txt");
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process, so it is set before the threads start and
  // the probe's relative name resolves in this folder.
  fs::current_path(folder_.path());

  // The threads only count what went wrong; the one expectation is checked after they have been
  // joined.
  std::atomic<int> wrong{0};
  const auto search = [&wrong](const std::u16string& folder, std::size_t expected) {
    for (int round = 0; round < 40; ++round) {
      std::vector<char16_t*> results;
      if (Korrin::VUtilsFindFilesFromName(results, folder.c_str(), u"*", nullptr, 0) != 0 ||
          results.size() != expected) {
        ++wrong;
      }
      // Called for its side effect: it frees this round's strings, and the sorted copy is
      // discarded.
      TakeSorted(results);
    }
  };
  const auto probe = [&wrong] {
    for (int round = 0; round < 200; ++round) {
      if (!std::ifstream("relative-probe.txt")) ++wrong;
    }
  };
  std::vector<std::thread> threads;
  // Four files are expected: the fixture's three at the top level plus relative-probe.txt. The
  // other folder holds one, so a search that ended up in the wrong folder shows in its count.
  threads.emplace_back(search, folder_.LibraryPath(), 4u);
  threads.emplace_back(search, other.LibraryPath(), 1u);
  threads.emplace_back(search, folder_.LibraryPath(), 4u);
  threads.emplace_back(probe);
  for (auto& thread : threads) thread.join();
  // Put back before the temporary folders are destroyed, so the process is not left inside a
  // folder that is being removed.
  fs::current_path(before);
  EXPECT_EQ(wrong.load(), 0);
}

// Owns the bytes of one list. The names in the list point into this same block, so they last only
// until bytes is assigned again, and a copied block would still point into the first one.
struct ListBlock {
  std::vector<unsigned char> bytes;
  Korrin::FileList* list() { return reinterpret_cast<Korrin::FileList*>(bytes.data()); }
};

// Runs both calls of the protocol: the first, with a null block, measures; the second fills a
// block of that size, with size telling how much room there is. A failed measurement returns at
// once and leaves the block as it was. A noRecursion of 0 also searches subfolders.
ResultCode FindList(const char* pattern, const std::string& folder, std::uint32_t noRecursion,
                    ListBlock& block, std::uint32_t& size) {
  size = 0;
  if (const ResultCode result =
          Korrin::VUtilsFindFilesFromName(pattern, folder.c_str(), nullptr, &size, noRecursion)) {
    return result;
  }
  // Filling with 0xAB instead of zeros means that a count, pointer or terminator the search fails
  // to write cannot pass for a valid zero.
  block.bytes.assign(size, 0xAB);
  return Korrin::VUtilsFindFilesFromName(pattern, folder.c_str(), block.list(), &size, noRecursion);
}

// Copies the names into strings of their own, so the result outlives the block.
std::vector<std::string> SortedNames(Korrin::FileList& list) {
  std::vector<std::string> names(list.names, list.names + list.count);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileListSearch, PacksTheTreeIntoOneBlock) {
  zavo_test::TempFolder root;
  MakeFile(root.path() / "a.txt");
  MakeFile(root.path() / "s" / "b.txt");
  const std::string folder = Narrow(WithoutTrailingSeparator(root.LibraryPath()));
  const std::string a = folder + "\\a.txt";
  const std::string b = folder + "\\s\\b.txt";

  ListBlock block;
  std::uint32_t size = 0;
  ASSERT_EQ(FindList("*", folder, 0, block, size), 0u);
  // The record takes 16 bytes, two pointers take 16 more, and each name adds its length and a NUL.
  // For a folder path of 20 characters the names have 26 and 28, which makes 16 + 16 + 26 + 28 + 2
  // = 88.
  EXPECT_EQ(size, 16u + 16u + a.size() + b.size() + 2u);
  Korrin::FileList& list = *block.list();
  ASSERT_EQ(list.count, 2u);
  EXPECT_EQ(SortedNames(list), (std::vector<std::string>{a, b}));

  // The layout: the pointer array right after the record, the names packed after the array,
  // the last one ending at the block's end.
  const auto* start = reinterpret_cast<const char*>(block.bytes.data());
  EXPECT_EQ(reinterpret_cast<const char*>(list.names), start + sizeof(Korrin::FileList));
  EXPECT_EQ(list.names[0], start + sizeof(Korrin::FileList) + 2 * sizeof(char*));
  // The names follow each other without padding, so the second starts right after the first one's
  // NUL.
  EXPECT_EQ(list.names[1], list.names[0] + std::strlen(list.names[0]) + 1);
  EXPECT_EQ(list.names[1] + std::strlen(list.names[1]) + 1, start + size);

  // A folder given with its trailing separator gives the same paths.
  ASSERT_EQ(FindList("*", folder + "\\", 0, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()), (std::vector<std::string>{a, b}));
}

TEST(FileListSearch, RecursionFollowsThePattern) {
  zavo_test::TempFolder root;
  for (const char* name : {"a.wav", "b.txt", "clips.wav/c.wav", "clips.wav/d.txt", "other/e.wav"}) {
    MakeFile(root.path() / name);
  }
  const std::string folder = Narrow(root.LibraryPath());
  ListBlock block;
  std::uint32_t size = 0;

  // The pattern applies to folders as well. clips.wav matches and is searched, though not listed
  // itself; other does not match, so its e.wav is not found.
  ASSERT_EQ(FindList("*.wav", folder, 0, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()),
            (std::vector<std::string>{folder + "a.wav", folder + "clips.wav\\c.wav"}));

  // Without recursion a matching folder becomes an entry of its own, unlike in the vector forms,
  // which leave folders out.
  ASSERT_EQ(FindList("*.wav", folder, 1, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()),
            (std::vector<std::string>{folder + "a.wav", folder + "clips.wav"}));

  ASSERT_EQ(FindList("*", folder, 1, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()),
            (std::vector<std::string>{folder + "a.wav", folder + "b.txt", folder + "clips.wav",
                                      folder + "other"}));

  // An empty result still fills in the record, with a count of 0.
  ASSERT_EQ(FindList("*.mov", folder, 0, block, size), 0u);
  EXPECT_EQ(block.list()->count, 0u);
  EXPECT_EQ(size, sizeof(Korrin::FileList));
}

TEST(FileListSearch, DeepTreesAreSearchedWhole) {
  ZAVO_SKIP_ON_WINDOWS("the narrow (ANSI) find functions stop at MAX_PATH on Windows");
  zavo_test::TempFolder root;
  fs::path deep = root.path();
  // Eight names of 60 characters, each with a separator, add 488 characters, and "\bottom.txt"
  // adds 11. With the root's own path the total passes 500, well above the 260 of MAX_PATH.
  for (int level = 0; level < 8; ++level) deep /= std::string(60, static_cast<char>('a' + level));
  MakeFile(deep / "bottom.txt");
  const std::string folder = Narrow(root.LibraryPath());
  const std::string expected = Narrow(zavo_test::ToLibraryPath(deep / "bottom.txt"));
  ASSERT_GT(expected.size(), 500u);

  ListBlock block;
  std::uint32_t size = 0;
  ASSERT_EQ(FindList("*", folder, 0, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()), std::vector<std::string>{expected});
}

// A link back to a folder the search has entered is listed as an entry and not searched again;
// a link to a folder not entered yet is searched.
TEST(FileListSearch, LinkLoopsAreListedNotWalked) {
  zavo_test::TempFolder root;
  zavo_test::TempFolder outside;
  MakeFile(root.path() / "a.txt");
  MakeFile(root.path() / "sub" / "b.txt");
  MakeFile(outside.path() / "c.txt");
  // Declared after both folders, so the links are destroyed first. A deque grows without moving
  // the links it already holds.
  std::deque<zavo_test::FolderLink> links;  // removed before the folders
  // The first two targets are relative: "." makes self lead to the root, and ".." makes back lead
  // from sub to the root. The third leads to a separate folder.
  for (const auto& [target, link] : {std::pair<fs::path, fs::path>{".", root.path() / "self"},
                                     {"..", root.path() / "sub" / "back"},
                                     {outside.path(), root.path() / "outside"}}) {
    const std::string& why = links.emplace_back(target, link).failure();
    if (!why.empty() && zavo_test::kOnWindows) GTEST_SKIP() << "no folder links here: " << why;
    ASSERT_EQ(why, "");
  }
  const std::string folder = Narrow(root.LibraryPath());
  ListBlock block;
  std::uint32_t size = 0;
  ASSERT_EQ(FindList("*", folder, 0, block, size), 0u);
  // self and sub\back appear as plain entries because they lead back to the root; outside is
  // replaced by the file found through it.
  EXPECT_EQ(SortedNames(*block.list()),
            (std::vector<std::string>{folder + "a.txt", folder + "outside\\c.txt", folder + "self",
                                      folder + "sub\\b.txt", folder + "sub\\back"}));
}

// In a UTF-8 code page the narrow forms list a system name that is not UTF-8 as its own bytes,
// which name the file again.
TEST(FileListSearch, NamesThatAreNotUtf8KeepTheirBytes) {
  ZAVO_SKIP_ON_WINDOWS(
      "Windows names are UTF-16; only POSIX names can be bytes that are not UTF-8");
  // Selects a UTF-8 locale for this test. It is declared before the folder and thus undone after
  // the folder is gone.
  const zavo_test::ScopedEnvironmentVariable locale("LC_ALL", "C.UTF-8");
  zavo_test::TempFolder root;
  // 0xE9 opens a multi-byte sequence that the dot does not continue, and 0xFF never occurs in
  // UTF-8. The last name mixes a valid two-byte character with a lone lead byte, so valid and
  // invalid parts must both survive.
  MakeFile(root.path() / "clip\xE9.mov");
  MakeFile(root.path() / "sub\xFF" / "caf\xC3\xA9\xC3");
  const std::string folder = Narrow(root.LibraryPath());
  const std::vector<std::string> expected = {folder + "clip\xE9.mov",
                                             folder + "sub\xFF\\caf\xC3\xA9\xC3"};

  ListBlock block;
  std::uint32_t size = 0;
  ASSERT_EQ(FindList("*", folder, 0, block, size), 0u);
  EXPECT_EQ(SortedNames(*block.list()), expected);
  std::vector<char*> narrow;
  ASSERT_EQ(Korrin::VUtilsFindFilesFromName(narrow, folder.c_str(), "*", nullptr), 0u);
  // The vector form looks at one level only, so the file inside the subfolder is not among its
  // results.
  EXPECT_EQ(TakeSorted(narrow), std::vector<std::string>{expected[0]});
  // The listed paths are given back to the library, which must reach the same files through them.
  for (const std::string& path : expected) EXPECT_EQ(Korrin::PathUtils::ExistsOnDisk(path), 1);
}

TEST(FileListSearch, ABlockTooSmallForTheListIsNotWritten) {
  zavo_test::TempFolder root;
  MakeFile(root.path() / "a.txt");
  const std::string folder = Narrow(root.LibraryPath());
  std::uint32_t size = 0;
  ASSERT_EQ(Korrin::VUtilsFindFilesFromName("*", folder.c_str(), nullptr, &size, 0), 0u);
  const std::uint32_t firstSize = size;

  MakeFile(root.path() / "b.txt");  // the folder grows between the two calls
  ListBlock block;
  block.bytes.assign(firstSize, 0xAB);
  // On entry size still holds the old measurement, which is the room in the block. The call
  // refuses it and stores the size needed now.
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName("*", folder.c_str(), block.list(), &size, 0),
            kErr_BadParameter);
  // The new file costs one more pointer and its full path: the folder, the 5 characters of b.txt
  // and a NUL, hence the 6.
  EXPECT_EQ(size, firstSize + sizeof(char*) + folder.size() + 6);
  // The refusal must come before the first write, so not even the count may have changed.
  EXPECT_TRUE(std::all_of(block.bytes.begin(), block.bytes.end(),
                          [](unsigned char byte) { return byte == 0xAB; }));

  // Shows how a caller recovers: allocate the size that was reported and call again.
  block.bytes.assign(size, 0xAB);
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName("*", folder.c_str(), block.list(), &size, 0), 0u);
  EXPECT_EQ(block.list()->count, 2u);

  // A null size pointer is accepted and reports success.
  EXPECT_EQ(Korrin::VUtilsFindFilesFromName("*", folder.c_str(), block.list(), nullptr, 0), 0u);
}

}  // namespace
