// Moving, copying, deleting and trashing real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "scoped_environment.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/io.h"

namespace {

namespace PU = Korrin::PathUtilities;
using zavo_test::ScopedEnvironmentVariable;
using zavo_test::TempFolder;

// The shared whole-file helpers, under the names these tests use.
constexpr auto& ReadFile = zavo_test::ReadWholeFile;
constexpr auto& WriteFile = zavo_test::WriteWholeFile;

// A result of 1 means the path no longer names a file, so a missing one counts as deleted. A
// folder gives 0 and stays where it is.
TEST(DeleteFileTest, MissingFilesAreAlreadyGone) {
  TempFolder root;
  EXPECT_EQ(PU::ZavoDeleteFile(root.LibraryPath("missing")), 1);
  WriteFile(root.path() / "a.txt", "a");
  EXPECT_EQ(PU::ZavoDeleteFile(root.LibraryPath("a.txt")), 1);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "a.txt"));
  std::filesystem::create_directory(root.path() / "folder");
  EXPECT_EQ(PU::ZavoDeleteFile(root.LibraryPath("folder")), 0);
  EXPECT_TRUE(std::filesystem::exists(root.path() / "folder"));
}

TEST(DeleteFileTest, AFileHeldWithoutDeleteSharingStays) {
  TempFolder root;
  const Korrin::FileUtils::CFileSpec spec(root.LibraryPath("a.bin"));
  // The open write stream is what makes both the delete and the move fail. The same move succeeds
  // after Release, which also shows that the failed delete left the file in place.
  Korrin::CWriteStream* stream = spec.OpenWriteStream(Korrin::kByteOrder_LittleEndian);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(PU::ZavoDeleteFile(root.LibraryPath("a.bin")), 0);
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("a.bin"), root.LibraryPath("b.bin")), 0);
  stream->Release();
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("a.bin"), root.LibraryPath("b.bin")), 1);
}

TEST(MoveFileTest, NeverReplacesItsTarget) {
  TempFolder root;
  WriteFile(root.path() / "a.txt", "a");
  WriteFile(root.path() / "b.txt", "b");
  // A refused move must leave the source as well as the target untouched, since the next move
  // takes the same a.txt to a free name.
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("a.txt"), root.LibraryPath("b.txt")), 0);
  EXPECT_EQ(ReadFile(root.path() / "b.txt"), "b");
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("a.txt"), root.LibraryPath("c.txt")), 1);
  EXPECT_EQ(ReadFile(root.path() / "c.txt"), "a");
  EXPECT_FALSE(std::filesystem::exists(root.path() / "a.txt"));
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("missing"), root.LibraryPath("d.txt")), 0);

  std::filesystem::create_directories(root.path() / "folder/inner");
  EXPECT_EQ(PU::ZavoMoveFile(root.LibraryPath("folder"), root.LibraryPath("moved")), 1);
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "moved/inner"));
}

TEST(CopyFileTest, ReplacesAnExistingTarget) {
  TempFolder root;
  WriteFile(root.path() / "a.txt", "new content");
  // The old content is 26 bytes and the new 11, so a copy that wrote over the target without
  // cutting it short would leave 15 old bytes at the end.
  WriteFile(root.path() / "b.txt", "old content that is longer");
  EXPECT_EQ(PU::ZavoCopyFile(root.LibraryPath("a.txt"), root.LibraryPath("b.txt")), 1);
  EXPECT_EQ(ReadFile(root.path() / "b.txt"), "new content");
  EXPECT_EQ(ReadFile(root.path() / "a.txt"), "new content");
  EXPECT_EQ(PU::ZavoCopyFile(root.LibraryPath("missing"), root.LibraryPath("c.txt")), 0);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "c.txt"));
}

