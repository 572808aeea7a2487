// The folder registrar, seen from components: each scenario starts a fresh child process (the
// registry is made once per process), with its own cache folder below a temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ostrum/proplist.h"
#include "registrar_test_fixture.h"
#include "test_platform.h"
#include "zavo/frame/result_codes.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::Answer;
using zavo_test::AnswersTo;
using zavo_test::ChildRun;
using zavo_test::FolderRegistrarTest;
using zavo_test::kUnchanged;
using zavo_test::LibraryFolder;
using zavo_test::SavedCacheFile;

// Answers name files with backslashes, which POSIX takes as ordinary characters of a file name, so
// the separators are turned before std::filesystem is asked: "\tmp\Cache\a.vpc" becomes
// "/tmp/Cache/a.vpc". The parameter is a copy, so the caller's answer keeps its form.
fs::path OnDisk(std::string libraryPath) {
  std::replace(libraryPath.begin(), libraryPath.end(), '\\', '/');
  return libraryPath;
}

// Looks at the folder's direct entries and not below them. The iterator throws when the folder
// does not exist, so a test calls this once a child has made it. The order of the entries is
// unspecified; callers use the count or emptiness.
std::vector<fs::path> CacheFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".vpc") files.push_back(entry.path());
  }
  return files;
}

// The shared whole-file helpers, under the names these tests use.
constexpr auto& ReadFile = zavo_test::ReadWholeFile;
constexpr auto& WriteFile = zavo_test::WriteWholeFile;

// The code of a look-up that fails; the constant below is the code of a registration that fails.
constexpr ResultCode kNotRegistered = kErr_FolderNotRegistered;
constexpr ResultCode kNotCreated = kErr_FolderNotCreated;

// Three registrations must come to two files: the two spellings of C:\Media share one, and the
// 720p qualifier gets the other.
TEST_F(FolderRegistrarTest, OneEmptyCacheFilePerFolderAndQualifier) {
  const ChildRun run =
      Run({"pid", "register", "C:\\Media", "", "register", "C:\\Media\\", "", "register",
           "C:\\Media", "720p", "find", "C:\\Media\\", "", "find", "C:\\Media", "720p"});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  const std::vector<Answer> found = AnswersTo(run, "find");
  // The answers are indexed below, so a wrong count has to end the test here instead of reading
  // past the vector.
  ASSERT_EQ(registered.size(), 3u);
  ASSERT_EQ(found.size(), 2u);
  for (const Answer& answer : registered) EXPECT_EQ(answer.code, 0u);
  for (const Answer& answer : found) EXPECT_EQ(answer.code, 0u);

  EXPECT_EQ(registered[1].file, registered[0].file) << "one trailing backslash makes no difference";
  EXPECT_NE(registered[2].file, registered[0].file) << "a qualifier makes another registration";
  EXPECT_EQ(found[0].file, registered[0].file);
  EXPECT_EQ(found[1].file, registered[2].file);

  // cacheFolder\ZavoCache<process>_<thread>_<tick>.vpc, made empty. A name already taken (two
  // registrations within one clock tick) makes the next try append another group of the three
  // numbers, so the name holds one group or more.
  ASSERT_EQ(run.answers.front().size(), 2u);
  // pid is the first command, so its answer is at the front, with the process number as the second
  // field. Putting that number into the pattern refuses a name made with another process's number.
  const std::string& process = run.answers.front()[1];
  const std::string group = process + R"(_\d+_\d+)";
  // The folder's own backslashes and dots are escaped so that they match literally: "\a.b\"
  // becomes "\\a\.b\\". For process 41 the pattern takes ZavoCache41_7_100.vpc and also
  // ZavoCache41_7_10041_7_100.vpc. The folder text must end with its separator, because ZavoCache
  // follows it directly.
  const std::regex name(std::regex_replace(LibraryFolder(CachePath()),
                                           std::regex(R"([\\.^$|()\[\]{}*+?])"), R"(\$&)") +
                        "ZavoCache" + group + "(" + group + R"()*\.vpc)");
  for (const Answer& answer : registered) {
    EXPECT_TRUE(std::regex_match(answer.file, name)) << answer.file;
    EXPECT_TRUE(fs::is_regular_file(OnDisk(answer.file))) << answer.file;
    EXPECT_EQ(fs::file_size(OnDisk(answer.file)), 0u);
  }
  // Counting on disk also catches a file that was made but named in no answer, such as one for the
  // second spelling.
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 2u);
}

