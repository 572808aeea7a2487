// The folder registry under faults that real machines have: a full volume, a registry file the
// process may not read or has no memory or descriptor to read, a lock file it may not write, a
// FIFO in the file's place. A registration answered with success must be in the saved file,
// and a file that could not be read is never replaced.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ostrum/proplist.h"
#include "ostrum/threads.h"
#include "registrar_faults.h"
#include "registrar_test_fixture.h"
#include "sanitized_build.h"
#include "test_platform.h"
#include "zavo/frame/result_codes.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::Answer;
using zavo_test::AnswersTo;
using zavo_test::ChildAnswer;
using zavo_test::ChildRun;
using zavo_test::kUnchanged;
using zavo_test::kUnprivilegedUser;
using zavo_test::LibraryFolder;
using zavo_test::SavedCacheFile;

// The two refusals the tests expect: the first answers a find, the second a register that could
// not be kept.
constexpr ResultCode kNotRegistered = kErr_FolderNotRegistered;
constexpr ResultCode kNotCreated = kErr_FolderNotCreated;

// Address-space limits break the sanitizers' own reservations, and their runtimes open files of
// their own (the memory map, to check a type) that a process without descriptors cannot.
using zavo_test::kSanitized;

// Looks at the folder itself, not at folders below it, and throws when the folder is missing. A
// caller that cannot be sure of the folder has to test for it first.
std::size_t CacheFileCount(const fs::path& folder) {
  std::size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".vpc") ++count;
  }
  return count;
}

class RegistryFaultTest : public zavo_test::FolderRegistrarTest {
protected:
  // A registry file holding `count` registrations "<prefix>\<n>", each with a cache file name
  // of `nameLength` units; returns the file's bytes.
  std::string SaveRegistry(const std::string& prefix, int count, std::size_t nameLength = 10) {
    // The fixture only names the cache folder; nothing has made it before a child or a helper like
    // this one does.
    fs::create_directories(CachePath());
    ostrum::proplist::PropList list;
    for (int item = 0; item < count; ++item) {
      const std::string key = prefix + "\\" + std::to_string(item);
      // No file of that name is made, so after SaveRegistry a CacheFileCount of 0 still means that
      // the child left no cache file behind.
      list.AddChild(String8(key.begin(), key.end()))
          ->SetValue(u8"CacheFile", String16(nameLength, u'c') + u".vpc");
    }
    ostrum::proplist::utils::SavePropList(zavo_test::ToLibraryPath(MasterListPath()), list);
    return zavo_test::ReadWholeFile(MasterListPath());
  }

