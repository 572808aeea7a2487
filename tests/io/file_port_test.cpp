// The file port: its open modes, reads and writes at positions, its size and its close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "zavo/files/file_operations.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io.h"

namespace {

using Korrin::CFilePort;
using Korrin::CFilePortEx;
using Korrin::CPort;
using Korrin::CPortEx;
using Korrin::kAccessMode_Read;
using Korrin::kAccessMode_ReadWrite;
using Korrin::kAccessMode_Write;

constexpr unsigned long long kGiB = 1ULL << 30;

class FilePortTest : public ::testing::Test {
protected:
  // The library's spelling of a path in the test's folder; SystemPath gives the same file to
  // std::filesystem, so results are checked on disk without going through a port.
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
  [[nodiscard]] bool Exists(const std::string& name) const {
    return std::filesystem::exists(SystemPath(name));
  }

  zavo_test::TempFolder folder_;
};

// Reading needs an existing file; kAccessMode_ReadWrite creates a missing one and keeps the bytes
// of an existing one; kAccessMode_Write creates or empties it.
TEST_F(FilePortTest, ModesOpenCreateTruncateOrKeep) {
  EXPECT_FALSE(CPort::FilePort(PathOf("missing").c_str(), kAccessMode_Read));
  EXPECT_FALSE(Exists("missing"));
  // Any value other than the three modes opens for reading.
  EXPECT_FALSE(CPort::FilePort(PathOf("missing").c_str(), static_cast<Korrin::AccessMode>(9)));

  auto created = CPort::FilePort(PathOf("created").c_str(), kAccessMode_ReadWrite);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Size(), 0u);
  EXPECT_TRUE(Exists("created"));

  Make("kept", "0123456789");
  auto kept = CPort::FilePort(PathOf("kept").c_str(), kAccessMode_ReadWrite);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Size(), 10u);

  Make("emptied", "0123456789");
  auto emptied = CPort::FilePort(PathOf("emptied").c_str(), kAccessMode_Write);
  ASSERT_TRUE(emptied);
  EXPECT_EQ(emptied->Size(), 0u);

  Make("read", "abc");
  auto read = CPort::FilePort(PathOf("read").c_str(), kAccessMode_Read);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Mode(), kAccessMode_Read);
  EXPECT_EQ(read->OwnsResource(), 0);
  const char byte = 'x';
  EXPECT_EQ(read->Write(0, 1, &byte), kErr_FileWrite);  // opened for reading only
  EXPECT_EQ(read->Size(1), kErr_FileResize);
  EXPECT_EQ(Contents("read"), "abc");
}

TEST_F(FilePortTest, ReadsAtTheEndAndShortReads) {
  Make("ten", "0123456789");
  auto port = CPort::FilePort(PathOf("ten").c_str(), kAccessMode_Read);
  ASSERT_TRUE(port);
  char buffer[10] = {};
  // Only bytes 6 to 9 exist. The result does not tell how many arrived, so a caller who needs the
  // exact number has to compare with Size() first.
  EXPECT_EQ(port->Read(6, 10, buffer), 0u);  // four bytes delivered is a success
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // At the end of the file a positive length delivers nothing and fails, while a length of 0
  // succeeds there.
  EXPECT_EQ(port->Read(10, 10, buffer), kErr_FileRead);
  EXPECT_EQ(port->Read(10, 0, buffer), 0u);
  EXPECT_EQ(port->Read(0, -1, buffer), kErr_FileRead);
}

TEST_F(FilePortTest, WritesAtPositionsAndSetsTheSize) {
  auto port = CPort::FilePort(PathOf("file").c_str(), kAccessMode_Write);
  ASSERT_TRUE(port);
  ASSERT_EQ(port->Write(0, 10, "0123456789"), 0u);
  ASSERT_EQ(port->Write(4, 2, "ab"), 0u);
  // Read back while the port is open and before Flush: writes reach the file without waiting in
  // the port. Bytes 4 and 5 are replaced and the rest stays.
  EXPECT_EQ(Contents("file"), "0123ab6789");
  ASSERT_EQ(port->Size(100), 0u);
  EXPECT_EQ(port->Size(), 100u);
  // Growing from 10 to 100 bytes leaves 90 zero bytes behind the old content.
  EXPECT_EQ(Contents("file"), std::string("0123ab6789") + std::string(90, '\0'));
  ASSERT_EQ(port->Size(3), 0u);
  EXPECT_EQ(Contents("file"), "012");
  EXPECT_EQ(port->Flush(), 0u);
  EXPECT_FALSE(port->IsSequential());
}

