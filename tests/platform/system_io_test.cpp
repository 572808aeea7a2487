// The POSIX side's helpers around system calls: whole writes and reads through a pipe, the
// folder that holds a path, and a descriptor that closes itself.
#include "platform/posix/system_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace {

using sys::posix::UniqueDescriptor;

TEST(SystemIo, WritesAllAndReadsAllThroughAPipe) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  UniqueDescriptor reading(ends[0]);
  UniqueDescriptor writing(ends[1]);
  // A read end that does not wait: an end of file that never comes fails the read at once.
  ASSERT_EQ(::fcntl(reading.get(), F_SETFL, O_NONBLOCK), 0);
  // Less than a pipe holds, so that the write completes with no reader yet.
  const std::string sent(40000, 'x');
  ASSERT_EQ(sys::posix::WriteAll(writing.get(), sent), 0);
  ASSERT_EQ(writing.Close(), 0);
  std::string received = "kept:";
  ASSERT_EQ(sys::posix::ReadAll(reading.get(), received), 0);
  EXPECT_EQ(received, "kept:" + sent);
}

TEST(SystemIo, ReportsTheErrnoOfAFailedTransfer) {
  const UniqueDescriptor folder = sys::posix::OpenRetrying("/", O_RDONLY | O_DIRECTORY);
  ASSERT_TRUE(folder);
  std::string contents;
  EXPECT_EQ(sys::posix::ReadAll(folder.get(), contents), EISDIR);
  EXPECT_EQ(sys::posix::WriteAll(folder.get(), "x"), EBADF);
}

TEST(SystemIo, OpenFailsWithErrnoSetAndClosesOnExec) {
  errno = 0;
  EXPECT_FALSE(sys::posix::OpenRetrying("/nonexistent-folder/file", O_RDONLY));
  EXPECT_EQ(errno, ENOENT);
  const UniqueDescriptor root = sys::posix::OpenRetrying("/", O_RDONLY | O_DIRECTORY);
  ASSERT_TRUE(root);
  EXPECT_NE(::fcntl(root.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(SystemIo, ParentFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"name", "."}, {"/name", "/"}, {"/a/b", "/a"}, {"a/b/", "a/b"}, {"./a", "."},
  };
  for (const auto& [path, parent] : cases) {
    EXPECT_EQ(sys::posix::ParentFolder(path), parent) << path;
  }
}

}  // namespace