  // Lets the unprivileged user reach the cache folder and make files in it.
  void OpenCacheFolderToAll() {
    fs::create_directories(CachePath());
    // Other users may pass through the temporary folder but not list or change it. Tests that need
    // more open it themselves.
    fs::permissions(temp.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Write permission on the folder is what lets a process rename a new file over the list,
    // whatever the list's own permissions say. Without it the checks that the list was not
    // replaced would prove nothing.
    fs::permissions(CachePath(), fs::perms::all);
  }

  // Compared as a whole: a failure does not print the files.
  [[nodiscard]] bool ListUnchanged(const std::string& before) const {
    return zavo_test::ReadWholeFile(MasterListPath()) == before;
  }

  // The path of a file by which a test and its child wait for each other. It is in the system's
  // own form, not the library's, and lies in the cache folder, where an unprivileged child can
  // make files too.
  [[nodiscard]] std::string Gate(const std::string& name) const {
    return (CachePath() / name).string();
  }
};

// Use it as a statement directly in a test body: GTEST_SKIP returns from the function it stands
// in, so inside a helper it would not end the test. The semicolon at the place of use closes the
// second statement.
#define SKIP_UNLESS_ROOT()                           \
  ZAVO_SKIP_ON_WINDOWS("needs a POSIX user switch"); \
  if (!zavo_test::RunningAsRoot()) GTEST_SKIP() << "dropping to another user needs root"

// One child registers until the 64 KiB volume is full, a second looks up what the first reported
// as saved, and after the volume has grown a refused folder is registered again and looked up by
// yet another process.
TEST_F(RegistryFaultTest, OnAFullVolumeOnlySavedRegistrationsAnswerSuccess) {
  ZAVO_SKIP_ON_WINDOWS("needs a small tmpfs");
  // A local of the test, so it is unmounted before the fixture removes the temporary folder that
  // holds the mount point.
  zavo_test::SmallVolume volume(temp.path() / "volume", 64ULL * 1024);
  if (!volume.Mounted()) GTEST_SKIP() << volume.WhyNot();
  const fs::path cache = temp.path() / "volume" / "Cache";
  const std::string cacheFolder = LibraryFolder(cache);

  constexpr int kCount = 400;
  // Started directly rather than through Run, which would use the fixture's own cache folder
  // outside the small volume.
  const ChildRun run = zavo_test::RunRegistrarChild(
      cacheFolder, {"series", "Q:\\Full", std::to_string(kCount), "exit-now"});
  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.answers.size(), static_cast<std::size_t>(kCount));
  std::vector<std::string> findSaved;
  std::vector<std::string> savedFiles;
  std::string firstRefused;
  for (const ChildAnswer& fields : run.answers) {
    ASSERT_EQ(fields.size(), 4u);
    // Each line of a series holds the command, the folder, the code and the cache file, so
    // fields[2] is the code as text.
    if (fields[2] == "0") {
      // Three arguments for each saved folder: the command, the folder and an empty qualifier. The
      // folder for found[index] is therefore findSaved[index * 3 + 1], for index 2 element 7.
      findSaved.insert(findSaved.end(), {"find", fields[1], ""});
      savedFiles.push_back(fields[3]);
      continue;
    }
    EXPECT_EQ(fields[2], std::to_string(kNotCreated)) << fields[1];
    EXPECT_EQ(fields[3], kUnchanged) << fields[1];
    if (firstRefused.empty()) firstRefused = fields[1];
  }
  // If nothing was refused the volume was too large for the series and the fault was not met. This
  // check does not stop the test, so the retry further down has its own guard.
  EXPECT_FALSE(firstRefused.empty()) << "the volume never filled up";
  ASSERT_FALSE(savedFiles.empty());
  // Both sides count successes, one by files on the volume and one by answers. A surplus file
  // belongs to a refused registration, a missing one to a registration that was reported as saved.
  EXPECT_EQ(CacheFileCount(cache), savedFiles.size()) << "a refused registration left its file";

  // The next process finds every registration that was answered with success.
  const std::vector<Answer> found =
      AnswersTo(zavo_test::RunRegistrarChild(cacheFolder, findSaved), "find");
  // Fatal, because the loop below indexes both vectors with the same index.
  ASSERT_EQ(found.size(), savedFiles.size());
  for (std::size_t index = 0; index < found.size(); ++index) {
    EXPECT_EQ(found[index].code, 0u) << findSaved[index * 3 + 1];
    EXPECT_EQ(found[index].file, savedFiles[index]);
  }

  // With room again, a refused registration goes through and is kept.
  if (firstRefused.empty()) return;
  // The remount raises the limit to 1 MiB and leaves the files in place, so the retry works on the
  // list the full volume left behind.
  ASSERT_TRUE(volume.Resize(1024ULL * 1024));
  const std::vector<Answer> retried = AnswersTo(
      zavo_test::RunRegistrarChild(cacheFolder, {"register", firstRefused, "", "exit-now"}),
      "register");
  ASSERT_EQ(retried.size(), 1u);
  EXPECT_EQ(retried[0].code, 0u);
  // Asked of a new process, which can know the registration only from the disk.
  const std::vector<Answer> foundAgain =
      AnswersTo(zavo_test::RunRegistrarChild(cacheFolder, {"find", firstRefused, ""}), "find");
  ASSERT_EQ(foundAgain.size(), 1u);
  EXPECT_EQ(foundAgain[0].code, 0u);
  EXPECT_EQ(foundAgain[0].file, retried[0].file);
}

