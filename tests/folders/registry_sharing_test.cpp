// Several processes sharing one "MasterFolderList.xml": each save merges with what the others
// saved, and a process killed in the middle of a save leaves a registry that loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ostrum/proplist.h"
#include "registrar_test_fixture.h"

namespace {

namespace fs = std::filesystem;
using zavo_test::AnswersTo;
using zavo_test::ChildAnswer;
using zavo_test::ChildRun;
using zavo_test::FolderRegistrarTest;
using zavo_test::SavedCacheFile;

using RegistrySharingTest = FolderRegistrarTest;

// Makes the empty file that lets waiting children go on.
bool Open(const std::string& gate) {
  std::FILE* file = std::fopen(gate.c_str(), "w");
  return file != nullptr && std::fclose(file) == 0;
}

void WaitUntilExists(const std::string& path) {
  while (!fs::exists(path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Each "series" answer (folder, code, cache file) must be in the saved registry as given.
void ExpectSeriesSaved(const ChildRun& run, ostrum::proplist::PropList& saved,
                       std::size_t expected) {
  std::size_t seen = 0;
  for (const ChildAnswer& fields : run.answers) {
    if (fields.empty() || fields[0] != "series") continue;
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[2], "0") << fields[1];
    EXPECT_EQ(SavedCacheFile(saved, fields[1]), fields[3]) << fields[1] << " was lost";
    ++seen;
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(RegistrySharingTest, TwoProcessesRegisteringAtOnceBothKeepAllTheirRegistrations) {
  constexpr int kEach = 100;
  const std::string go = (temp.path() / "go").string();
  // exit-now skips the save at unload: only the saves of the registrations themselves count.
  auto commands = [&](const std::string& prefix) {
    return std::vector<std::string>{
        "wait-for", go,         "series", prefix,    std::to_string(kEach),
        "register", "M:\\Both", "",       "exit-now"};
  };
  zavo_test::StartedChild first = Start(commands("M:\\First"));
  zavo_test::StartedChild second = Start(commands("M:\\Second"));
  fs::create_directories(CachePath());
  ASSERT_TRUE(Open(go));
  const ChildRun firstRun = zavo_test::FinishRegistrarChild(first);
  const ChildRun secondRun = zavo_test::FinishRegistrarChild(second);
  ASSERT_EQ(firstRun.exitStatus, 0);
  ASSERT_EQ(secondRun.exitStatus, 0);

  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  ExpectSeriesSaved(firstRun, saved, kEach);
  ExpectSeriesSaved(secondRun, saved, kEach);
  EXPECT_EQ(saved.Children().size(), 2u * kEach + 1);
  const std::vector<zavo_test::Answer> both[] = {AnswersTo(firstRun, "register"),
                                                 AnswersTo(secondRun, "register")};
  ASSERT_EQ(both[0].size(), 1u);
  ASSERT_EQ(both[1].size(), 1u);
  const std::string kept = SavedCacheFile(saved, "M:\\Both");
  EXPECT_TRUE(kept == both[0][0].file || kept == both[1][0].file) << kept;
}

std::size_t CacheFileCount(const fs::path& folder) {
  std::size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".vpc") ++count;
  }
  return count;
}

TEST_F(RegistrySharingTest, AFolderAnotherProcessSavedFirstIsAnsweredWithTheFileTheListKeeps) {
  // The later process loads the registry before the first one registers the folder, so it
  // does not know of that registration when it makes its own file.
  const std::string loaded = (temp.path() / "loaded").string();
  const std::string go = (temp.path() / "go").string();
  zavo_test::StartedChild later = Start({"find", "N:\\Other", "", "create", loaded, "wait-for", go,
                                         "register", "N:\\Same", "", "find", "N:\\Same", ""});
  WaitUntilExists(loaded);
  const std::vector<zavo_test::Answer> first =
      AnswersTo(Run({"register", "N:\\Same", ""}), "register");

  ASSERT_TRUE(Open(go));
  const ChildRun laterRun = zavo_test::FinishRegistrarChild(later);
  ASSERT_EQ(laterRun.exitStatus, 0);
  const std::vector<zavo_test::Answer> laterFile = AnswersTo(laterRun, "register");
  const std::vector<zavo_test::Answer> laterFound = AnswersTo(laterRun, "find");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(laterFile.size(), 1u);
  ASSERT_EQ(laterFound.size(), 2u);
  EXPECT_EQ(laterFile[0].code, 0u);
  EXPECT_EQ(laterFile[0].file, first[0].file);
  EXPECT_EQ(laterFound[1].file, first[0].file);
  EXPECT_EQ(CacheFileCount(CachePath()), 1u) << "the later process's own file was left";

  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  EXPECT_EQ(SavedCacheFile(saved, "N:\\Same"), first[0].file);
}

TEST_F(RegistrySharingTest, ProcessesRegisteringTheSameNewFoldersAtOnceAllAnswerTheKeptFiles) {
  constexpr int kProcesses = 6;
  constexpr int kFolders = 30;
  const std::string go = (temp.path() / "go").string();
  std::vector<zavo_test::StartedChild> children;
  children.reserve(static_cast<std::size_t>(kProcesses));
  for (int process = 0; process < kProcesses; ++process) {
    children.push_back(
        Start({"wait-for", go, "series", "K:\\Same", std::to_string(kFolders), "exit-now"}));
  }
  fs::create_directories(CachePath());
  ASSERT_TRUE(Open(go));
  std::vector<ChildRun> runs;
  runs.reserve(children.size());
  for (zavo_test::StartedChild& child : children) {
    runs.push_back(zavo_test::FinishRegistrarChild(child));
  }

  ostrum::proplist::PropList saved;
  LoadSavedRegistry(saved);
  for (const ChildRun& run : runs) {
    EXPECT_EQ(run.exitStatus, 0);
    ExpectSeriesSaved(run, saved, kFolders);
  }
  EXPECT_EQ(saved.Children().size(), static_cast<std::size_t>(kFolders));
  EXPECT_EQ(CacheFileCount(CachePath()), static_cast<std::size_t>(kFolders))
      << "cache files no registration holds were left";
}

// The saves' sibling files in the cache folder: saves under way, or cut short by a kill.
std::set<std::string> SavingFiles(const fs::path& cacheFolder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(cacheFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name.starts_with("MasterFolderList.xml.saving")) names.insert(std::move(name));
  }
  return names;
}

bool HoldsANameBeyond(const std::set<std::string>& names, const std::set<std::string>& earlier) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return !earlier.contains(name); });
}

