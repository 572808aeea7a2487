// FileUtils::CFileSpec: its cached components, its comparisons, and the operations on the
// file it names, on real files below a fresh folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame.h"
#include "zavo/io.h"

namespace {

using Korrin::FileUtils::CFileSpec;
using zavo_test::TempFolder;
using zavo_test::U16;
using zavo_test::WriteWholeFile;

struct SpecCase {
  const char* path;
  const char* fullPath;
  const char* name;
  const char* title;
  const char* extension;
  const char* folder;
  const char* root;
};

const SpecCase kSpecCases[] = {
    {R"(C:\Media\clip.mov)", R"(C:\Media\clip.mov)", "clip.mov", "clip", "mov", R"(\Media)",
     R"(C:\)"},
    {R"(C:\Media\Clips\)", R"(C:\Media\Clips)", "", "", "", R"(\Media\Clips)", R"(C:\)"},
    {R"(C:\clip)", R"(C:\clip)", "clip", "clip", "", R"(\)", R"(C:\)"},
    {R"(\\server\share\a\b.wav)", R"(\\server\share\a\b.wav)", "b.wav", "b", "wav",
     R"(\\server\share\a)", R"(\\server\share)"},
    {"clip.mov", "clip.mov", "clip.mov", "clip", "mov", "", ""},
    {R"(\tmp\x.y.z)", R"(\tmp\x.y.z)", "x.y.z", "x.y", "z", R"(\tmp)", R"(\)"},
    {"", "", "", "", "", "", ""},
};

TEST(FileSpecTest, ComponentsByTheTable) {
  for (const SpecCase& c : kSpecCases) {
    SCOPED_TRACE(c.path);
    const CFileSpec spec(U16(c.path));
    EXPECT_EQ(spec.ZavoGetFullPathName(), U16(c.fullPath));
    EXPECT_EQ(static_cast<String16>(spec), U16(c.fullPath));
    EXPECT_EQ(spec.ZavoGetFileName(), U16(c.name));
    EXPECT_EQ(spec.ZavoGetFileTitle(), U16(c.title));
    EXPECT_EQ(spec.ZavoGetFileExtension(), U16(c.extension));
    EXPECT_EQ(spec.ZavoGetFolderPath(), U16(c.folder));
    EXPECT_EQ(spec.ZavoGetRoot(), U16(c.root));
  }
}

TEST(FileSpecTest, ComparesPathsExactly) {
  const CFileSpec withSlash(u"C:\\Media\\");
  const CFileSpec without(u"C:\\Media");
  const CFileSpec lower(u"c:\\media");
  EXPECT_TRUE(withSlash == without);
  EXPECT_FALSE(withSlash != without);
  EXPECT_FALSE(without == lower);
  EXPECT_TRUE(without != lower);
}

TEST(FileSpecTest, AssignmentsCopyOrRecompute) {
  CFileSpec spec(u"C:\\Media\\clip.mov");
  const CFileSpec copy(spec);
  EXPECT_EQ(copy.ZavoGetFileName(), u"clip.mov");
  EXPECT_TRUE(copy == spec);

  spec = String16(u"D:\\Other\\take.wav");
  EXPECT_EQ(spec.ZavoGetRoot(), u"D:\\");
  EXPECT_EQ(spec.ZavoGetFileExtension(), u"wav");
  spec = copy;
  EXPECT_EQ(spec.ZavoGetFullPathName(), u"C:\\Media\\clip.mov");
  EXPECT_EQ(spec.ZavoGetFolderPath(), u"\\Media");

  // Made from a path with two trailing backslashes, the path keeps one; a copy takes one more
  // off, and keeps the components as they were.
  const CFileSpec doubled(u"C:\\Media\\\\");
  EXPECT_EQ(doubled.ZavoGetFullPathName(), u"C:\\Media\\");
  const CFileSpec copied(doubled);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copied.ZavoGetFullPathName(), u"C:\\Media");
  EXPECT_EQ(copied.ZavoGetFolderPath(), u"\\Media\\");
  spec = doubled;
  EXPECT_EQ(spec.ZavoGetFullPathName(), u"C:\\Media");
}