// Copying a file onto itself would empty it: it fails and the content stays.
TEST(CopyFileTest, OntoItselfFailsAndKeepsTheContent) {
  TempFolder root;
  WriteFile(root.path() / "a.txt", "content");
  EXPECT_EQ(PU::ZavoCopyFile(root.LibraryPath("a.txt"), root.LibraryPath("a.txt")), 0);
  EXPECT_EQ(ReadFile(root.path() / "a.txt"), "content");
}

// Both the record of a copy's progress calls and the script for answering them. The two sizes
// start at -1 so that a routine that was never called can't pass for one that reported 0 bytes.
// With the default answer of 0 the copy runs to its end.
struct ProgressLog {
  int calls = 0;
  int streamSwitches = 0;
  long long lastTransferred = -1;
  long long total = -1;
  std::uint32_t answer = 0;
  int answerFromCall = 1;
  void* data = nullptr;
};

// The parameters follow the Windows copy progress routine: after the two totals come the size and
// progress of the stream, its number, the reason for the call, the two file handles and the
// caller's data, here the ProgressLog. Reason 1 announces a new stream.
std::uint32_t RecordProgress(long long total, long long transferred, long long, long long,
                             std::uint32_t, std::uint32_t reason, void*, void*, void* data) {
  auto* log = static_cast<ProgressLog*>(data);
  ++log->calls;
  if (reason == 1) ++log->streamSwitches;
  log->total = total;
  log->lastTransferred = transferred;
  // The call is counted before this test, so answerFromCall = 2 returns 0 on the first call and
  // the scripted answer from the second on.
  return log->calls >= log->answerFromCall ? log->answer : 0;
}

// The copy function takes its routine as a void*, and static_cast does not convert a function
// pointer to one. The bytes are copied instead, which needs both pointers to have the same size.
void* RoutineAddress() {
  auto routine = &RecordProgress;
  void* address = nullptr;
  static_assert(sizeof routine == sizeof address);
  std::memcpy(&address, &routine, sizeof address);
  return address;
}

TEST(CopyFileTest, ReportsProgressToTheRoutine) {
  if (zavo_test::RunningUnderWine()) GTEST_SKIP() << "Wine's CopyFileExW never calls the routine";
  TempFolder root;
  // 3 MiB and 17 bytes is 3145745, an odd size, so copying in even-sized chunks ends with a
  // partial one. The final progress report must count that one too.
  const std::string content(3 * 1024 * 1024 + 17, 'z');
  WriteFile(root.path() / "big.bin", content);
  ProgressLog log;
  EXPECT_EQ(PU::ZavoCopyFileEx(root.LibraryPath("big.bin"), root.LibraryPath("copy.bin"),
                               RoutineAddress(), &log),
            1);
  EXPECT_EQ(log.streamSwitches, 1);
  // The stream switch is one call, so a second one is needed to report copied data.
  EXPECT_GE(log.calls, 2);
  EXPECT_EQ(log.total, static_cast<long long>(content.size()));
  EXPECT_EQ(log.lastTransferred, static_cast<long long>(content.size()));
  EXPECT_EQ(ReadFile(root.path() / "copy.bin"), content);

  EXPECT_EQ(PU::ZavoCopyFileEx(root.LibraryPath("big.bin"), root.LibraryPath("plain.bin"), nullptr,
                               nullptr),
            1);
  EXPECT_EQ(ReadFile(root.path() / "plain.bin"), content);
}

