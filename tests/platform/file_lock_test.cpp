// The exclusive file lock of the seam: a second taker waits for the first to let go; a lock
// file that cannot be made is reported. (The cross-process case is proven by the folder
// registry's child-process tests.)
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/error.h"
#include "seam_error_printer.h"
#include "test_support.h"
#include "thread_watch.h"

namespace {

TEST(ExclusiveFileLock, SecondTakerWaitsUntilTheFirstLetsGo) {
  const zavo_test::TempFolder folder;
  const String16 lockPath = folder.LibraryPath("shared.lock");
  std::atomic<zavo_test::SystemThreadId> secondThread{0};
  std::atomic<bool> firstReleasing{false};
  std::atomic<bool> secondHeld{false};
  bool secondHeldEarly = false;

  auto first = std::make_unique<sys::ExclusiveFileLock>(lockPath);
  ASSERT_EQ(first->error(), sys::Error::kNone);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "shared.lock"));

  std::thread second([&] {
    secondThread.store(zavo_test::CurrentSystemThread());
    const sys::ExclusiveFileLock lock(lockPath);
    EXPECT_EQ(lock.error(), sys::Error::kNone);
    secondHeldEarly = !firstReleasing.load();
    secondHeld.store(true);
  });
  while (secondThread.load() == 0) std::this_thread::yield();
  // The second taker has arrived and sleeps on the lock (or was wrongly let in).
  zavo_test::WaitUntilAsleepOr(secondThread.load(), secondHeld);
  firstReleasing.store(true);
  first.reset();
  second.join();

  EXPECT_FALSE(secondHeldEarly) << "the second lock was granted while the first was held";
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "shared.lock")) << "the lock file stays";
}

// Read-only for every user (the read-only attribute on Windows). A POSIX process running as root
// may write it all the same; the registry's tests drop to another user for that case.
TEST(ExclusiveFileLock, ALockFileThatMayOnlyBeReadStillLocks) {
  const zavo_test::TempFolder folder;
  const std::filesystem::path lockFile = folder.path() / "shared.lock";
  zavo_test::WriteWholeFile(lockFile, "");
  std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  {
    const sys::ExclusiveFileLock lock(folder.LibraryPath("shared.lock"));
    EXPECT_EQ(lock.error(), sys::Error::kNone);
  }
  std::filesystem::permissions(lockFile, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST(ExclusiveFileLock, LockFileInAMissingFolderIsReported) {
  const zavo_test::TempFolder folder;
  const sys::ExclusiveFileLock lock(folder.LibraryPath("missing\\shared.lock"));
  EXPECT_EQ(lock.error(), sys::Error::kPathNotFound);
}

}  // namespace