// Inequality asks equality through the virtual table, so a refined equality governs both.
TEST(FileSpecTest, InequalityFollowsAnOverriddenEquality) {
  struct AnyCase : CFileSpec {
    using CFileSpec::CFileSpec;
    bool operator==(const CFileSpec&) const override { return true; }
  };
  const AnyCase a(u"C:\\a");
  const CFileSpec& asBase = a;
  EXPECT_FALSE(asBase != CFileSpec(u"C:\\b"));
}

TEST(FileSpecDiskTest, CreateNewFileEmptiesAnExistingFile) {
  TempFolder folder;
  WriteWholeFile(folder.path() / "clip.mov", "content");
  const CFileSpec spec(folder.LibraryPath("clip.mov"));
  EXPECT_TRUE(spec.Exists());
  EXPECT_EQ(spec.CreateNewFile(), 0u);
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "clip.mov"), 0u);

  const CFileSpec inMissingFolder(folder.LibraryPath("missing/clip.mov"));
  EXPECT_EQ(inMissingFolder.CreateNewFile(), kErr_Failed);
}

TEST(FileSpecDiskTest, DeleteTheFile) {
  TempFolder folder;
  WriteWholeFile(folder.path() / "clip.mov", "x");
  const CFileSpec spec(folder.LibraryPath("clip.mov"));
  EXPECT_EQ(spec.DeleteTheFile(), 0u);
  EXPECT_FALSE(spec.Exists());
  EXPECT_EQ(spec.DeleteTheFile(), kErr_Generic);
}

// Every POSIX path is rooted without a drive: the folder is still made, level by level.
TEST(FileSpecDiskTest, CreateNewFolderMakesEveryMissingLevel) {
  TempFolder folder;
  const CFileSpec spec(folder.LibraryPath("Out/New/Deep/take.mov"));
  EXPECT_EQ(spec.CreateNewFolder(), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Out/New/Deep"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Out/New/Deep/take.mov"));
  EXPECT_EQ(spec.CreateNewFolder(), kErr_Generic);  // it exists now

  // Without a trailing separator the last name is the title: its parent is made.
  const CFileSpec noSlash(folder.LibraryPath("Other/New"));
  EXPECT_EQ(noSlash.CreateNewFolder(), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Other"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Other/New"));
}

TEST(FileSpecDiskTest, PathsBeyondTheClassicLimitWork) {
  ZAVO_SKIP_ON_WINDOWS("Windows refuses a path beyond MAX_PATH that is not in the long-path form");
  TempFolder folder;
  String16 deep = folder.LibraryPath();
  for (int level = 0; level < 30; ++level) deep += String16(12, char16_t(u'a' + level)) + u"\\";
  ASSERT_GT(deep.size(), 300u);
  const CFileSpec spec(deep + u"clip.mov");
  EXPECT_EQ(spec.CreateNewFolder(), 0u);
  EXPECT_EQ(spec.CreateNewFile(), 0u);
  EXPECT_TRUE(spec.Exists());
  unsigned long long size = 99;
  EXPECT_EQ(spec.GetFileSize(&size), 0u);
  EXPECT_EQ(size, 0u);
}

TEST(FileSpecDiskTest, GetFileSize) {
  TempFolder folder;
  WriteWholeFile(folder.path() / "clip.mov", "12345");
  const CFileSpec spec(folder.LibraryPath("clip.mov"));
  EXPECT_EQ(spec.GetFileSize(nullptr), kErr_BadParameter);
  unsigned long long size = 0;
  EXPECT_EQ(spec.GetFileSize(&size), 0u);
  EXPECT_EQ(size, 5u);

  size = 77;
  const CFileSpec missing(folder.LibraryPath("missing.mov"));
  EXPECT_EQ(missing.GetFileSize(&size), kErr_FileSize);
  EXPECT_EQ(size, 0u);
}

