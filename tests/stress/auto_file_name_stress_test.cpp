// Automatic file names asked for as fast as the machine allows, from one thread and from many
// at once: every call succeeds, every name is distinct and every file is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "stress_support.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame.h"

namespace {

// Every name was made once, and the folder holds exactly those files, empty.
void ExpectDistinctAndOnDisk(const zavo_test::TempFolder& folder,
                             const std::vector<std::vector<String16>>& made, std::size_t count) {
  std::set<String16> names;
  for (const std::vector<String16>& each : made) names.insert(each.begin(), each.end());
  EXPECT_EQ(names.size(), count);
  std::size_t onDisk = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_TRUE(names.count(zavo_test::ToLibraryPath(entry.path()))) << entry.path();
    EXPECT_EQ(entry.file_size(), 0u) << entry.path();
    ++onDisk;
  }
  EXPECT_EQ(onDisk, names.size());
}

void MakeNames(const zavo_test::TempFolder& folder, int count, std::vector<String16>& made) {
  made.reserve(static_cast<std::size_t>(count));
  for (int name = 0; name < count; ++name) {
    made.push_back(Korrin::PathUtilities::GetAutoFileName(folder.LibraryPath(), u"s", u".part"));
  }
}

TEST(AutoFileNameStress, OneThreadMakesThousandsOfNamesWithinFewTicks) {
  constexpr int kNames = 5000;
  const zavo_test::TempFolder folder;
  std::vector<std::vector<String16>> made(1);
  ASSERT_NO_THROW(MakeNames(folder, kNames, made[0]));
  ExpectDistinctAndOnDisk(folder, made, kNames);
}

TEST(AutoFileNameStress, ManyThreadsGetDistinctNamesAndEveryFileIsMade) {
  constexpr int kThreads = 8;
  constexpr int kNamesEach = 500;
  const zavo_test::TempFolder folder;
  std::vector<std::vector<String16>> made(kThreads);
  std::vector<int> failures(kThreads, 0);
  stress_test::RunTogether(kThreads, [&](int thread) {
    const auto index = static_cast<std::size_t>(thread);
    try {
      MakeNames(folder, kNamesEach, made[index]);
    } catch (const Korrin::PathUtilities::PathUtilsException&) {
      failures[index] = 1;
    }
  });
  for (int thread = 0; thread < kThreads; ++thread) {
    EXPECT_EQ(failures[static_cast<std::size_t>(thread)], 0) << "thread " << thread << " failed";
  }
  ExpectDistinctAndOnDisk(folder, made, std::size_t{kThreads} * kNamesEach);
}

}  // namespace