TEST_F(FilePortTest, CloseAndNullPaths) {
  CFilePort port(kAccessMode_Write, 0);
  EXPECT_EQ(port.Close(), 0u);  // never opened
  // Without an open file the size is 0, the same answer an empty file gives, so Size() cannot tell
  // the two apart.
  EXPECT_EQ(port.Size(), 0u);
  char byte = 0;
  EXPECT_EQ(port.Read(0, 1, &byte), kErr_FileRead);
  EXPECT_EQ(port.Write(0, 1, &byte), kErr_FileWrite);
  EXPECT_EQ(port.Size(5), kErr_FileResize);
  // The cast picks the overload, since a bare nullptr fits both.
  EXPECT_EQ(port.Open(static_cast<const char16_t*>(nullptr)), kErr_NullPointer);
  EXPECT_EQ(port.Open(static_cast<const char*>(nullptr)), kErr_NullPointer);
  CFilePortEx portEx(kAccessMode_Write, 0);
  EXPECT_EQ(portEx.Open(static_cast<const char16_t*>(nullptr)), kErr_NullPointer);
  EXPECT_EQ(portEx.Open(static_cast<const char*>(nullptr)), kErr_NullPointer);

  ASSERT_EQ(port.Open(PathOf("file").c_str()), 0u);
  EXPECT_EQ(port.Close(), 0u);
  EXPECT_EQ(port.Close(), 0u);
  EXPECT_EQ(port.Write(0, 1, &byte), kErr_FileWrite);
}

TEST_F(FilePortTest, OpensNarrowPaths) {
  const std::string narrow = SystemPath("narrow").string();
  auto port = CPort::FilePort(narrow.c_str(), kAccessMode_Write);
  ASSERT_TRUE(port);
  ASSERT_EQ(port->Write(0, 3, "abc"), 0u);
  // Lets the writing port go first, since openers share a file only when all of them read.
  port = Korrin::CVAutoPtr<CPort>();
  auto portEx = CPortEx::FilePort(narrow.c_str(), kAccessMode_Read);
  ASSERT_TRUE(portEx);
  EXPECT_EQ(portEx->Size(), 3u);
}

TEST_F(FilePortTest, FoldersAreNotOpened) {
  EXPECT_FALSE(CPort::FilePort(folder_.LibraryPath().c_str(), kAccessMode_Read));
  EXPECT_FALSE(CPortEx::FilePort(folder_.LibraryPath().c_str(), kAccessMode_ReadWrite));
}

TEST_F(FilePortTest, OpenersShareReadingOnly) {
  Make("shared", "abc");
  {
    // The ports live in blocks of their own, since what they refuse to others ends with their
    // destruction.
    auto first = CPort::FilePort(PathOf("shared").c_str(), kAccessMode_Read);
    auto second = CPortEx::FilePort(PathOf("shared").c_str(), kAccessMode_Read);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);  // readers share the file
    // An open reader keeps out writers, including one whose mode would keep the content.
    EXPECT_FALSE(CPort::FilePort(PathOf("shared").c_str(), kAccessMode_ReadWrite));
    EXPECT_FALSE(Korrin::PathUtilities::ZavoDeleteFile(PathOf("shared")));  // no delete sharing
  }
  {
    auto writer = CPort::FilePort(PathOf("shared").c_str(), kAccessMode_ReadWrite);
    ASSERT_TRUE(writer);
    EXPECT_FALSE(CPort::FilePort(PathOf("shared").c_str(), kAccessMode_Write));
    EXPECT_FALSE(CPortEx::FilePort(PathOf("shared").c_str(), kAccessMode_ReadWrite));
    EXPECT_FALSE(Korrin::PathUtilities::ZavoDeleteFile(PathOf("shared")));
    // A refused open with kAccessMode_Write must not have truncated the file.
    EXPECT_EQ(Contents("shared"), "abc");
    // An owning port that could not open the file does not delete it.
    {
      CFilePort owner(kAccessMode_ReadWrite, 1);
      EXPECT_EQ(owner.Open(PathOf("shared").c_str()), kErr_FileOpen);
    }
    EXPECT_TRUE(Exists("shared"));
  }
  // Once the ports are gone the file is free again.
  EXPECT_TRUE(CPort::FilePort(PathOf("shared").c_str(), kAccessMode_Write));
}

