// The seam's file calls: their Windows error numbers, dispositions, positioned transfers, and
// the sharing rules that opens, deletes and moves follow on both sides.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/share_check.h"
#include "test_platform.h"
#include "test_support.h"

namespace {

using sys::FileAccess;
using sys::FileDisposition;
using sys::FileHandle;
using sys::FileHint;

class SeamFileTest : public ::testing::Test {
protected:
  [[nodiscard]] String16 PathOf(const std::string& name) const { return folder_.LibraryPath(name); }
  [[nodiscard]] std::filesystem::path SystemPath(const std::string& name) const {
    return folder_.path() / name;
  }
  void Make(const std::string& name, const std::string& contents) const {
    zavo_test::WriteWholeFile(SystemPath(name), contents);
  }
  [[nodiscard]] std::string Contents(const std::string& name) const {
    return zavo_test::ReadWholeFile(SystemPath(name));
  }
  // Opens or fails the test; closed at the end of the test.
  FileHandle Open(const std::string& name, FileAccess access, sys::FileShareMode share,
                  FileDisposition disposition = FileDisposition::kOpenAlways) {
    FileHandle handle = nullptr;
    EXPECT_EQ(sys::OpenFile(PathOf(name), access, share, disposition, FileHint::kNone, &handle),
              0u);
    if (handle != nullptr) open_.push_back(handle);
    return handle;
  }
  std::uint32_t TryOpen(const std::string& name, FileAccess access, sys::FileShareMode share,
                        FileDisposition disposition = FileDisposition::kOpenAlways) {
    FileHandle handle = nullptr;
    const std::uint32_t error =
        sys::OpenFile(PathOf(name), access, share, disposition, FileHint::kNone, &handle);
    EXPECT_EQ(error == 0, handle != nullptr);
    if (handle != nullptr) open_.push_back(handle);
    return error;
  }
  void CloseAll() {
    for (FileHandle handle : open_) EXPECT_EQ(sys::CloseFile(handle), 0u);
    open_.clear();
  }
  ~SeamFileTest() override { CloseAll(); }