TEST(CopyFileTest, CancelOrStopLeavesNoTarget) {
  if (zavo_test::RunningUnderWine()) GTEST_SKIP() << "Wine's CopyFileExW never calls the routine";
  TempFolder root;
  WriteFile(root.path() / "big.bin", std::string(std::size_t{3} * 1024 * 1024, 'z'));
  // 1 cancels the copy and 2 stops it. Windows would keep a stopped copy's partial target for a
  // restart, but here both answers must leave no file behind. Both rounds use the same target
  // name.
  for (const std::uint32_t answer : {1u, 2u}) {
    ProgressLog log;
    log.answer = answer;
    log.answerFromCall = 2;  // after the first chunk
    EXPECT_EQ(PU::ZavoCopyFileEx(root.LibraryPath("big.bin"), root.LibraryPath("copy.bin"),
                                 RoutineAddress(), &log),
              0);
    // No call may follow the one that ended the copy.
    EXPECT_EQ(log.calls, 2);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "copy.bin"));
  }
  ProgressLog quiet;
  // 3 asks for a copy without further reports. It is given on the first call, so the count stays
  // at 1 while the copy still completes.
  quiet.answer = 3;
  EXPECT_EQ(PU::ZavoCopyFileEx(root.LibraryPath("big.bin"), root.LibraryPath("copy.bin"),
                               RoutineAddress(), &quiet),
            1);
  EXPECT_EQ(quiet.calls, 1);
}

// Points the trash at a folder inside the test's own root. The order of the members matters: root
// is built before dataHome_, whose value is made from its path, and is destroyed after it.
class TrashTest : public testing::Test {
protected:
  TrashTest() : dataHome_("XDG_DATA_HOME", (root.path() / "data").string().c_str()) {}
  [[nodiscard]] std::filesystem::path Trash() const { return root.path() / "data/Trash"; }

  TempFolder root;

private:
  ScopedEnvironmentVariable dataHome_;
};

TEST_F(TrashTest, MovesTheFileWithItsRecord) {
  ZAVO_SKIP_ON_WINDOWS("reads the freedesktop.org trash that stands in for the recycle bin");
  std::filesystem::create_directory(root.path() / "my media");
  WriteFile(root.path() / "my media/clip 1.mov", "clip");
  EXPECT_EQ(PU::ZavoMoveToTrash(root.LibraryPath("my media/clip 1.mov")), 1);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "my media/clip 1.mov"));
  EXPECT_EQ(ReadFile(Trash() / "files/clip 1.mov"), "clip");
  const std::string info = ReadFile(Trash() / "info/clip 1.mov.trashinfo");
  // rfind from position 0 can match only at the start, so this checks how the record begins.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
  EXPECT_NE(info.find("/my%20media/clip%201.mov\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;
}

TEST_F(TrashTest, ASecondFileOfTheSameNameGetsANameOfItsOwn) {
  ZAVO_SKIP_ON_WINDOWS("reads the freedesktop.org trash that stands in for the recycle bin");
  WriteFile(root.path() / "a.txt", "first");
  ASSERT_EQ(PU::ZavoMoveToTrash(root.LibraryPath("a.txt")), 1);
  WriteFile(root.path() / "a.txt", "second");
  ASSERT_EQ(PU::ZavoMoveToTrash(root.LibraryPath("a.txt")), 1);
  EXPECT_EQ(ReadFile(Trash() / "files/a.txt"), "first");
  int records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Trash() / "info")) {
    (void)entry;
    ++records;
  }
  EXPECT_EQ(records, 2);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Trash() / "files")) {
    // The second file's new name is left open. With two entries in all and a.txt holding "first",
    // the one other entry must hold "second".
    if (entry.path().filename() != "a.txt") {
      EXPECT_EQ(ReadFile(entry.path()), "second");
    }
    ++files;
  }
  EXPECT_EQ(files, 2);
}