TEST_F(FilePortTest, OpeningAgainLetsTheFirstFileGo) {
  CFilePort port(kAccessMode_Write, 0);
  ASSERT_EQ(port.Open(PathOf("first").c_str()), 0u);
  ASSERT_EQ(port.Open(PathOf("second").c_str()), 0u);
  // Only a released file opens for writing here, so this shows that the second Open closed the
  // first file; the next line shows that the second is still held.
  EXPECT_TRUE(CPort::FilePort(PathOf("first").c_str(), kAccessMode_Write));
  EXPECT_FALSE(CPort::FilePort(PathOf("second").c_str(), kAccessMode_Write));
}

// The second constructor argument decides: with 1 the destructor deletes the opened file, with 0
// it stays.
TEST_F(FilePortTest, OnlyOwningPortsDeleteTheirFile) {
  {
    CFilePort owner(kAccessMode_Write, 1);
    ASSERT_EQ(owner.Open(PathOf("owned").c_str()), 0u);
    CFilePortEx ownerEx(kAccessMode_Write, 1);
    ASSERT_EQ(ownerEx.Open(PathOf("ownedEx").c_str()), 0u);
    EXPECT_EQ(owner.OwnsResource(), 1);
    EXPECT_TRUE(Exists("owned"));
  }
  EXPECT_FALSE(Exists("owned"));
  EXPECT_FALSE(Exists("ownedEx"));

  {
    CFilePort borrower(kAccessMode_Write, 0);
    ASSERT_EQ(borrower.Open(PathOf("kept").c_str()), 0u);
  }
  // The temporary port is destroyed at the end of this statement, so the checks below look at a
  // file no port holds open.
  EXPECT_TRUE(CPort::FilePort(PathOf("made").c_str(), kAccessMode_Write));
  EXPECT_TRUE(CPortEx::FilePort(PathOf("madeEx").c_str(), kAccessMode_Write));
  EXPECT_TRUE(Exists("kept"));
  EXPECT_TRUE(Exists("made"));
  EXPECT_TRUE(Exists("madeEx"));
}

