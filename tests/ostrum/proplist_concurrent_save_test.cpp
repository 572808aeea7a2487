// Saves of one property-list file from several threads at once, and from a process killed in
// the middle of its saves: the file always holds one whole saved list.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "numbered_list.h"
#include "ostrum/proplist.h"
#include "ostrum/utility.h"
#include "test_platform.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using ostrum::proplist::PropList;
using ostrum::proplist::utils::LoadPropList;
using ostrum::proplist::utils::SavePropList;
using zavo_test::ListNumber;

// The first failure that several threads met, kept to explain a count.
class FirstFailure {
public:
  void Note(const std::string& what) {
    const std::lock_guard hold(lock_);
    if (what_.empty()) what_ = what;
  }
  [[nodiscard]] const std::string& what() const { return what_; }

private:
  std::mutex lock_;
  std::string what_;
};

// Names in `folder` other than those given.
std::vector<std::string> OtherNames(const fs::path& folder, const std::vector<std::string>& known) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
  }
  return names;
}

// Whether `name` is the name of a save's sibling file of `target` made by process `process`:
// the target's name, ".saving_", the process in decimal, '_', a namespace tag of lower-case
// hexadecimal digits and '-', '_', and 16 random hexadecimal digits.
bool IsSiblingOf(const std::string& name, const std::string& target, std::uint32_t process) {
  const std::string prefix = target + ".saving_" + std::to_string(process) + "_";
  if (!name.starts_with(prefix)) return false;
  const std::string rest = name.substr(prefix.size());
  const auto separator = rest.find('_');
  constexpr std::size_t kRandomDigits = 16;
  return separator != std::string::npos && separator > 0 &&
         rest.substr(0, separator).find_first_not_of("0123456789abcdef-") == std::string::npos &&
         rest.size() == separator + 1 + kRandomDigits &&
         rest.substr(separator + 1).find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(PropListConcurrentSave, ThreadsSavingOneFileLeaveOneWholeListForEveryLoad) {
  constexpr unsigned kWriters = 8;
  constexpr unsigned kRounds = 200;
  constexpr unsigned kLoaders = 2;
  zavo_test::TempFolder folder;
  const String16 target = folder.LibraryPath("MasterFolderList.xml");
  {
    PropList first;
    zavo_test::FillNumberedList(first, {kWriters, 0});
    SavePropList(target, first);
  }

  std::atomic<unsigned> failedSaves{0};
  std::atomic<unsigned> loads{0};
  std::atomic<unsigned> failedLoads{0};
  std::atomic<unsigned> strangeLoads{0};
  std::atomic<unsigned> writersLeft{kWriters};
  FirstFailure firstSaveFailure;
  FirstFailure firstLoadFailure;
  std::vector<std::thread> threads;
  for (unsigned writer = 0; writer < kWriters; ++writer) {
    threads.emplace_back([&, writer] {
      for (unsigned round = 0; round < kRounds; ++round) {
        PropList list;
        zavo_test::FillNumberedList(list, {writer, round});
        try {
          SavePropList(target, list);
        } catch (const std::exception& error) {
          ++failedSaves;
          firstSaveFailure.Note(error.what());
        }
      }
      --writersLeft;
    });
  }
  for (unsigned loader = 0; loader < kLoaders; ++loader) {
    threads.emplace_back([&] {
      // At least one load, even where the writers finish before this thread first runs.
      do {
        PropList list;
        try {
          LoadPropList(target, list, false);
          ++loads;
          if (!zavo_test::NumberOfList(list)) ++strangeLoads;
        } catch (const std::exception& error) {
          ++failedLoads;
          firstLoadFailure.Note(error.what());
        }
        // A breath between loads, as any reader takes. Without it two loaders keep the file
        // open nearly all the time, and where the system refuses to replace an open file even
        // with delete sharing (Wine does; Windows does not), a save on a starved machine can
        // wait out its two seconds of retries.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } while (writersLeft.load() > 0);
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(failedSaves.load(), 0u) << "first failure: " << firstSaveFailure.what();
  EXPECT_EQ(failedLoads.load(), 0u) << "of " << loads.load() + failedLoads.load()
                                    << " loads; first failure: " << firstLoadFailure.what();
  EXPECT_EQ(strangeLoads.load(), 0u) << "of " << loads.load() << " whole loads";
  EXPECT_GT(loads.load(), 0u);

  // The last rename wins, and each writer's last rename is of its last round.
  PropList last;
  LoadPropList(target, last, false);
  const std::optional<ListNumber> number = zavo_test::NumberOfList(last);
  ASSERT_TRUE(number.has_value());
  EXPECT_LT(number->writer, kWriters);
  EXPECT_EQ(number->round, kRounds - 1);
  EXPECT_TRUE(OtherNames(folder.path(), {"MasterFolderList.xml"}).empty());
}

// A reader that holds the file open, as another program may (the runtime library opens it
// without delete sharing). Where an open file cannot be replaced the save waits for the reader
// to let go, which it does here once the save has written its list beside the file; on POSIX
// the save replaces the file at once and the reader goes on reading the list it opened.
TEST(PropListConcurrentSave, ASaveWaitsForAReaderThatHoldsTheFile) {
  zavo_test::TempFolder folder;
  const String16 target = folder.LibraryPath("list.xml");
  PropList list;
  zavo_test::FillNumberedList(list, {0, 0});
  SavePropList(target, list);
  const std::string before = zavo_test::ReadWholeFile(folder.path() / "list.xml");

  auto reader = std::make_unique<std::ifstream>(folder.path() / "list.xml", std::ios::binary);
  ASSERT_TRUE(reader->is_open());
  std::atomic<bool> saveReturned{false};
  std::thread letGo;
  if constexpr (zavo_test::kOnWindows) {
    letGo = std::thread([&] {
      while (OtherNames(folder.path(), {"list.xml"}).empty() && !saveReturned.load())
        std::this_thread::yield();
      reader.reset();
    });
  }
  PropList next;
  zavo_test::FillNumberedList(next, {1, 1});
  EXPECT_NO_THROW(SavePropList(target, next));
  saveReturned.store(true);
  if (letGo.joinable()) {
    letGo.join();
  } else {
    std::ostringstream held;
    held << reader->rdbuf();
    EXPECT_EQ(held.str(), before) << "the reader's open file changed under it";
  }
  PropList loaded;
  LoadPropList(target, loaded, false);
  const std::optional<ListNumber> number = zavo_test::NumberOfList(loaded);
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(number->writer, 1u);
  EXPECT_TRUE(OtherNames(folder.path(), {"list.xml"}).empty());
}

// A reader that keeps the file past the save's patience makes the save fail, and leaves the
// target as it was and no sibling.
TEST(PropListConcurrentSave, ASaveGivesUpOnAReaderThatKeepsTheFile) {
  ZAVO_SKIP_ON_POSIX("an open file does not keep a rename from replacing it");
  zavo_test::TempFolder folder;
  const String16 target = folder.LibraryPath("list.xml");
  const fs::path targetPath = folder.path() / "list.xml";
  PropList list;
  zavo_test::FillNumberedList(list, {0, 0});
  SavePropList(target, list);
  const std::string before = zavo_test::ReadWholeFile(targetPath);
  {
    std::ifstream keeper(targetPath, std::ios::binary);
    ASSERT_TRUE(keeper.is_open());
    PropList next;
    zavo_test::FillNumberedList(next, {1, 1});
    EXPECT_THROW(SavePropList(target, next), std::runtime_error);
  }
  EXPECT_EQ(zavo_test::ReadWholeFile(targetPath), before);
  EXPECT_TRUE(OtherNames(folder.path(), {"list.xml"}).empty());
}

TEST(PropListConcurrentSave, AProcessKilledWhileSavingLeavesAWholeList) {
  // Starting a process under Wine takes long on a busy machine: fewer rounds there.
  constexpr int kKills = zavo_test::kOnWindows ? 30 : 40;
  const std::string targetName = "MasterFolderList.xml";
  zavo_test::TempFolder folder;
  const String16 target = folder.LibraryPath(targetName);
  const String8 targetText = ostrum::utility::UTF16to8(target);
  const fs::path marker = folder.path() / "started";
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 15);

  int siblingsLeft = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    fs::remove(marker);
    zavo_test::ChildProcess child(
        ZAVO_PROPLIST_SAVER_CHILD,
        {std::string(targetText.begin(), targetText.end()), "4", marker.string()});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(marker)) {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the child never began saving";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    child.Kill();

    PropList list;
    try {
      LoadPropList(target, list, false);
    } catch (const std::exception& error) {
      FAIL() << "after kill " << kill << " the file does not load: " << error.what();
    }
    ASSERT_TRUE(zavo_test::NumberOfList(list).has_value()) << "after kill " << kill;
    // A save cut short leaves its own sibling behind, named for the process that made it.
    for (const std::string& name : OtherNames(folder.path(), {targetName, "started"})) {
      EXPECT_TRUE(IsSiblingOf(name, targetName, child.id())) << name;
      fs::remove(folder.path() / name);
      ++siblingsLeft;
    }
  }
  // Threads that save without end are nearly always in the middle of a save when killed.
  EXPECT_GT(siblingsLeft, 0);
}

// A save cut short leaves its sibling; the next save of the file removes it, its maker having
// ended, and leaves one whose maker it cannot judge (written under another host's tag).
TEST(PropListConcurrentSave, ASaveRemovesTheSiblingsThatKilledSavesOfItsFileLeft) {
  const std::string targetName = "list.xml";
  zavo_test::TempFolder folder;
  const String16 target = folder.LibraryPath(targetName);
  const String8 targetText = ostrum::utility::UTF16to8(target);
  const fs::path marker = folder.path() / "started";
  std::vector<std::string> left;
  for (int kill = 0; kill < 40 && left.empty(); ++kill) {
    fs::remove(marker);
    zavo_test::ChildProcess child(
        ZAVO_PROPLIST_SAVER_CHILD,
        {std::string(targetText.begin(), targetText.end()), "4", marker.string()});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(marker)) {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the child never began saving";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    child.Kill();
    left = OtherNames(folder.path(), {targetName, "started"});
  }
  ASSERT_FALSE(left.empty()) << "no save was cut short";
  const std::string foreign =
      targetName + ".saving_1_00000000000000000000000000000000-1_0123456789abcdef";
  zavo_test::WriteWholeFile(folder.path() / foreign, "x");

  PropList list;
  zavo_test::FillNumberedList(list, {9, 9});
  SavePropList(target, list);
  EXPECT_EQ(OtherNames(folder.path(), {targetName, "started"}), std::vector<std::string>{foreign});
}

}  // namespace