// The last name of a percent-encoded path.
std::string DecodedName(const std::string& encoded) {
  std::string name;
  // The path is split before it is decoded, so an encoded slash stays part of the name. Without
  // any slash, npos + 1 wraps to 0 and the whole text is decoded. In "clip%201.mov" the "20"
  // becomes a space, and at moves past both digits to the "1".
  for (std::size_t at = encoded.find_last_of('/') + 1; at < encoded.size(); ++at) {
    if (encoded[at] == '%') {
      name += static_cast<char>(std::stoi(encoded.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      name += encoded[at];
    }
  }
  return name;
}

// The trash's own names ("<name>.trashinfo", "<name>.2") may not outgrow the system's limit of
// 255 bytes: a long name is shortened inside the trash, keeping its extension and whole UTF-8
// characters, and its record keeps the whole path.
TEST_F(TrashTest, NamesUpToTheLimitGoWithTheirWholePathRecorded) {
  ZAVO_SKIP_ON_WINDOWS("reads the freedesktop.org trash that stands in for the recycle bin");
  // 110 bytes and 45 characters of three bytes make 245, or 249 with ".wav". Adding the 10 bytes
  // of ".trashinfo" gives 259, over the limit. Cutting to 245 with the extension kept leaves 131
  // bytes for the wide characters, which is 43 whole ones and 2 bytes over.
  std::string wide(110, 'b');
  for (int count = 0; count < 45; ++count) wide += "\xE6\x97\xA5";
  // The first name is the shortest that fails to fit: 246 + 10 is 256. The second and the last
  // fill all 255 bytes by themselves.
  const std::string names[] = {std::string(246, 'a'), std::string(251, 'n') + ".mov", wide + ".wav",
                               std::string(255, '\xE9')};
  // A byte that is not UTF-8 is the lone surrogate U+DC80 + byte in a library path.
  const auto libraryName = [](const std::string& name) {
    // 0xDCE9 is 0xDC00 plus the byte 0xE9, one unit for each byte of the name.
    return name[0] == '\xE9' ? String16(name.size(), char16_t(0xDCE9))
                             : zavo_test::U16(name.c_str());
  };
  // Pairs of original name and content, compared as multisets because the order of a folder
  // listing is not fixed. A lost file, or a record attached to the wrong one, makes the sets
  // differ.
  std::multiset<std::pair<std::string, std::string>> expected;
  for (const std::string& name : names) {
    // Trashing each name twice makes the trash find a distinct name even where there is no room
    // left to append one.
    for (const char* contents : {"first", "second"}) {
      WriteFile(root.path() / name, contents);
      ASSERT_EQ(PU::ZavoMoveToTrash(root.LibraryPath() + libraryName(name)), 1) << name.size();
      EXPECT_FALSE(std::filesystem::exists(root.path() / name));
      expected.emplace(name, contents);
    }
  }
  std::multiset<std::pair<std::string, std::string>> found;
  for (const auto& entry : std::filesystem::directory_iterator(Trash() / "files")) {
    const std::string name = entry.path().filename().string();
    const std::string info = ReadFile(Trash() / "info" / (name + ".trashinfo"));
    const std::string::size_type path = info.find("\nPath=");
    ASSERT_NE(path, std::string::npos) << name;
    const std::string original =
        DecodedName(info.substr(path + 6, info.find('\n', path + 1) - path - 6));
    found.emplace(original, ReadFile(entry.path()));
    if (original.size() > 4 && original[original.size() - 4] == '.') {
      // The extension is looked for anywhere in the name, as a distinguishing number may follow
      // it.
      EXPECT_NE(name.find(original.substr(original.size() - 4)), std::string::npos) << name;
    }
    if (original.starts_with(wide)) {
      // All three bytes of the wide character are 0x80 or above, negative in a signed char, so a
      // character cut in two would leave a remainder.
      EXPECT_EQ(std::count_if(name.begin(), name.end(), [](char c) { return c < 0; }) % 3, 0);
    }
  }
  EXPECT_EQ(found, expected);
}

TEST_F(TrashTest, FoldersGoWholeAndMissingPathsFail) {
  ZAVO_SKIP_ON_WINDOWS("reads the freedesktop.org trash that stands in for the recycle bin");
  std::filesystem::create_directories(root.path() / "folder/inner");
  EXPECT_EQ(PU::ZavoMoveToTrash(root.LibraryPath("folder")), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Trash() / "files/folder/inner"));
  EXPECT_EQ(PU::ZavoMoveToTrash(root.LibraryPath("missing.txt")), 0);
  EXPECT_EQ(PU::ZavoMoveToTrash(u""), 0);
}

}  // namespace