// Restores the current directory when it goes away.
class CurrentDirectory {
public:
  // Saves the old directory in the initialiser list, before the body changes it. The current
  // directory belongs to the whole process, so other threads would see the change too.
  explicit CurrentDirectory(const std::filesystem::path& path)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~CurrentDirectory() { std::filesystem::current_path(saved_); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
  std::filesystem::path saved_;
};

TEST_F(FilePortTest, RelativePathsOpenInTheCurrentDirectory) {
  std::filesystem::create_directory(SystemPath("sub"));
  {
    CurrentDirectory inFolder(SystemPath("sub"));
    {
      // Owning, so its destructor has to find the file again after the directory change below;
      // that works only if Open fixed the location at the time.
      CFilePort owner(kAccessMode_Write, 1);
      ASSERT_EQ(owner.Open(u"here.bin"), 0u);
      ASSERT_EQ(owner.Write(0, 2, "hi"), 0u);
      EXPECT_EQ(Contents("sub/here.bin"), "hi");
      // The owner deletes the file it opened even when the current directory has changed.
      std::filesystem::current_path(folder_.path());
    }
    EXPECT_FALSE(Exists("sub/here.bin"));
    std::filesystem::current_path(SystemPath("sub"));
    EXPECT_TRUE(CPort::FilePort(u"..\\up.bin", kAccessMode_Write));
    // No folder named deeper exists; the path opens because ".." is resolved in the text before
    // the system sees it.
    EXPECT_TRUE(CPortEx::FilePort(u".\\deeper\\..\\same.bin", kAccessMode_Write));
    EXPECT_TRUE(CPort::FilePort("narrow.bin", kAccessMode_Write));
  }
  EXPECT_TRUE(Exists("up.bin"));
  EXPECT_TRUE(Exists("sub/same.bin"));
  EXPECT_TRUE(Exists("sub/narrow.bin"));
}

TEST_F(FilePortTest, ThirtyTwoBitPortsStopAtTwoGigabytes) {
  // Owning, so the 2 GiB file goes away with the port.
  CFilePort port(kAccessMode_Write, 1);
  ASSERT_EQ(port.Open(PathOf("big").c_str()), 0u);
  const char byte = 'z';
  // Position 0x7FFFFFFF is the largest a signed 32-bit number holds; one byte there gives a size
  // of 0x80000000.
  ASSERT_EQ(port.Write(0x7FFFFFFF, 1, &byte), 0u);  // the last byte below 2 GiB
  EXPECT_EQ(port.Size(), 0x80000000u);
  EXPECT_EQ(port.Write(0x80000000, 1, &byte), kErr_FileWrite);
  char out = 0;
  EXPECT_EQ(port.Read(0x80000000, 1, &out), kErr_FileRead);
  EXPECT_EQ(port.Size(0x80000001), kErr_FileResize);
  EXPECT_EQ(port.Size(), 0x80000000u);  // unchanged by the refused move
  ASSERT_EQ(port.Read(0x7FFFFFFF, 1, &out), 0u);
  EXPECT_EQ(out, 'z');
}

TEST_F(FilePortTest, SixtyFourBitPortsReachPastFourGigabytes) {
  const unsigned long long size = 5 * kGiB;
  {
    CFilePortEx port(kAccessMode_Write, 0);
    ASSERT_EQ(port.Open(PathOf("huge").c_str()), 0u);
    ASSERT_EQ(port.Size(size), 0u);  // sparse: no 5 GiB of disk
    ASSERT_EQ(port.Write(size - 4, 4, "tail"), 0u);
    ASSERT_EQ(port.Write(4 * kGiB + 1, 3, "mid"), 0u);
    EXPECT_EQ(port.Size(), size);
    char out[4] = {};
    ASSERT_EQ(port.Read(size - 4, 4, out), 0u);
    EXPECT_EQ(std::string(out, 4), "tail");
    ASSERT_EQ(port.Read(4 * kGiB + 1, 3, out), 0u);
    EXPECT_EQ(std::string(out, 3), "mid");
    EXPECT_EQ(port.Read(size, 1, out), kErr_FileRead);
  }
  // The 32-bit port sees only the low 32 bits of the size.
  CFilePort narrow(kAccessMode_Read, 1);
  ASSERT_EQ(narrow.Open(PathOf("huge").c_str()), 0u);
  // 5 GiB is 0x140000000, whose low 32 bits are 0x40000000, so this file looks like 1 GiB here.
  EXPECT_EQ(narrow.Size(), static_cast<std::uint32_t>(size));
}

// Threads sharing one port each write and read back a region of their own, the later ones
// past 4 GiB: no transfer may land at another thread's position.
TEST_F(FilePortTest, ThreadsTransferAtTheirOwnPositionsThroughOnePort) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 400;
  constexpr std::int32_t kLength = 2048;
  CFilePortEx port(kAccessMode_ReadWrite, 1);
  ASSERT_EQ(port.Open(PathOf("shared").c_str()), 0u);
  // The regions begin at 7 bytes, 2 GiB + 7, 4 GiB + 7 and 6 GiB + 7. A position cut to 32 bits
  // would put thread 2 onto thread 0, so the spacing also catches lost high bits.
  const auto regionOf = [](int thread) {
    return static_cast<unsigned long long>(thread) * 2 * kGiB + 7;
  };
  // The pattern depends on thread, round and index: in round 0 thread 0 starts with 0 and thread 1
  // with 61, and a new round shifts the bytes by 13, so a region left from the previous round does
  // not match.
  const auto fill = [](int thread, int round) {
    std::vector<char> bytes(kLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<char>(static_cast<std::size_t>(thread * 61 + round * 13) + i * 5);
    }
    return bytes;
  };
  // One slot per thread, so the counts need no lock. They are compared after the joins.
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(kThreads));
  for (int thread = 0; thread < kThreads; ++thread) {
    // Takes thread by value because the loop changes it; the rest is taken by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, thread] {
      std::vector<char> back(kLength);
      for (int round = 0; round < kRounds; ++round) {
        const std::vector<char> bytes = fill(thread, round);
        // The conditions stop at the first failure, so the comparison uses back only after a
        // successful read.
        if (port.Write(regionOf(thread), kLength, bytes.data()) != 0 ||
            port.Read(regionOf(thread), kLength, back.data()) != 0 || back != bytes) {
          ++faults[static_cast<std::size_t>(thread)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults, std::vector<int>(kThreads, 0));
  for (int thread = 0; thread < kThreads; ++thread) {
    std::vector<char> back(kLength);
    // Once all writers are done, each region still has to hold the bytes of round 399; a stray
    // transfer that a thread's own read missed would show here.
    ASSERT_EQ(port.Read(regionOf(thread), kLength, back.data()), 0u);
    EXPECT_TRUE(back == fill(thread, kRounds - 1)) << "thread " << thread;
  }
}

}  // namespace