// The size is asked through an unshared open, which another open handle refuses.
TEST(FileSpecDiskTest, GetFileSizeFailsWhileTheFileIsOpen) {
  TempFolder folder;
  WriteWholeFile(folder.path() / "clip.mov", "12345");
  const CFileSpec spec(folder.LibraryPath("clip.mov"));
  Korrin::CReadStream* stream = spec.OpenReadStream(Korrin::kByteOrder_LittleEndian);
  ASSERT_NE(stream, nullptr);
  unsigned long long size = 77;
  EXPECT_EQ(spec.GetFileSize(&size), kErr_FileSize);
  EXPECT_EQ(size, 0u);
  stream->Release();
  EXPECT_EQ(spec.GetFileSize(&size), 0u);
  EXPECT_EQ(size, 5u);
}

TEST(FileSpecDiskTest, TimesAreUtcAndMissingFilesLeaveTheRecord) {
  TempFolder folder;
  const CFileSpec spec(folder.LibraryPath("clip.mov"));
  Korrin::VDateTime record{};
  record.year = 1234;
  EXPECT_EQ(spec.GetCreationTime(&record), kErr_NoFileTimes);
  EXPECT_EQ(spec.GetModificationTime(&record), kErr_NoFileTimes);
  EXPECT_EQ(record.year, 1234);

  ASSERT_EQ(spec.CreateNewFile(), 0u);
  const std::time_t now = std::time(nullptr);
  for (auto getter : {&CFileSpec::GetCreationTime, &CFileSpec::GetModificationTime}) {
    Korrin::VDateTime time{};
    ASSERT_EQ((spec.*getter)(&time), 0u);
    EXPECT_EQ(time.kind, 2);
    EXPECT_LT(time.milliseconds, 1000);
    // Read back as UTC, the record is within a minute of now; local time would be off by
    // the zone's offset wherever that is not 0.
    const auto day = std::chrono::year(static_cast<int>(time.year)) /
                     std::chrono::month(static_cast<unsigned>(time.month)) /
                     std::chrono::day(static_cast<unsigned>(time.day));
    const auto utc = std::chrono::sys_days(day) + std::chrono::hours(time.hour) +
                     std::chrono::minutes(time.minute) + std::chrono::seconds(time.second);
    EXPECT_LT(std::abs(static_cast<long long>(std::chrono::system_clock::to_time_t(utc) - now)),
              60);
  }
  EXPECT_EQ(spec.GetCreationTime(nullptr), kErr_BadParameter);
}

TEST(FileSpecDiskTest, StreamsWriteAndReadTheFile) {
  TempFolder folder;
  const CFileSpec spec(folder.LibraryPath("data.bin"));
  Korrin::CWriteStream* writer = spec.OpenWriteStream(Korrin::kByteOrder_BigEndian);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->PutInt(0x01020304), 0u);
  writer->Release();
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "data.bin"), 4u);

  Korrin::CReadStream* reader = spec.OpenReadStream(Korrin::kByteOrder_BigEndian);
  ASSERT_NE(reader, nullptr);
  std::int32_t value = 0;
  EXPECT_EQ(reader->ReadInt(&value), 0u);
  EXPECT_EQ(value, 0x01020304);
  reader->Release();
  // The port never deletes the file with itself.
  EXPECT_TRUE(spec.Exists());
}

TEST(FileSpecDiskTest, StreamsFailWithoutAFile) {
  TempFolder folder;
  EXPECT_EQ(CFileSpec().OpenReadStream(Korrin::kByteOrder_LittleEndian), nullptr);
  EXPECT_EQ(CFileSpec().OpenWriteStream(Korrin::kByteOrder_LittleEndian), nullptr);
  const CFileSpec missing(folder.LibraryPath("missing.bin"));
  EXPECT_EQ(missing.OpenReadStream(Korrin::kByteOrder_LittleEndian), nullptr);
  const CFileSpec inMissingFolder(folder.LibraryPath("no/such/data.bin"));
  EXPECT_EQ(inMissingFolder.OpenWriteStream(Korrin::kByteOrder_LittleEndian), nullptr);
}

}  // namespace