// The list belongs to root with mode 0600 while the child runs as another user in a folder it may
// write to. It cannot read the list but could rename a new one over it, which is the mistake the
// test looks for.
TEST_F(RegistryFaultTest, AListTheProcessMayNotReadIsNeitherTakenForEmptyNorReplaced) {
  SKIP_UNLESS_ROOT();
  const std::string before = SaveRegistry("R:\\Old", 3);
  OpenCacheFolderToAll();
  fs::permissions(MasterListPath(), fs::perms::owner_read | fs::perms::owner_write);

  // The process ends normally: its save at unload must not replace the file either.
  const ChildRun run = Run({"as-user", kUnprivilegedUser, "find", "R:\\Old\\1", "", "register",
                            "R:\\New", "", "find", "R:\\New", ""});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(registered.size(), 1u);
  // This folder is in the list, yet the answer is "not registered" because the list could not be
  // read. The refused register below is what tells this apart from an empty list, where a
  // registration would go through.
  EXPECT_EQ(found[0].code, kNotRegistered);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(registered[0].file, kUnchanged);
  // The refused registration must not live on in the process's memory either, or this find would
  // answer a folder that no other process can see.
  EXPECT_EQ(found[1].code, kNotRegistered);
  EXPECT_TRUE(ListUnchanged(before)) << "the registry file was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// The first find makes the child load the list while it is still readable; only then does the test
// take the permission away. The save that follows has to read the list again, and must refuse
// rather than write out what it has in memory.
TEST_F(RegistryFaultTest, AListThatTurnsUnreadableAfterTheLoadIsNotReplacedBySaving) {
  SKIP_UNLESS_ROOT();
  const std::string before = SaveRegistry("R:\\Old", 3);
  OpenCacheFolderToAll();
  const std::string loaded = Gate("loaded");
  const std::string go = Gate("go");
  zavo_test::StartedChild child =
      Start({"as-user", kUnprivilegedUser, "find", "R:\\Old\\1", "", "create", loaded, "wait-for",
             go, "register", "R:\\New", ""});
  while (!fs::exists(loaded)) std::this_thread::yield();
  // Between the two gates: "loaded" shows that the load is over, and "go" is written only after
  // the change. Made earlier, the change would repeat the previous test; made later, it could miss
  // the save.
  fs::permissions(MasterListPath(), fs::perms::owner_read | fs::perms::owner_write);
  zavo_test::WriteWholeFile(go, "");
  const ChildRun run = zavo_test::FinishRegistrarChild(child);
  // The child was started by Start and finished by hand, so the check of the exit status that Run
  // makes is repeated here.
  ASSERT_EQ(run.exitStatus, 0);

  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, 0u) << "the list was readable when the registry was made";
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(registered[0].file, kUnchanged);
  EXPECT_TRUE(ListUnchanged(before)) << "the registry file was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

TEST_F(RegistryFaultTest, AListThatCannotBeLoadedForWantOfMemoryIsRetriedAndNotReplaced) {
  ZAVO_SKIP_ON_WINDOWS("needs RLIMIT_AS");
  if (kSanitized) GTEST_SKIP() << "the sanitizers cannot run under an address-space limit";
  if (const std::string why = zavo_test::WhyAddressSpaceCannotBeLimited(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  // About 24 MB of list, loaded with 8 MB to spare.
  constexpr int kCount = 1200;
  // 1200 names of 20000 units are 24 million units, or 48 MB as 16-bit strings in memory. That is
  // well above the margin of 8 MB, so the load fails by a wide gap rather than by chance.
  const std::string before = SaveRegistry("S:\\Big", kCount, 20000);
  const std::string limit = "+8000000";

  // The first child stays short of memory to its end, so the refusals and any later save of its
  // own all happen without the list having been loaded.
  const ChildRun refused = Run({"limit-memory", limit, "find", "S:\\Big\\7", "", "register",
                                "S:\\New", "", "find", "S:\\New", ""});
  const std::vector<Answer> found = AnswersTo(refused, "find");
  const std::vector<Answer> registered = AnswersTo(refused, "register");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(found[1].code, kNotRegistered);
  EXPECT_TRUE(ListUnchanged(before)) << "the registry file was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);

  // Memory back: the same process loads the list at its next call.
  const ChildRun retried =
      Run({"limit-memory", limit, "find", "S:\\Big\\7", "", "limit-memory", "max", "find",
           "S:\\Big\\7", "", "register", "S:\\New", "", "exit-now"});
  const std::vector<Answer> foundLater = AnswersTo(retried, "find");
  const std::vector<Answer> registeredLater = AnswersTo(retried, "register");
  ASSERT_EQ(foundLater.size(), 2u);
  ASSERT_EQ(registeredLater.size(), 1u);
  // The same folder is asked for twice in one process, before and after the limit is lifted. The
  // pair shows that a failed load is not remembered as the final state.
  EXPECT_EQ(foundLater[0].code, kNotRegistered);
  EXPECT_EQ(foundLater[1].code, 0u);
  EXPECT_EQ(registeredLater[0].code, 0u);
  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  // The 1200 old registrations and the new one make 1201. A smaller number would mean that the
  // save wrote a list that had not been fully loaded.
  EXPECT_EQ(saved.Children().size(), static_cast<std::size_t>(kCount + 1));
  EXPECT_EQ(SavedCacheFile(saved, "S:\\New"), registeredLater[0].file);
}

TEST_F(RegistryFaultTest, ARegistryNotLoadedForWantOfDescriptorsIsLoadedAtTheNextCall) {
  ZAVO_SKIP_ON_WINDOWS("needs RLIMIT_NOFILE");
  if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
  // An earlier process makes the registration, so the list and its cache file are real and the
  // later answers can be compared with them.
  const std::vector<Answer> first =
      AnswersTo(Run({"register", "T:\\Saved", "", "exit-now"}), "register");
  ASSERT_EQ(first.size(), 1u);
  const std::string before = zavo_test::ReadWholeFile(MasterListPath());

  // With the limit at 0 the process can open no further file, so neither the list nor a new cache
  // file can be opened until "max" lifts it.
  const ChildRun run =
      Run({"limit-files", "0", "find", "T:\\Saved", "", "register", "T:\\Other", "", "limit-files",
           "max", "find", "T:\\Saved", "", "register", "T:\\Saved", "", "exit-now"});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(registered.size(), 2u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(found[1].code, 0u) << "the load is tried again once descriptors are free";
  EXPECT_EQ(found[1].file, first[0].file);
  EXPECT_EQ(registered[1].code, 0u);
  // Registering a folder that is already saved gives back its first file. Had the failed load been
  // taken for an empty list, a second cache file would have been made here.
  EXPECT_EQ(registered[1].file, first[0].file) << "no second cache file for a saved folder";
  // The refused T:\Other must not slip into the list with a later save, and registering T:\Saved
  // again adds nothing, so the bytes stay those of the first process.
  EXPECT_TRUE(ListUnchanged(before)) << "the registry file was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 1u);
}

// Opening a FIFO for reading normally waits until someone opens it for writing, and here nobody
// does. The child therefore runs under a time limit: after 10 seconds it is killed and `ended`
// stays false, so the test fails instead of hanging.
TEST_F(RegistryFaultTest, AFifoInPlaceOfTheListIsNotReadAndDoesNotHang) {
  ZAVO_SKIP_ON_WINDOWS("needs mkfifo");
  fs::create_directories(CachePath());
  ASSERT_TRUE(zavo_test::MakeFifo(MasterListPath()));
  bool ended = false;
  const ChildRun run = zavo_test::FinishRegistrarChildWithin(
      Start({"find", "U:\\Any", "", "register", "U:\\Any", ""}), 10, ended);
  ASSERT_TRUE(ended) << "the registrar hung on the FIFO";
  EXPECT_EQ(run.exitStatus, 0);
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, kNotRegistered);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_TRUE(fs::is_fifo(MasterListPath())) << "the FIFO was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// Eight processes save to one list at the same time. If the read-only lock file did not keep them
// apart, one would write back a list it had read before another's save, and registrations answered
// with success would be missing.
TEST_F(RegistryFaultTest, ProcessesThatMayOnlyReadTheLockFileStillSaveUnderTheLock) {
  SKIP_UNLESS_ROOT();
  OpenCacheFolderToAll();
  zavo_test::WriteWholeFile(CachePath() / "MasterFolderList.xml.lock", "");
  // Mode 0644 and owned by root: the children can open the lock file for reading but not for
  // writing.
  fs::permissions(CachePath() / "MasterFolderList.xml.lock",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);
  constexpr int kProcesses = 8;
  constexpr int kEach = 25;
  const std::string go = Gate("go");
  std::vector<zavo_test::StartedChild> children;
  children.reserve(static_cast<std::size_t>(kProcesses));
  for (int process = 0; process < kProcesses; ++process) {
    // Each process has a prefix of its own, V:\0 to V:\7, so no two register the same folder and
    // each answer has one key to look up. The shared gate holds them back until all have been
    // started.
    children.push_back(
        Start({"as-user", kUnprivilegedUser, "wait-for", go, "series",
               "V:\\" + std::to_string(process), std::to_string(kEach), "exit-now"}));
  }
  zavo_test::WriteWholeFile(go, "");
  std::vector<ChildRun> runs;
  runs.reserve(children.size());
  for (zavo_test::StartedChild& child : children) {
    runs.push_back(zavo_test::FinishRegistrarChild(child));
  }

  // Loaded after the last child has been waited for, so no save can still be under way.
  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  std::size_t answered = 0;
  for (const ChildRun& run : runs) {
    EXPECT_EQ(run.exitStatus, 0);
    for (const ChildAnswer& fields : run.answers) {
      ASSERT_EQ(fields.size(), 4u);
      EXPECT_EQ(fields[2], "0") << fields[1];
      // The folder from the answer serves as the key, and the file has to match as well: an entry
      // that points to another cache file counts as lost.
      EXPECT_EQ(SavedCacheFile(saved, fields[1]), fields[3]) << fields[1] << " was lost";
      ++answered;
    }
  }
  // 8 times 25 gives 200. Without this count, children that printed nothing would pass the loops
  // above unchecked.
  EXPECT_EQ(answered, static_cast<std::size_t>(kProcesses * kEach));
}

// Here the lock file cannot even be opened for reading, unlike in the test before. The list itself
// stays readable, so finding an old folder still works and only saving is refused.
TEST_F(RegistryFaultTest, WithoutAnyLockNothingIsSaved) {
  SKIP_UNLESS_ROOT();
  const std::string before = SaveRegistry("W:\\Old", 2);
  OpenCacheFolderToAll();
  zavo_test::WriteWholeFile(CachePath() / "MasterFolderList.xml.lock", "");
  fs::permissions(CachePath() / "MasterFolderList.xml.lock", fs::perms::none);

  const ChildRun run = Run({"as-user", kUnprivilegedUser, "find", "W:\\Old\\0", "", "register",
                            "W:\\New", "", "find", "W:\\New", ""});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, 0u);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(registered[0].file, kUnchanged);
  EXPECT_EQ(found[1].code, kNotRegistered) << "the registration was taken back";
  EXPECT_TRUE(ListUnchanged(before)) << "the registry file was replaced";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// A malformed list is moved aside before a save replaces it. When that move fails (here a
// folder holding a file has the name it moves to), the list must stay as it is and the
// registration that would have replaced it is refused, at the save of unload too.
TEST_F(RegistryFaultTest, ADamagedListThatCannotBeMovedAsideIsKeptAndNothingIsSaved) {
  const fs::path aside = CachePath() / "MasterFolderList.xml.damaged";
  fs::create_directories(aside);
  // The file inside matters: a folder with something in it cannot be replaced by a rename, and its
  // content shows afterwards that nothing was cleared away to make room.
  zavo_test::WriteWholeFile(aside / "earlier", "kept");
  const std::string damaged = "\x01\xff garbage <plist";
  zavo_test::WriteWholeFile(MasterListPath(), damaged);

  const ChildRun run = Run({"register", "Y:\\New", "", "find", "Y:\\New", ""});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  const std::vector<Answer> found = AnswersTo(run, "find");
  ASSERT_EQ(registered.size(), 1u);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(registered[0].file, kUnchanged);
  EXPECT_EQ(found[0].code, kNotRegistered) << "the registration was taken back";
  EXPECT_TRUE(ListUnchanged(damaged)) << "the damaged list was replaced";
  EXPECT_EQ(zavo_test::ReadWholeFile(aside / "earlier"), "kept");
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// A registration that a power cut could take back is a failed one: the flushes of the folder
// that make its save durable must succeed before it is answered with success.
TEST_F(RegistryFaultTest, ARegistrationWhoseSaveCannotBeMadeDurableIsRefused) {
  ZAVO_SKIP_ON_WINDOWS("a Windows folder has no flush to fail");
  SaveRegistry("Y:\\Old", 1);
  // The find comes first so that the list is loaded before flushes begin to fail; what fails
  // afterwards belongs to the save. The failing folder is the cache folder, which holds the list.
  const ChildRun run = Run({"find", "Y:\\Old\\0", "", "fail-folder-flush", CachePath().string(),
                            "register", "Y:\\New", "", "find", "Y:\\New", "", "exit-now"});
  const std::vector<Answer> found = AnswersTo(run, "find");
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(found[0].code, 0u);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(registered[0].file, kUnchanged);
  EXPECT_EQ(found[1].code, kNotRegistered) << "the registration was taken back";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// A new folder is an entry in its parent, so it survives a power cut only once the parent has been
// flushed. The flush that fails is therefore that of the temporary folder, and the cache folder is
// deliberately not made beforehand.
TEST_F(RegistryFaultTest, ACacheFolderTheRegistryMakesIsDurableBeforeAnythingIsSavedInIt) {
  ZAVO_SKIP_ON_WINDOWS("a Windows folder has no flush to fail");
  const ChildRun refused = Run({"fail-folder-flush", temp.path().string(), "register", "Y:\\New",
                                "", "register", "Y:\\New", "", "exit-now"});
  const std::vector<Answer> refusals = AnswersTo(refused, "register");
  // Two attempts, because the second may find the folder already there. That it exists does not
  // show that it is durable, so the second must be refused like the first.
  ASSERT_EQ(refusals.size(), 2u);
  for (const Answer& answer : refusals) {
    EXPECT_EQ(answer.code, kNotCreated);
    EXPECT_EQ(answer.file, kUnchanged);
  }
  EXPECT_FALSE(fs::exists(MasterListPath()));
  // The test accepts either outcome for the folder itself, kept or taken away again. The check for
  // it is needed because CacheFileCount throws on a missing folder.
  if (fs::exists(CachePath())) {
    EXPECT_EQ(CacheFileCount(CachePath()), 0u);
  }

  // A new process without the failing flush succeeds, so the refusals leave nothing behind that
  // blocks the folder for good.
  const std::vector<Answer> later = AnswersTo(Run({"register", "Y:\\New", ""}), "register");
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].code, 0u);
}

// The move aside works here, but the flush that would make it durable fails. The save has to stop
// between the two renames: the damaged bytes are under the new name and no list is in place.
TEST_F(RegistryFaultTest, ADamagedListIsDurablyAsideBeforeTheListThatReplacesItIsRenamedIn) {
  ZAVO_SKIP_ON_WINDOWS("a Windows folder has no flush to fail");
  fs::create_directories(CachePath());
  // Cut off in the middle of an attribute, so it cannot be parsed as XML.
  const std::string damaged = "<plist><list name=";
  zavo_test::WriteWholeFile(MasterListPath(), damaged);
  const ChildRun run =
      Run({"fail-folder-flush", CachePath().string(), "register", "Y:\\New", "", "exit-now"});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(zavo_test::ReadWholeFile(CachePath() / "MasterFolderList.xml.damaged"), damaged);
  EXPECT_FALSE(fs::exists(MasterListPath()))
      << "the new list was renamed in before the damaged one was durably aside";
  EXPECT_EQ(CacheFileCount(CachePath()), 0u);
}

// The status read fails for names with ".vpc", at a point where the cache file already exists on
// disk. The refusal alone is not enough, so the file count is checked too.
TEST_F(RegistryFaultTest, ACacheFileWhoseCreationFailsAfterTheFileIsMadeIsRemoved) {
  ZAVO_SKIP_ON_WINDOWS("needs a failing status read");
  const ChildRun run = Run({"fail-stat-of", ".vpc", "register", "Y:\\New", "", "exit-now"});
  const std::vector<Answer> registered = AnswersTo(run, "register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].code, kNotCreated);
  EXPECT_EQ(CacheFileCount(CachePath()), 0u) << "the half-made cache file was left";
}

// A save's sibling as the library names it: the list's name, ".saving_", the maker's process
// identifier, its namespace tag and 16 random hexadecimal digits.
std::string SiblingName(const std::string& process, const std::string& tag,
                        const std::string& random = "0123456789abcdef") {
  return "MasterFolderList.xml.saving_" + process + "_" + tag + "_" + random;
}

// A dead process's identifier: a child that has ended.
std::string EndedProcess() {
  const ChildRun ended = zavo_test::RunRegistrarChild("", {"pid"});
  // The answer to "pid" is the command and the number. Anything else gives an empty string, which
  // the caller has to check. The child has been waited for, so its number is free and the system
  // may give it out again.
  return ended.answers.size() == 1 && ended.answers[0].size() == 2 ? ended.answers[0][1] : "";
}

// A leftover may go only if its name has the exact form, its tag is this namespace's, its maker no
// longer runs and it is a regular file. Each name in `kept` and the link break one of these
// conditions.
TEST_F(RegistryFaultTest, SiblingsAreRemovedOnlyWhereThisNamespaceProvesTheirMakerEnded) {
  SKIP_UNLESS_ROOT();
  const std::string tag = zavo_test::ProcessNamespaceTag();
  if (tag.empty()) GTEST_SKIP() << "the system gives no namespace tag";
  const std::string gone = EndedProcess();
  ASSERT_FALSE(gone.empty());
  // The tests run as root and the loading child as another user: kill answers it EPERM.
  const std::string live = std::to_string(ostrum::threads::GetCurrentProcessID());
  SaveRegistry("X:\\Old", 1);
  OpenCacheFolderToAll();
  zavo_test::WriteWholeFile(temp.path() / "outside.txt", "precious");
  // The name would qualify for removal, with random digits of its own so that it does not collide
  // with the file in `removed`. Being a link, it must stay, and the file it leads to must stay
  // whole.
  fs::create_symlink(temp.path() / "outside.txt",
                     CachePath() / SiblingName(gone, tag, "fedcba9876543210"));

  const std::vector<std::string> removed{SiblingName(gone, tag)};
  const std::vector<std::string> kept{
      SiblingName(live, tag),                                       // another user's live save
      SiblingName(gone, "00000000000000000000000000000000-1"),      // another host's
      SiblingName(gone, tag, "0123456789abcdef0"),                  // not a sibling's name
      "MasterFolderList.xml.saving" + gone + "_1_2",                // an older save's: unprovable
      "Other.xml.saving_" + gone + "_" + tag + "_0123456789abcdef"  // another file's
  };
  for (const std::string& name : removed) zavo_test::WriteWholeFile(CachePath() / name, "x");
  for (const std::string& name : kept) zavo_test::WriteWholeFile(CachePath() / name, "x");

  // The find makes the child load the list, which is when leftovers are cleared. "pid" comes
  // before it, so the child's own number is in the first answer.
  const ChildRun finder = Run({"as-user", kUnprivilegedUser, "pid", "find", "X:\\Old\\0", ""});
  ASSERT_EQ(AnswersTo(finder, "find").size(), 1u);
  // If the child was given the ended process's number, the leftover seems to belong to a live
  // process and is rightly kept, so the run decides nothing.
  if (finder.answers[0][1] == gone) GTEST_SKIP() << "the ended process's number came back";
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(CachePath() / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(CachePath() / name)) << name;
  // is_symlink looks at the link itself, while exists would follow it and answer for the file
  // outside.
  EXPECT_TRUE(fs::is_symlink(CachePath() / SiblingName(gone, tag, "fedcba9876543210")));
  EXPECT_EQ(zavo_test::ReadWholeFile(temp.path() / "outside.txt"), "precious");
}

// A process number means something only inside its own pid namespace. Seen from another one, the
// number of this live test process may belong to nobody, so the loading child must not conclude
// from it that the save was abandoned.
TEST_F(RegistryFaultTest, ALoadInAnotherPidNamespaceLeavesTheSavesOfThisOne) {
  SKIP_UNLESS_ROOT();
  const std::string tag = zavo_test::ProcessNamespaceTag();
  if (tag.empty()) GTEST_SKIP() << "the system gives no namespace tag";
  const std::string live = std::to_string(ostrum::threads::GetCurrentProcessID());
  SaveRegistry("N:\\Old", 1);
  // One name carries the tag, which shows that it comes from another namespace. The other is of
  // the older form without a tag, where nothing can be proved, so both must stay.
  const std::vector<std::string> saves{SiblingName(live, tag),
                                       "MasterFolderList.xml.saving" + live + "_1_1"};
  for (const std::string& name : saves) zavo_test::WriteWholeFile(CachePath() / name, "x");

  const ChildRun run = Run({"pid-namespace", "find", "N:\\Old\\0", ""});
  if (run.exitStatus == 3) GTEST_SKIP() << "no pid namespace to be had here";
  const std::vector<Answer> found = AnswersTo(run, "find");
  ASSERT_EQ(found.size(), 1u);
  // The list was really loaded, so the files below were left alone by a load that took place.
  EXPECT_EQ(found[0].code, 0u);
  for (const std::string& name : saves) EXPECT_TRUE(fs::exists(CachePath() / name)) << name;
}

// Names that POSIX allows and that hold a '\': each is one name in the cache folder, and what
// it would name if read as a path is outside it.
TEST_F(RegistryFaultTest, TheLoadsCleanUpRemovesNothingOutsideTheCacheFolder) {
  ZAVO_SKIP_ON_WINDOWS("a Windows file name holds no '\\'");
  const std::string sibling = "MasterFolderList.xml.saving4000000_";
  struct Attack {
    const char* what;
    bool withList;
    std::string folderInCache;  // made in the cache folder; a link to "<root>/other" if named so
    bool folderIsLink;
    std::string planted;  // the file made in the cache folder
    std::string outside;  // relative to the attack's root, whose "a/Cache" is the cache folder
  };
  // Read as a path from <root>/a/Cache, the second name enters the sibling folder, climbs back to
  // Cache and then to a, and ends at a/notes.txt. The third climbs one step more, from x through
  // Cache and a to <root>/report.tmp. The first goes through the link into <root>/other.
  const std::vector<Attack> attacks{
      {"a link named as a sibling", true, sibling, true, sibling + "\\precious.txt",
       "other/precious.txt"},
      {"a climb out of a folder named as a sibling", true, sibling, false,
       sibling + R"(\..\..\notes.txt)", "a/notes.txt"},
      {"a climb out of a stale temporary name", false, "x", false, R"(x\..\..\..\report.tmp)",
       "report.tmp"},
  };
  int number = 0;
  for (const Attack& attack : attacks) {
    SCOPED_TRACE(attack.what);
    // Each case has its own numbered root, so the climbs end inside the temporary folder and no
    // case sees another's files.
    const fs::path root = temp.path() / std::to_string(++number);
    const fs::path cache = root / "a" / "Cache";
    fs::create_directories(cache);
    fs::create_directories(root / "other");
    // The first part of the planted name has to exist as a link or a folder. Otherwise the name
    // read as a path would lead nowhere, and a wrong removal would fail without being noticed.
    if (attack.folderIsLink) {
      fs::create_directory_symlink(root / "other", cache / attack.folderInCache);
    } else {
      fs::create_directory(cache / attack.folderInCache);
    }
    zavo_test::WriteWholeFile(root / attack.outside, "precious");
    // On POSIX a backslash is an ordinary character, so this makes one file directly in the cache
    // folder, whatever its name looks like.
    zavo_test::WriteWholeFile(cache / attack.planted, "bait");
    if (attack.withList) {
      ostrum::proplist::utils::SavePropList(
          zavo_test::ToLibraryPath(cache / "MasterFolderList.xml"), ostrum::proplist::PropList());
    }

    const ChildRun run = zavo_test::RunRegistrarChild(LibraryFolder(cache), {"find", "Z:\\A", ""});
    // One answer shows that the child got through its load, so the file outside has outlived the
    // clean-up and not merely a child that failed early.
    EXPECT_EQ(AnswersTo(run, "find").size(), 1u);
    EXPECT_TRUE(fs::exists(root / attack.outside)) << "the file outside was removed";
    // Without a list the stale temporary file itself must be gone. This shows that the clean-up
    // dealt with the name and removed the right file, rather than skipping names with a backslash.
    if (!attack.withList) {
      EXPECT_FALSE(fs::exists(cache / attack.planted)) << "a stale file in the folder was kept";
    }
  }
}

// Another user's FIFO or link in the lock file's place: the registration fails at once, without
// waiting on the FIFO or making a file where the link leads.
TEST_F(RegistryFaultTest, ALockFileThatIsNotARegularFileFailsTheRegistrationAtOnce) {
  SKIP_UNLESS_ROOT();
  const fs::path lock = CachePath() / "MasterFolderList.xml.lock";
  const fs::path ledTo = temp.path() / "led-to";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link");
    OpenCacheFolderToAll();
    // Removes the FIFO of the first pass before the link takes its place; on the first pass there
    // is nothing to remove, which is no error.
    fs::remove(lock);
    if (fifo) {
      ASSERT_TRUE(zavo_test::MakeFifo(lock));
      // The unprivileged user may read it only, as another user's FIFO would let it.
      fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    } else {
      // Lets the child make files in the temporary folder. If it could not, the absence of `ledTo`
      // at the end would prove nothing.
      fs::permissions(temp.path(), fs::perms::all);
      // The link leads to a file that does not exist: opening it with permission to create would
      // make that file, and this is what the last checks look for.
      fs::create_symlink(ledTo, lock);
    }
    bool ended = false;
    // Opening the FIFO could wait without end, so the child gets 10 seconds. The link case runs
    // under the same limit.
    const ChildRun run = zavo_test::FinishRegistrarChildWithin(
        Start({"as-user", kUnprivilegedUser, "register", "V:\\New", "", "find", "V:\\New", ""}), 10,
        ended);
    ASSERT_TRUE(ended) << "the registration waited on the lock file";
    const std::vector<Answer> registered = AnswersTo(run, "register");
    const std::vector<Answer> found = AnswersTo(run, "find");
    ASSERT_EQ(registered.size(), 1u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(registered[0].code, kNotCreated);
    EXPECT_EQ(found[0].code, kNotRegistered);
    // The refusal must also leave the lock's place as it was: the registrar may not swap the
    // foreign FIFO or link for a lock file of its own.
    EXPECT_TRUE(fifo ? fs::is_fifo(lock) : fs::is_symlink(lock));
    EXPECT_FALSE(fs::exists(ledTo)) << "a file was made where the link leads";
    EXPECT_EQ(CacheFileCount(CachePath()), 0u);
  }
}

}  // namespace
