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
#include <type_traits>
#include <vector>

#include "platform/error.h"
#include "platform/share_check.h"
#include "seam_error_printer.h"
#include "test_platform.h"
#include "test_support.h"
#include "zavo/types.h"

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
              sys::Error::kNone);
    if (handle != nullptr) open_.push_back(handle);
    return handle;
  }
  sys::Error TryOpen(const std::string& name, FileAccess access, sys::FileShareMode share,
                     FileDisposition disposition = FileDisposition::kOpenAlways) {
    FileHandle handle = nullptr;
    const sys::Error error =
        sys::OpenFile(PathOf(name), access, share, disposition, FileHint::kNone, &handle);
    EXPECT_EQ(error == sys::Error::kNone, handle != nullptr);
    if (handle != nullptr) open_.push_back(handle);
    return error;
  }
  void CloseAll() {
    for (FileHandle handle : open_) EXPECT_EQ(sys::CloseFile(handle), sys::Error::kNone);
    open_.clear();
  }
  ~SeamFileTest() override { CloseAll(); }

  zavo_test::TempFolder folder_;
  std::vector<FileHandle> open_;
};

// The seam's errors and the library's result codes are both 32-bit numbers underneath: neither
// passes for the other, nor for a plain number, unless the caller converts it by name.
template <class A, class B>
concept ComparableWith = requires(A a, B b) {
  a == b;
};
static_assert(!std::is_convertible_v<sys::Error, ResultCode>);
static_assert(!std::is_convertible_v<ResultCode, sys::Error>);
static_assert(!std::is_convertible_v<int, sys::Error>);
static_assert(!ComparableWith<sys::Error, ResultCode>);
static_assert(!ComparableWith<sys::Error, int>);