// Four spellings that Windows could take for one folder must stay four registrations, and the
// saved keys must show why.
TEST_F(FolderRegistrarTest, SavedKeysAreTheFolderHashAndQualifierWithoutFoldingCase) {
  const ChildRun run = Run({"register", "C:\\Media\\", "720p", "register", "c:\\media", "",
                            "register", "C:\\Media", "", "register", R"(\\?\C:\Media)", ""});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(registered.size(), 4u);
  std::set<std::string> distinct;
  for (const Answer& answer : registered) distinct.insert(answer.file);
  EXPECT_EQ(distinct.size(), 4u) << "case and the long-path prefix are kept in the key";

  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  // With four children in all, the four look-ups below leave no room for an extra key under
  // another spelling.
  EXPECT_EQ(saved.Children().size(), 4u);
  EXPECT_EQ(SavedCacheFile(saved, "C:\\Media#720p"), registered[0].file);
  EXPECT_EQ(SavedCacheFile(saved, "c:\\media"), registered[1].file);
  EXPECT_EQ(SavedCacheFile(saved, "C:\\Media"), registered[2].file);
  EXPECT_EQ(SavedCacheFile(saved, "\\\\?\\C:\\Media"), registered[3].file);
}

// Kept on purpose: saved registries hold keys made by this rule.
TEST_F(FolderRegistrarTest, AFolderNamedWithAHashMeetsTheSameFolderWithAQualifier) {
  const std::vector<Answer> registered = AnswersTo(
      Run({"register", "C:\\Shoot#proxy", "", "register", "C:\\Shoot", "proxy"}), "register");
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_EQ(registered[0].code, 0u);
  // Both calls come to the key C:\Shoot#proxy, so the second is given the first one's file and no
  // second file is made.
  EXPECT_EQ(registered[1].file, registered[0].file);
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 1u);
}

TEST_F(FolderRegistrarTest, FindMakesNothingAndUnRegisterRemovesNothing) {
  const ChildRun run =
      Run({"find", "D:\\Never", "", "register", "D:\\Clips", "", "find", "D:\\Clips", "other",
           "unregister", "D:\\Clips", "", "find", "D:\\Clips", ""});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 3u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  // kUnchanged in place of a file shows that the failed look-up handed out no name.
  EXPECT_EQ(found[0].file, kUnchanged);
  EXPECT_EQ(found[1].code, kNotRegistered) << "the qualifier is part of the registration";
  EXPECT_EQ(found[1].file, kUnchanged);
  // This look-up comes after the unregister command and still succeeds, so the registration has
  // outlived it.
  EXPECT_EQ(found[2].code, 0u);
  EXPECT_EQ(found[2].file, registered[0].file);
  // Answers stand in the order of the commands: find, register, find, unregister, find. Index 3 is
  // therefore the unregister answer, whose second field is the returned value.
  ASSERT_EQ(run.answers[3].size(), 2u);
  EXPECT_EQ(run.answers[3][1], "0") << "UnRegisterFolder returns 0";
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 1u);
}

// Two children use the same cache folder one after the other, so what the second knows has come
// from the disk.
TEST_F(FolderRegistrarTest, TheNextProcessFindsTheSameCacheFiles) {
  const std::vector<Answer> first =
      AnswersTo(Run({"register", "E:\\Shoot", "", "register", "E:\\Shoot", "proxy"}), "register");
  ASSERT_EQ(first.size(), 2u);

  // The trailing backslash is used in the look-up alone, so the key must be made the same way when
  // it is compared with a saved one.
  const ChildRun next =
      Run({"find", "E:\\Shoot\\", "", "find", "E:\\Shoot", "proxy", "register", "E:\\Shoot", ""});
  const std::vector<Answer> found = AnswersTo(next, "find");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].code, 0u);
  EXPECT_EQ(found[0].file, first[0].file);
  EXPECT_EQ(found[1].code, 0u);
  EXPECT_EQ(found[1].file, first[1].file);
  const std::vector<Answer> again = AnswersTo(next, "register");
  ASSERT_EQ(again.size(), 1u);
  // Registering again in a later process must reuse the saved file. A newly made one would raise
  // the count below to three.
  EXPECT_EQ(again[0].file, first[0].file);
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 2u);
}

