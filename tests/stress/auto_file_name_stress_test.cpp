// Many threads asking for automatic file names in one folder at once: every name is distinct
// and every file is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "stress_support.h"
#include "test_support.h"
#include "zavo/files.h"

namespace {

TEST(AutoFileNameStress, ManyThreadsGetDistinctNamesAndEveryFileIsMade) {
  // A few names each: names one thread makes within a millisecond grow by a group each, and a
  // name has room for only about ten groups.
  constexpr int kThreads = 24;
  constexpr int kNamesEach = 4;
  const zavo_test::TempFolder folder;
  std::vector<std::vector<String16>> made(kThreads);
  stress_test::RunTogether(kThreads, [&](int thread) {
    for (int name = 0; name < kNamesEach; ++name) {
      made[static_cast<std::size_t>(thread)].push_back(
          Korrin::PathUtilities::GetAutoFileName(folder.LibraryPath(), u"s", u".part"));
    }
  });

  std::set<String16> names;
  for (const std::vector<String16>& each : made) names.insert(each.begin(), each.end());
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kThreads * kNamesEach));
  std::size_t onDisk = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_TRUE(names.count(zavo_test::ToLibraryPath(entry.path()))) << entry.path();
    EXPECT_EQ(entry.file_size(), 0u) << entry.path();
    ++onDisk;
  }
  EXPECT_EQ(onDisk, names.size());
}

}  // namespace