  zavo_test::TempFolder folder_;
  std::vector<FileHandle> open_;
};

// Callers and their peers see the numbers, not the names: each is pinned to its literal value
// and made by a real call.
TEST_F(SeamFileTest, CallersSeeTheWindowsErrorNumbers) {
  const auto read = FileAccess::kRead;
  Make("file", "abc");
  std::filesystem::create_directory(SystemPath("folder"));
  ASSERT_NE(Open("held", read, sys::kShareNone), nullptr);
  struct Case {
    const char* name;
    std::uint32_t constant;
    std::uint32_t number;
    std::function<std::uint32_t()> call;
  };
  const Case cases[] = {
      {"file not found", sys::kErrorFileNotFound, 2,
       [&] { return TryOpen("missing", read, sys::kShareRead, FileDisposition::kOpenExisting); }},
      {"path not found", sys::kErrorPathNotFound, 3,
       [&] { return TryOpen("no/file", read, sys::kShareRead, FileDisposition::kOpenAlways); }},
      {"access denied", sys::kErrorAccessDenied, 5,
       [&] { return TryOpen("folder", read, sys::kShareRead, FileDisposition::kOpenExisting); }},
      {"sharing violation", sys::kErrorSharingViolation, 32,
       [&] { return TryOpen("held", read, sys::kShareRead); }},
      {"file exists", sys::kErrorFileExists, 80,
       [&] {
         return TryOpen("file", FileAccess::kReadWrite, sys::kShareRead,
                        FileDisposition::kCreateNew);
       }},
      {"invalid parameter", sys::kErrorInvalidParameter, 87,
       [&] {
         return sys::OpenFile(PathOf("file"), read, sys::kShareRead, FileDisposition::kOpenExisting,
                              FileHint::kNone, nullptr);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.constant, test.number);
    EXPECT_EQ(test.call(), test.number);
  }
}

TEST_F(SeamFileTest, Dispositions) {
  const auto read = FileAccess::kRead;
  Make("file", "abc");
  EXPECT_EQ(TryOpen("new", FileAccess::kReadWrite, sys::kShareRead, FileDisposition::kCreateNew),
            0u);
  EXPECT_TRUE(std::filesystem::exists(SystemPath("new")));
  FileHandle handle = nullptr;
  // A POSIX name is UTF-8, which has no form for an unpaired surrogate; a Windows name may hold
  // one.
  if (!zavo_test::kOnWindows) {
    EXPECT_EQ(sys::OpenFile(String16(u"\\tmp\\") + char16_t(0xD800), read, sys::kShareRead,
                            FileDisposition::kOpenAlways, FileHint::kNone, &handle),
              sys::kErrorInvalidName);
  }
  CloseAll();
  FileHandle truncated =
      Open("file", FileAccess::kWrite, sys::kShareRead, FileDisposition::kCreateAlways);
  ASSERT_NE(truncated, nullptr);
  EXPECT_EQ(Contents("file"), "");
}

TEST_F(SeamFileTest, PositionedTransfers) {
  FileHandle file = Open("file", FileAccess::kReadWrite, sys::kShareRead);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(sys::WriteFileAt(file, 3, "abc", 3), 0u);
  unsigned long long size = 0;
  ASSERT_EQ(sys::FileSize(file, &size), 0u);
  EXPECT_EQ(size, 6u);
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  std::uint32_t delivered = 99;
  ASSERT_EQ(sys::ReadFileAt(file, 0, buffer, 8, &delivered), 0u);
  EXPECT_EQ(delivered, 6u);
  EXPECT_EQ(std::string(buffer, 6), std::string("\0\0\0abc", 6));
  ASSERT_EQ(sys::ReadFileAt(file, 6, buffer, 8, &delivered), 0u);
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(sys::ReadFileAt(file, -1, buffer, 1, &delivered), sys::kErrorNegativeSeek);
  EXPECT_EQ(sys::WriteFileAt(file, -1, "a", 1), sys::kErrorNegativeSeek);
  EXPECT_EQ(sys::SetFileSize(file, -1), sys::kErrorNegativeSeek);
  ASSERT_EQ(sys::SetFileSize(file, 2), 0u);
  ASSERT_EQ(sys::FileSize(file, &size), 0u);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(sys::ReadFileAt(nullptr, 0, buffer, 1, &delivered), sys::kErrorInvalidHandle);
  EXPECT_EQ(sys::CloseFile(nullptr), sys::kErrorInvalidHandle);
}

// Null out-parameters, buffers and handles, answered alike on both sides before the system is
// asked.
TEST_F(SeamFileTest, NullArgumentsAreRefusedAlikeOnBothSides) {
  FileHandle file = Open("file", FileAccess::kReadWrite, sys::kShareRead);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(sys::WriteFileAt(file, 0, "abc", 3), 0u);
  char buffer[4] = {};
  std::uint32_t delivered = 99;
  unsigned long long size = 99;
  const struct {
    const char* call;
    std::uint32_t result;
    std::uint32_t expected;
  } cases[] = {
      {"OpenFile, no handle out",
       sys::OpenFile(PathOf("file"), FileAccess::kRead, sys::kShareRead | sys::kShareWrite,
                     FileDisposition::kOpenExisting, FileHint::kNone, nullptr),
       sys::kErrorInvalidParameter},
      {"ReadFileAt, no count out", sys::ReadFileAt(file, 0, buffer, 1, nullptr),
       sys::kErrorInvalidParameter},
      {"ReadFileAt, no buffer", sys::ReadFileAt(file, 0, nullptr, 1, &delivered),
       sys::kErrorInvalidParameter},
      {"WriteFileAt, no source", sys::WriteFileAt(file, 0, nullptr, 1),
       sys::kErrorInvalidParameter},
      {"FileSize, no size out", sys::FileSize(file, nullptr), sys::kErrorInvalidParameter},
      {"ReadFileAt, no handle", sys::ReadFileAt(nullptr, 0, buffer, 1, &delivered),
       sys::kErrorInvalidHandle},
      {"WriteFileAt, no handle", sys::WriteFileAt(nullptr, 0, "a", 1), sys::kErrorInvalidHandle},
      {"FileSize, no handle", sys::FileSize(nullptr, &size), sys::kErrorInvalidHandle},
      {"SetFileSize, no handle", sys::SetFileSize(nullptr, 1), sys::kErrorInvalidHandle},
      {"CloseFile, no handle", sys::CloseFile(nullptr), sys::kErrorInvalidHandle},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(size, 0u);
  // Nothing to move is no fault, with or without a buffer.
  EXPECT_EQ(sys::ReadFileAt(file, 0, nullptr, 0, &delivered), 0u);
  EXPECT_EQ(sys::WriteFileAt(file, 0, nullptr, 0), 0u);
  EXPECT_EQ(Contents("file"), "abc");
}

// Threads that share one handle each read and write their own blocks while another keeps
// setting the size the file already has. A transfer that moved a pointer shared by the handle
// and then read or wrote there could land at another thread's position; so could a resize.
TEST_F(SeamFileTest, PositionedTransfersOnOneHandleDoNotMeetAcrossThreads) {
  constexpr int kThreads = 4;
  constexpr int kBlocks = 8 * kThreads;  // the last kThreads of every 8 are only read
  constexpr std::uint32_t kBlockSize = 1024;
  constexpr int kRounds = 1500;
  constexpr long long kFileSize = static_cast<long long>(kBlocks) * kBlockSize;
  FileHandle file = Open("shared", FileAccess::kReadWrite, sys::kShareRead);
  ASSERT_NE(file, nullptr);
  // Every byte tells its block, its round and its place in the block.
  const auto fill = [](int block, int round) {
    std::vector<unsigned char> bytes(kBlockSize);
    for (std::uint32_t i = 0; i < kBlockSize; ++i) {
      bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(block * 31 + round * 7) +
                                            i * 3 + (i >> 8));
    }
    return bytes;
  };
  const auto at = [](int block) { return static_cast<long long>(block) * kBlockSize; };
  for (int block = 0; block < kBlocks; ++block) {
    ASSERT_EQ(sys::WriteFileAt(file, at(block), fill(block, 0).data(), kBlockSize), 0u);
  }

  std::atomic<int> faults{0};
  std::atomic<bool> done{false};
  const auto readMatches = [&](int block, int round) {
    std::vector<unsigned char> bytes(kBlockSize);
    std::uint32_t delivered = 0;
    return sys::ReadFileAt(file, at(block), bytes.data(), kBlockSize, &delivered) == 0 &&
           delivered == kBlockSize && bytes == fill(block, round);
  };
  const auto work = [&](int thread) {
    for (int round = 1; round <= kRounds; ++round) {
      const int own = (round % (kBlocks / 8)) * 8 + thread;
      const int readOnly = own - thread + kThreads + (thread + round) % kThreads;
      if (sys::WriteFileAt(file, at(own), fill(own, round).data(), kBlockSize) != 0 ||
          !readMatches(own, round) || !readMatches(readOnly, 0)) {
        faults.fetch_add(1);
      }
    }
  };
  std::thread resizer([&] {
    while (!done.load()) {
      unsigned long long size = 0;
      if (sys::SetFileSize(file, kFileSize) != 0 || sys::FileSize(file, &size) != 0 ||
          size != static_cast<unsigned long long>(kFileSize)) {
        faults.fetch_add(1);
      }
    }
  });
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(kThreads));
  for (int thread = 0; thread < kThreads; ++thread) workers.emplace_back(work, thread);
  for (std::thread& worker : workers) worker.join();
  done.store(true);
  resizer.join();
  EXPECT_EQ(faults.load(), 0);

  // A block that is written holds the last round that wrote it; the others their first filling.
  for (int block = 0; block < kBlocks; ++block) {
    const bool readOnly = block % 8 >= kThreads;
    int round = 0;
    if (!readOnly) {
      round = kRounds;
      while ((round % (kBlocks / 8)) * 8 + block % 8 != block) --round;
    }
    EXPECT_TRUE(readMatches(block, round)) << "block " << block;
  }
}

TEST_F(SeamFileTest, SharingFollowsTheTwoWayRule) {
  using sys::kShareDelete;
  using sys::kShareNone;
  using sys::kShareRead;
  using sys::kShareWrite;
  struct Case {
    FileAccess firstAccess;
    sys::FileShareMode firstShare;
    FileAccess secondAccess;
    sys::FileShareMode secondShare;
    bool allowed;
  };
  const Case cases[] = {
      {FileAccess::kRead, kShareRead, FileAccess::kRead, kShareRead, true},
      {FileAccess::kRead, kShareRead, FileAccess::kReadWrite, kShareRead, false},
      {FileAccess::kReadWrite, kShareRead, FileAccess::kRead, kShareRead, false},
      {FileAccess::kReadWrite, kShareRead, FileAccess::kRead, kShareRead | kShareWrite, true},
      {FileAccess::kReadWrite, kShareRead, FileAccess::kWrite, kShareRead | kShareWrite, false},
      {FileAccess::kWrite, kShareWrite, FileAccess::kWrite, kShareWrite, true},
      {FileAccess::kRead, kShareNone, FileAccess::kRead, kShareRead, false},
      {FileAccess::kRead, kShareRead, FileAccess::kRead, kShareNone, false},
      {FileAccess::kRead, kShareRead | kShareWrite | kShareDelete, FileAccess::kReadWrite,
       kShareRead, true},
      // Attributes-only handles neither check nor block.
      {FileAccess::kRead, kShareNone, FileAccess::kAttributesOnly, kShareNone, true},
      {FileAccess::kAttributesOnly, kShareNone, FileAccess::kReadWrite, kShareNone, true},
  };
  Make("shared", "abc");
  int index = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(index++);
    ASSERT_NE(Open("shared", test.firstAccess, test.firstShare), nullptr);
    EXPECT_EQ(TryOpen("shared", test.secondAccess, test.secondShare),
              test.allowed ? 0u : sys::kErrorSharingViolation);
    CloseAll();
  }
}