TEST_F(FolderRegistrarTest, EachNewRegistrationIsSavedAtOnce) {
  // exit-now ends the child without the save at unload: only the save made by RegisterFolder
  // can have kept the registration.
  const std::vector<Answer> first =
      AnswersTo(Run({"register", "F:\\Quick", "", "exit-now"}), "register");
  ASSERT_EQ(first.size(), 1u);
  // The second child starts with an empty memory and has just the saved registry to answer from.
  const std::vector<Answer> found = AnswersTo(Run({"find", "F:\\Quick", ""}), "find");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].code, 0u);
  EXPECT_EQ(found[0].file, first[0].file);
}

TEST_F(FolderRegistrarTest, TheRegistryIsSavedAgainAtUnload) {
  // The saved registry is removed after RegisterFolder has written it and while the child still
  // runs, so a file found afterwards was written at unload.
  const std::vector<Answer> first =
      AnswersTo(Run({"register", "G:\\Late", "", "remove", MasterListPath().string()}), "register");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(fs::exists(MasterListPath())) << "the unload wrote the removed file again";
  // Existence alone could mean an empty registry; this look-up shows that the rewritten file still
  // holds the registration.
  const std::vector<Answer> found = AnswersTo(Run({"find", "G:\\Late", ""}), "find");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, first[0].file);
}

// A registry file as an earlier run could have left it: valid, cut short, or not a registry.
class DamagedMasterListTest : public FolderRegistrarTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedMasterListTest, IsIgnoredAndKeptAsideWhenTheNextSaveReplacesIt) {
  // No child has run yet, so the cache folder must be made before the registry is written straight
  // into it.
  fs::create_directories(CachePath());
  {
    ostrum::proplist::PropList earlier;
    // The entry has the form the registrar saves: a child named by the key, with the file under
    // CacheFile. Without the damage H:\Old could be found, so the failed look-up below means
    // something.
    earlier.AddChild(u8"H:\\Old")->SetValue(u8"CacheFile", u"\\somewhere\\ZavoCache1_1_1.vpc");
    ostrum::proplist::utils::SavePropList(zavo_test::ToLibraryPath(MasterListPath()), earlier);
  }
  const std::string damage = GetParam();
  const std::string valid = ReadFile(MasterListPath());
  // Cutting at half the length loses the end of the document: of 400 bytes the first 200 stay. The
  // damaged bytes are kept in a variable to be compared with the file put aside.
  const std::string damaged = damage == "truncated" ? valid.substr(0, valid.size() / 2)
                              : damage == "empty"   ? std::string()
                                                    : std::string("\x01\xff garbage <plist");
  WriteFile(MasterListPath(), damaged);
  // Bait for the removal of .tmp files, which depends on whether a registry file exists and not on
  // whether it can be read.
  WriteFile(CachePath() / "left.tmp", "");

  // The look-up goes first, to be answered before anything new is registered. exit-now leaves out
  // the save at unload, so the replacement seen below was made by RegisterFolder.
  const ChildRun run = Run({"find", "H:\\Old", "", "register", "H:\\New", "", "exit-now"});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  EXPECT_EQ(registered[0].code, 0u);

  ostrum::proplist::PropList saved;
  ASSERT_NO_THROW(LoadSavedRegistry(saved));
  // One child means that H:\Old was not carried over, not even from the half that was left of the
  // file.
  EXPECT_EQ(saved.Children().size(), 1u);
  EXPECT_EQ(SavedCacheFile(saved, "H:\\New"), registered[0].file);
  EXPECT_TRUE(fs::exists(CachePath() / "left.tmp")) << "a registry file was there: no cleaning";
  const fs::path keptAside = CachePath() / "MasterFolderList.xml.damaged";
  ASSERT_TRUE(fs::exists(keptAside)) << "the damaged file was destroyed";
  // Compared byte for byte. An empty damaged file must be put aside too, which is why its
  // existence is asserted first.
  EXPECT_EQ(ReadFile(keptAside), damaged);
}

// The test compares these words: "truncated" and "empty" pick their own damage, and any other word
// gets the garbage bytes.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedMasterListTest,
                         ::testing::Values("truncated", "empty", "garbage"));