// Callers and their peers see the numbers, not the names: each is pinned to its literal value
// and made by a real call.
TEST_F(SeamFileTest, CallersSeeTheWindowsErrorNumbers) {
  const auto read = FileAccess::kRead;
  Make("file", "abc");
  std::filesystem::create_directory(SystemPath("folder"));
  ASSERT_NE(Open("held", read, sys::kShareNone), nullptr);
  struct Case {
    const char* name;
    sys::Error constant;
    std::uint32_t number;
    std::function<sys::Error()> call;
  };
  const Case cases[] = {
      {"file not found", sys::Error::kFileNotFound, 2,
       [&] { return TryOpen("missing", read, sys::kShareRead, FileDisposition::kOpenExisting); }},
      {"path not found", sys::Error::kPathNotFound, 3,
       [&] { return TryOpen("no/file", read, sys::kShareRead, FileDisposition::kOpenAlways); }},
      {"access denied", sys::Error::kAccessDenied, 5,
       [&] { return TryOpen("folder", read, sys::kShareRead, FileDisposition::kOpenExisting); }},
      {"sharing violation", sys::Error::kSharingViolation, 32,
       [&] { return TryOpen("held", read, sys::kShareRead); }},
      {"file exists", sys::Error::kFileExists, 80,
       [&] {
         return TryOpen("file", FileAccess::kReadWrite, sys::kShareRead,
                        FileDisposition::kCreateNew);
       }},
      {"invalid parameter", sys::Error::kInvalidParameter, 87,
       [&] {
         return sys::OpenFile(PathOf("file"), read, sys::kShareRead, FileDisposition::kOpenExisting,
                              FileHint::kNone, nullptr);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(sys::ErrorNumber(test.constant), test.number);
    EXPECT_EQ(sys::ErrorNumber(test.call()), test.number);
  }
}

TEST_F(SeamFileTest, Dispositions) {
  const auto read = FileAccess::kRead;
  Make("file", "abc");
  EXPECT_EQ(TryOpen("new", FileAccess::kReadWrite, sys::kShareRead, FileDisposition::kCreateNew),
            sys::Error::kNone);
  EXPECT_TRUE(std::filesystem::exists(SystemPath("new")));
  FileHandle handle = nullptr;
  // A POSIX name is UTF-8, which has no form for an unpaired surrogate; a Windows name may hold
  // one.
  if (!zavo_test::kOnWindows) {
    EXPECT_EQ(sys::OpenFile(String16(u"\\tmp\\") + char16_t(0xD800), read, sys::kShareRead,
                            FileDisposition::kOpenAlways, FileHint::kNone, &handle),
              sys::Error::kInvalidName);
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
  ASSERT_EQ(sys::WriteFileAt(file, 3, "abc", 3), sys::Error::kNone);
  unsigned long long size = 0;
  ASSERT_EQ(sys::FileSize(file, &size), sys::Error::kNone);
  EXPECT_EQ(size, 6u);
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  std::uint32_t delivered = 99;
  ASSERT_EQ(sys::ReadFileAt(file, 0, buffer, 8, &delivered), sys::Error::kNone);
  EXPECT_EQ(delivered, 6u);
  EXPECT_EQ(std::string(buffer, 6), std::string("\0\0\0abc", 6));
  ASSERT_EQ(sys::ReadFileAt(file, 6, buffer, 8, &delivered), sys::Error::kNone);
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(sys::ReadFileAt(file, -1, buffer, 1, &delivered), sys::Error::kNegativeSeek);
  EXPECT_EQ(sys::WriteFileAt(file, -1, "a", 1), sys::Error::kNegativeSeek);
  EXPECT_EQ(sys::SetFileSize(file, -1), sys::Error::kNegativeSeek);
  ASSERT_EQ(sys::SetFileSize(file, 2), sys::Error::kNone);
  ASSERT_EQ(sys::FileSize(file, &size), sys::Error::kNone);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(sys::ReadFileAt(nullptr, 0, buffer, 1, &delivered), sys::Error::kInvalidHandle);
  EXPECT_EQ(sys::CloseFile(nullptr), sys::Error::kInvalidHandle);
}

// A transfer that the handle's access does not allow is refused with access denied, as Windows
// refuses it, rather than with what the system says of its descriptor (not open for that).
TEST_F(SeamFileTest, ATransferTheAccessDoesNotAllowIsAccessDenied) {
  Make("file", "abc");
  const sys::FileShareMode all = sys::kShareRead | sys::kShareWrite;
  FileHandle reader = Open("file", FileAccess::kRead, all);
  FileHandle writer = Open("file", FileAccess::kWrite, all);
  FileHandle attributes = Open("file", FileAccess::kAttributesOnly, all);
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(attributes, nullptr);
  // Wine sets the size through the Unix descriptor behind the handle and passes that call's
  // EINVAL on as an invalid parameter.
  const sys::Error resizeRefusal =
      zavo_test::RunningUnderWine() ? sys::Error::kInvalidParameter : sys::Error::kAccessDenied;
  char buffer[4] = {};
  std::uint32_t delivered = 0;
  const struct {
    const char* call;
    sys::Error result;
    sys::Error expected;
  } cases[] = {
      {"write through a reader", sys::WriteFileAt(reader, 0, "x", 1), sys::Error::kAccessDenied},
      {"set size through a reader", sys::SetFileSize(reader, 1), resizeRefusal},
      {"read through a writer", sys::ReadFileAt(writer, 0, buffer, sizeof buffer, &delivered),
       sys::Error::kAccessDenied},
      {"read through attributes only",
       sys::ReadFileAt(attributes, 0, buffer, sizeof buffer, &delivered),
       sys::Error::kAccessDenied},
      {"write through attributes only", sys::WriteFileAt(attributes, 0, "x", 1),
       sys::Error::kAccessDenied},
      {"set size through attributes only", sys::SetFileSize(attributes, 1), resizeRefusal},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
  EXPECT_EQ(Contents("file"), "abc");
}

// Null out-parameters, buffers and handles, answered alike on both sides before the system is
// asked.
TEST_F(SeamFileTest, NullArgumentsAreRefusedAlikeOnBothSides) {
  FileHandle file = Open("file", FileAccess::kReadWrite, sys::kShareRead);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(sys::WriteFileAt(file, 0, "abc", 3), sys::Error::kNone);
  char buffer[4] = {};
  std::uint32_t delivered = 99;
  unsigned long long size = 99;
  const struct {
    const char* call;
    sys::Error result;
    sys::Error expected;
  } cases[] = {
      {"OpenFile, no handle out",
       sys::OpenFile(PathOf("file"), FileAccess::kRead, sys::kShareRead | sys::kShareWrite,
                     FileDisposition::kOpenExisting, FileHint::kNone, nullptr),
       sys::Error::kInvalidParameter},
      {"ReadFileAt, no count out", sys::ReadFileAt(file, 0, buffer, 1, nullptr),
       sys::Error::kInvalidParameter},
      {"ReadFileAt, no buffer", sys::ReadFileAt(file, 0, nullptr, 1, &delivered),
       sys::Error::kInvalidParameter},
      {"WriteFileAt, no source", sys::WriteFileAt(file, 0, nullptr, 1),
       sys::Error::kInvalidParameter},
      {"FileSize, no size out", sys::FileSize(file, nullptr), sys::Error::kInvalidParameter},
      {"ReadFileAt, no handle", sys::ReadFileAt(nullptr, 0, buffer, 1, &delivered),
       sys::Error::kInvalidHandle},
      {"WriteFileAt, no handle", sys::WriteFileAt(nullptr, 0, "a", 1), sys::Error::kInvalidHandle},
      {"FileSize, no handle", sys::FileSize(nullptr, &size), sys::Error::kInvalidHandle},
      {"SetFileSize, no handle", sys::SetFileSize(nullptr, 1), sys::Error::kInvalidHandle},
      {"CloseFile, no handle", sys::CloseFile(nullptr), sys::Error::kInvalidHandle},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
  EXPECT_EQ(delivered, 0u);
  EXPECT_EQ(size, 0u);
  // Nothing to move is no fault, with or without a buffer.
  EXPECT_EQ(sys::ReadFileAt(file, 0, nullptr, 0, &delivered), sys::Error::kNone);
  EXPECT_EQ(sys::WriteFileAt(file, 0, nullptr, 0), sys::Error::kNone);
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
    ASSERT_EQ(sys::WriteFileAt(file, at(block), fill(block, 0).data(), kBlockSize),
              sys::Error::kNone);
  }

  std::atomic<int> faults{0};
  std::atomic<bool> done{false};
  const auto readMatches = [&](int block, int round) {
    std::vector<unsigned char> bytes(kBlockSize);
    std::uint32_t delivered = 0;
    return sys::ReadFileAt(file, at(block), bytes.data(), kBlockSize, &delivered) ==
               sys::Error::kNone &&
           delivered == kBlockSize && bytes == fill(block, round);
  };
  const auto work = [&](int thread) {
    for (int round = 1; round <= kRounds; ++round) {
      const int own = (round % (kBlocks / 8)) * 8 + thread;
      const int readOnly = own - thread + kThreads + (thread + round) % kThreads;
      if (sys::WriteFileAt(file, at(own), fill(own, round).data(), kBlockSize) !=
              sys::Error::kNone ||
          !readMatches(own, round) || !readMatches(readOnly, 0)) {
        faults.fetch_add(1);
      }
    }
  };
  std::thread resizer([&] {
    while (!done.load()) {
      unsigned long long size = 0;
      if (sys::SetFileSize(file, kFileSize) != sys::Error::kNone ||
          sys::FileSize(file, &size) != sys::Error::kNone ||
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
              test.allowed ? sys::Error::kNone : sys::Error::kSharingViolation);
    CloseAll();
  }
}

TEST_F(SeamFileTest, TheTableKnowsTheFileByItsIdentityNotItsName) {
  Make("file", "abc");
  std::filesystem::create_hard_link(SystemPath("file"), SystemPath("link"));
  ASSERT_NE(Open("file", FileAccess::kReadWrite, sys::kShareRead), nullptr);
  EXPECT_EQ(TryOpen("link", FileAccess::kWrite, sys::kShareRead | sys::kShareWrite),
            sys::Error::kSharingViolation);
  EXPECT_EQ(TryOpen("other", FileAccess::kWrite, sys::kShareNone), sys::Error::kNone);
}

TEST_F(SeamFileTest, DeleteAndMoveNeedDeleteSharingFromEveryHandle) {
  Make("held", "abc");
  Make("free", "abc");
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("held")), sys::Error::kNone);
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareWrite), nullptr);
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareWrite | sys::kShareDelete),
            nullptr);
  // Windows applies the rule inside DeleteFileW itself, so its check always allows.
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("held")),
            zavo_test::kOnWindows ? sys::Error::kNone : sys::Error::kSharingViolation);
  EXPECT_EQ(sys::RemoveFile(PathOf("held")), sys::Error::kSharingViolation);
  EXPECT_TRUE(std::filesystem::exists(SystemPath("held")));
  EXPECT_EQ(sys::CheckDeleteOrMoveAllowed(PathOf("missing")), sys::Error::kNone);
  EXPECT_EQ(sys::RemoveFile(PathOf("free")), sys::Error::kNone);
  EXPECT_FALSE(std::filesystem::exists(SystemPath("free")));

  CloseAll();
  ASSERT_NE(Open("held", FileAccess::kRead, sys::kShareRead | sys::kShareDelete), nullptr);
  EXPECT_EQ(sys::RemoveFile(PathOf("held")), sys::Error::kNone);  // every handle shares deleting
  CloseAll();  // Windows removes the name when the last handle closes
  EXPECT_FALSE(std::filesystem::exists(SystemPath("held")));
}

TEST_F(SeamFileTest, RemoveFileErrors) {
  EXPECT_EQ(sys::RemoveFile(PathOf("missing")), sys::Error::kFileNotFound);
  EXPECT_EQ(sys::RemoveFile(PathOf("no\\such")), sys::Error::kPathNotFound);
  std::filesystem::create_directory(SystemPath("folder"));
  EXPECT_EQ(sys::RemoveFile(PathOf("folder")), sys::Error::kAccessDenied);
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
                      FileHint::kNone, &handle) != sys::Error::kNone) {
      continue;
    }
    ++opened;
    if (!std::filesystem::exists(SystemPath("raced"))) ++bothSucceeded;
    EXPECT_EQ(sys::CloseFile(handle), sys::Error::kNone);
  }
  done.store(true);
  deleter.join();
  EXPECT_GT(opened, 0);
  EXPECT_EQ(bothSucceeded, 0);
}