TEST_F(SeamFileTest, TheTableKnowsTheFileByItsIdentityNotItsName) {
  Make("file", "abc");
  std::filesystem::create_hard_link(SystemPath("file"), SystemPath("link"));
  ASSERT_NE(Open("file", FileAccess::kReadWrite, sys::kShareRead), nullptr);
  EXPECT_EQ(TryOpen("link", FileAccess::kWrite, sys::kShareRead | sys::kShareWrite),
            sys::kErrorSharingViolation);
  EXPECT_EQ(TryOpen("other", FileAccess::kWrite, sys::kShareNone), 0u);
}

TEST_F(SeamFileTest, DeleteAndMoveNeedDeleteSharingFromEveryHandle) {
  Make("held", "abc");
  Make("free", "abc");
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("held")), 0u);
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareWrite), nullptr);
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareWrite | sys::kShareDelete),
            nullptr);
  // Windows applies the rule inside DeleteFileW itself, so its check always allows.
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("held")),
            zavo_test::kOnWindows ? 0u : sys::kErrorSharingViolation);
  EXPECT_EQ(sys::RemoveFile(PathOf("held")), sys::kErrorSharingViolation);
  EXPECT_TRUE(std::filesystem::exists(SystemPath("held")));
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("missing")), 0u);
  EXPECT_EQ(sys::RemoveFile(PathOf("free")), 0u);
  EXPECT_FALSE(std::filesystem::exists(SystemPath("free")));

  CloseAll();
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareDelete), nullptr);
  EXPECT_EQ(sys::RemoveFile(PathOf("held")), 0u);  // every handle shares deleting
  CloseAll();  // Windows removes the name when the last handle closes
  EXPECT_FALSE(std::filesystem::exists(SystemPath("held")));
}