TEST_F(FolderRegistrarTest, WithoutARegistryFileOnlyTopLevelDotTmpFilesAreRemoved) {
  fs::create_directories(CachePath() / "sub");
  // Near misses: another extension, .tmp not at the end, no dot before tmp, and a matching name
  // one folder down.
  std::vector<const char*> kept{"old.vpc", "old.tmp.bak", "oldtmp", "sub/old.tmp"};
  // Names differ in case on POSIX only: on Windows "old.TMP" is "old.tmp".
  if (!zavo_test::kOnWindows) kept.push_back("old.TMP");
  for (const char* name : kept) WriteFile(CachePath() / name, "x");
  WriteFile(CachePath() / "old.tmp", "x");
  // This one is empty and old.tmp is not, so removal must not depend on the size.
  WriteFile(CachePath() / "other.tmp", "");

  // The look-up serves as the first use of the registry, which is when the cleaning happens; its
  // answer does not matter here.
  Run({"find", "I:\\Any", ""});
  EXPECT_FALSE(fs::exists(CachePath() / "old.tmp"));
  EXPECT_FALSE(fs::exists(CachePath() / "other.tmp"));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(CachePath() / name)) << name;
}

TEST_F(FolderRegistrarTest, WithARegistryFileNoFileIsRemoved) {
  fs::create_directories(CachePath());
  // A valid registry without entries is enough to prevent the cleaning: the file's presence
  // counts, not its content.
  ostrum::proplist::utils::SavePropList(zavo_test::ToLibraryPath(MasterListPath()),
                                        ostrum::proplist::PropList());
  WriteFile(CachePath() / "old.tmp", "x");
  Run({"find", "I:\\Any", ""});
  EXPECT_TRUE(fs::exists(CachePath() / "old.tmp"));
}

TEST_F(FolderRegistrarTest, AMissingCacheFolderIsCreated) {
  // Neither a nor b exists, so the whole chain of folders has to be made, not just the last one.
  const fs::path nested = temp.path() / "a" / "b" / "Cache";
  const ChildRun run =
      zavo_test::RunRegistrarChild(LibraryFolder(nested), {"register", "J:\\Media", ""});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].code, 0u);
  EXPECT_EQ(OnDisk(registered[0].file).parent_path(), nested);
  EXPECT_TRUE(fs::exists(nested / "MasterFolderList.xml"));

  // A look-up is the first use of the registry too: it makes the folder, but no cache file.
  const fs::path lookedUp = temp.path() / "c" / "Cache";
  const ChildRun lookUp =
      zavo_test::RunRegistrarChild(LibraryFolder(lookedUp), {"find", "J:\\Media", ""});
  const std::vector<Answer> found = AnswersTo(lookUp, "find");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  ASSERT_TRUE(fs::is_directory(lookedUp));
  // The folder check above is an assertion because listing a missing folder would throw here.
  EXPECT_TRUE(CacheFilesIn(lookedUp).empty());
}

TEST_F(FolderRegistrarTest, AfterTerminateNothingIsServedUntilTheLibraryStartsAgain) {
  const fs::path other = temp.path() / "Other";
  // The empty words are qualifiers. In order, the registrations run before the stop, while
  // stopped, and in the other folder; the look-ups run while stopped, after the restart, and in
  // the other folder. The indexes below follow that order.
  const ChildRun run = Run(
      {"register", "L:\\Kept", "",         "terminate", "register",   "L:\\Late",
       "",         "find",     "L:\\Kept", "",          "initialize", LibraryFolder(CachePath()),
       "find",     "L:\\Kept", "",         "terminate", "initialize", LibraryFolder(other),
       "register", "L:\\Late", "",         "find",      "L:\\Kept",   ""});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  const std::vector<Answer> found = AnswersTo(run, "find");
  ASSERT_EQ(registered.size(), 3u);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(registered[0].code, 0u);
  EXPECT_EQ(registered[1].code, kNotCreated) << "registered while the library was stopped";
  EXPECT_EQ(registered[1].file, kUnchanged);
  EXPECT_EQ(found[0].code, kNotRegistered) << "found while the library was stopped";
  EXPECT_EQ(found[0].file, kUnchanged);
  EXPECT_EQ(found[1].code, 0u) << "started again, the registry is read again";
  EXPECT_EQ(found[1].file, registered[0].file);
  // The refused registration of L:\Late must leave no file behind, so L:\Kept's is the single one.
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 1u);

  // Started with another cache folder, the registrar works there.
  EXPECT_EQ(registered[2].code, 0u);
  EXPECT_EQ(OnDisk(registered[2].file).parent_path(), other);
  // L:\Kept belongs to the first folder's registry. Finding it here would mean that entries had
  // survived the stop in memory.
  EXPECT_EQ(found[2].code, kNotRegistered);
}