// Waits, for a while at most, until a save that is not one of `earlier` is under way: a kill
// that follows then lands among the child's saves, however slowly the machine started it.
void WaitForASaveBeyond(const fs::path& cacheFolder, const std::set<std::string>& earlier) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!HoldsANameBeyond(SavingFiles(cacheFolder), earlier) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
}

TEST_F(RegistrySharingTest, AProcessKilledDuringASaveLeavesARegistryThatLoads) {
  ASSERT_EQ(AnswersTo(Run({"register", "P:\\Before", "", "exit-now"}), "register").size(), 1u);
  const std::string before = [&] {
    ostrum::proplist::PropList saved;
    LoadSavedRegistry(saved);
    return SavedCacheFile(saved, "P:\\Before");
  }();
  ASSERT_FALSE(before.empty());

  // Kill a child that does nothing but register (and so save) after delays that vary, until
  // a few kills have cut a save short; the registry must load after every kill.
  // Each load of the registry removes what earlier kills left, so the cut saves are counted
  // after each kill.
  constexpr int kMostAttempts = 30;
  constexpr int kEnoughCutSaves = 3;
  int attempt = 0;
  int cutSaves = 0;
  for (; attempt < kMostAttempts && cutSaves < kEnoughCutSaves; ++attempt) {
    const std::string ready = (temp.path() / ("ready" + std::to_string(attempt))).string();
    const std::set<std::string> left = SavingFiles(CachePath());
    zavo_test::StartedChild child =
        Start({"create", ready, "series", "P:\\Killed" + std::to_string(attempt), "1000000"});
    WaitUntilExists(ready);
    // Once the child's saves are under way, the kill comes at a moment that varies.
    WaitForASaveBeyond(CachePath(), left);
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 7 % 12));
    const ChildRun killed = zavo_test::KillRegistrarChild(child);
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    ASSERT_EQ(killed.exitStatus, -1) << "the child was killed, not ended";

    ostrum::proplist::PropList saved;
    ASSERT_NO_THROW(LoadSavedRegistry(saved));
    EXPECT_EQ(SavedCacheFile(saved, "P:\\Before"), before);
    // Every registration the child answered had been saved before it answered.
    ExpectSeriesSaved(killed, saved, AnswersTo(killed, "series").size());
    if (HoldsANameBeyond(SavingFiles(CachePath()), left)) ++cutSaves;
  }
  EXPECT_GE(cutSaves, 1) << "no kill in " << attempt
                         << " attempts landed while a save was being written";
  // The killed processes are gone: the next process to load the registry removes their files.
  Run({"find", "P:\\Before", ""});
  EXPECT_EQ(SavingFiles(CachePath()).size(), 0u);
}

}  // namespace
