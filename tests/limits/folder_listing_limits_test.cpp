// A folder of 100,000 entries (fewer under Wine, which says why) listed in full and filtered,
// within memory proportional to the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "allocation_meter.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/files/folder.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kFolders = 10;
// Wine looks through the whole folder for a name that differs only in case each time it makes
// a file, so that making n files takes time in n squared: 100,000 would take most of an hour.
constexpr int kEntriesUnderWine = 10000;

int EntryCount() { return zavo_test::RunningUnderWine() ? kEntriesUnderWine : kEntries; }

// What the listed paths hold: the vector's slots and each path's own block.
std::size_t ListingBytes(const std::vector<String16>& files) {
  std::size_t bytes = files.capacity() * sizeof(String16);
  for (const String16& file : files) bytes += (file.capacity() + 1) * sizeof(char16_t);
  return bytes;
}

std::string EntryName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "entry%06d.%s", index, index % 2 == 0 ? "even" : "odd");
  return name;
}

class FolderListingLimits : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    entries = EntryCount();
    if (entries != kEntries) {
      std::printf(
          "[   NOTE   ] %d entries, not %d: under Wine, making n files takes time in n"
          " squared\n",
          entries, kEntries);
    }
    folder = new zavo_test::TempFolder;
    for (int index = 0; index < entries - kFolders; ++index) {
      ASSERT_TRUE(std::ofstream(folder->path() / EntryName(index)).is_open());
    }
    for (int index = 0; index < kFolders; ++index) {
      std::filesystem::create_directory(folder->path() / ("folder" + std::to_string(index)));
    }
  }
  static void TearDownTestSuite() { delete folder; }

  static Korrin::FileUtils::Folder Listed() {
    return Korrin::FileUtils::Folder::CreateFolderObject(folder->LibraryPath());
  }

  static inline zavo_test::TempFolder* folder = nullptr;
  static inline int entries = kEntries;
};

TEST_F(FolderListingLimits, EveryEntryIsListedOnce) {
  std::vector<String16> files;
  std::vector<Korrin::FileUtils::Folder> folders;
  const zavo_test::AllocationPeak peak;
  Listed().GetContainedFileAndFolderList(files, folders);
  const std::size_t peakBytes = peak.Bytes();
  RecordProperty("entries", entries);

  ASSERT_EQ(files.size(), static_cast<std::size_t>(entries - kFolders));
  EXPECT_EQ(folders.size(), static_cast<std::size_t>(kFolders));
  std::vector<String16> expected;
  for (int index = 0; index < entries - kFolders; ++index) {
    const std::string name = EntryName(index);
    expected.push_back(folder->LibraryPath() + String16(name.begin(), name.end()));
  }
  std::sort(files.begin(), files.end());
  EXPECT_TRUE(files == expected);
  RecordProperty("peak_bytes", std::to_string(peakBytes));
  RecordProperty("listing_bytes", std::to_string(ListingBytes(files)));
  EXPECT_LE(peakBytes, 3 * ListingBytes(files)) << "the listing is not held several times over";
}

TEST_F(FolderListingLimits, FilteredListingKeepsHalf) {
  std::vector<String16> files;
  std::vector<Korrin::FileUtils::Folder> folders;
  const zavo_test::AllocationPeak peak;
  Listed().GetContainedFileAndFolderList(nullptr, reinterpret_cast<const unsigned char*>(".even"),
                                         files, folders, 0);
  const std::size_t peakBytes = peak.Bytes();
  RecordProperty("entries", entries);

  EXPECT_EQ(files.size(), static_cast<std::size_t>((entries - kFolders) / 2));
  EXPECT_EQ(folders.size(), static_cast<std::size_t>(kFolders));
  for (const String16& file : files) EXPECT_TRUE(file.ends_with(u".even"));
  // The whole folder is read to filter it: bound by the unfiltered listing's size.
  RecordProperty("peak_bytes", std::to_string(peakBytes));
  RecordProperty("listing_bytes", std::to_string(ListingBytes(files)));
  EXPECT_LE(peakBytes, 6 * ListingBytes(files));
}

}  // namespace