TEST_F(FolderRegistrarTest, WithoutAUsableCacheFolderNothingIsRegistered) {
  // A plain file stands where a folder would be needed, so "file/Cache" cannot be created.
  WriteFile(temp.path() / "file", "");
  const fs::path work = temp.path() / "work";
  fs::create_directory(work);
  const struct {
    const char* what;
    std::string cacheFolder;
  } cases[] = {
      {"below a file", LibraryFolder(temp.path() / "file" / "Cache")},
      {"none from the host", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The child moves to the empty work folder first: with no cache folder given, a name without a
    // folder would end up there. The repeated registration checks that the first failure leaves
    // nothing that lets the second succeed.
    const ChildRun run = zavo_test::RunRegistrarChild(
        test.cacheFolder, {"chdir", work.string(), "register", "K:\\Media", "", "register",
                           "K:\\Media", "", "find", "K:\\Media", ""});
    EXPECT_EQ(run.exitStatus, 0);
    const std::vector<Answer> registered = AnswersTo(run, "register");
    const std::vector<Answer> found = AnswersTo(run, "find");
    ASSERT_EQ(registered.size(), 2u);
    ASSERT_EQ(found.size(), 1u);
    for (const Answer& answer : registered) {
      EXPECT_EQ(answer.code, kNotCreated);
      EXPECT_EQ(answer.file, kUnchanged);
    }
    EXPECT_EQ(found[0].code, kNotRegistered);
    EXPECT_TRUE(fs::is_empty(work)) << "nothing is saved into the current folder";
  }
}

// Eight threads race for one key. The answers must agree, and the count on disk must show that no
// thread left a second file behind.
TEST_F(FolderRegistrarTest, ThreadsRegisteringOneFolderShareOneFile) {
  const std::vector<Answer> raced = AnswersTo(Run({"race-same", "8", "L:\\Shared"}), "race");
  ASSERT_EQ(raced.size(), 8u);
  for (const Answer& answer : raced) {
    EXPECT_EQ(answer.code, 0u);
    EXPECT_EQ(answer.file, raced[0].file);
  }
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), 1u);
}

TEST_F(FolderRegistrarTest, ThreadsRegisteringDifferentFoldersAllReachTheSavedFile) {
  constexpr int kThreads = 6;
  constexpr int kEach = 5;
  // With exit-now there is no last save to make up for a lost one, so the saves made during the
  // race must themselves leave all 30 registrations in the file.
  const ChildRun run =
      Run({"race-distinct", std::to_string(kThreads), std::to_string(kEach), "exit-now"});
  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);

  std::set<std::string> files;
  int registrations = 0;
  for (const zavo_test::ChildAnswer& fields : run.answers) {
    // The fields are the command's word, the folder, the result code and the file.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[2], "0") << fields[1];
    EXPECT_EQ(SavedCacheFile(saved, fields[1]), fields[3]) << fields[1];
    files.insert(fields[3]);
    ++registrations;
  }
  EXPECT_EQ(registrations, kThreads * kEach);
  // Thirty different names are needed although registrations may fall within one clock tick.
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(saved.Children().size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(FolderRegistrarTest, ManyThreadsRegisteringAndFindingAFewFoldersAgreeOnEachFile) {
  constexpr int kThreads = 12;
  constexpr int kRounds = 20;
  constexpr int kFolders = 5;
  const ChildRun run = Run(
      {"race-mixed", std::to_string(kThreads), std::to_string(kRounds), std::to_string(kFolders)});
  std::map<std::string, std::set<std::string>> filesOf;
  for (const zavo_test::ChildAnswer& fields : run.answers) {
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[2], "0") << fields[1];
    filesOf[fields[1]].insert(fields[3]);
  }
  // Each round of a thread gives two answers, so 2 * 12 * 20 = 480 are expected.
  EXPECT_EQ(run.answers.size(), static_cast<std::size_t>(2 * kThreads * kRounds));
  ASSERT_EQ(filesOf.size(), static_cast<std::size_t>(kFolders));
  // The 480 answers are grouped by folder; a set with two files would mean that two threads were
  // told different names for one folder.
  for (const auto& [folder, files] : filesOf) EXPECT_EQ(files.size(), 1u) << folder;
  EXPECT_EQ(CacheFilesIn(CachePath()).size(), static_cast<std::size_t>(kFolders));
}

}  // namespace