TEST_F(SeamFileTest, RemoveFileErrors) {
  EXPECT_EQ(sys::RemoveFile(PathOf("missing")), sys::kErrorFileNotFound);
  EXPECT_EQ(sys::RemoveFile(PathOf("no\\such")), sys::kErrorPathNotFound);
  std::filesystem::create_directory(SystemPath("folder"));
  EXPECT_EQ(sys::RemoveFile(PathOf("folder")), sys::kErrorAccessDenied);
  EXPECT_TRUE(std::filesystem::exists(SystemPath("folder")));
}

}  // namespace

// A delete racing an open must not land between the system's open and the share table's
// entry: once an open that does not share deleting has succeeded, the file stays in place.
TEST_F(SeamFileTest, AnOpenAndARacingDeleteDoNotBothSucceed) {
  const String16 path = PathOf("raced");
  // The deleter makes one try a round, a random moment after the round's file is made, so the
  // delete falls before, during and after the open in turn. A deleter that looped freely took
  // every file before the open on some machines, and the test then proved nothing.
  std::atomic<int> roundsStarted{0};
  std::atomic<bool> done{false};
  std::thread deleter([&] {
    std::minstd_rand random(7);
    std::uniform_int_distribution<int> delay(0, 8191);
    int seen = 0;
    while (!done.load()) {
      const int current = roundsStarted.load();
      if (current == seen) continue;
      seen = current;
      for (int spin = delay(random); spin > 0 && !done.load(std::memory_order_relaxed); --spin) {
      }
      static_cast<void>(sys::RemoveFile(path));
    }
  });
  int bothSucceeded = 0;
  int opened = 0;
  for (int round = 1; round <= 20000 && opened < 2000 && bothSucceeded == 0; ++round) {
    Make("raced", "abc");
    roundsStarted.store(round);
    FileHandle handle = nullptr;
    if (sys::OpenFile(path, FileAccess::kRead, sys::kShareRead, FileDisposition::kOpenExisting,
                      FileHint::kNone, &handle) != 0) {
      continue;
    }
    ++opened;
    if (!std::filesystem::exists(SystemPath("raced"))) ++bothSucceeded;
    EXPECT_EQ(sys::CloseFile(handle), 0u);
  }
  done.store(true);
  deleter.join();
  EXPECT_GT(opened, 0);
  EXPECT_EQ(bothSucceeded, 0);
}
