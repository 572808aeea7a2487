// The child's faults on POSIX: setuid, setrlimit, a new pid namespace, and failing system
// calls. The child defines fsync and fstat itself: the library's calls reach these definitions
// before the C library's, which they hand every call on to unless it is one chosen to fail.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "child_faults.h"

namespace zavo_test {
namespace {

bool Refused(const char* what) {
  std::fprintf(stderr, "cannot %s: %s\n", what, std::strerror(errno));
  return false;
}

// The address space the process uses now, in bytes (Linux's /proc); 0 when unknown.
rlim_t AddressSpaceInUse() {
  unsigned long long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)));
}

// "max", a number, or "+" and a number: that many more than the process uses now.
rlim_t LimitValue(const std::string& value, rlim_t hardLimit) {
  if (value == "max") return hardLimit;
  if (value.starts_with('+')) return AddressSpaceInUse() + std::stoull(value.substr(1));
  return static_cast<rlim_t>(std::stoull(value));
}

bool SetSoftLimit(int resource, const std::string& value, const char* what) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0) return Refused(what);
  limit.rlim_cur = LimitValue(value, limit.rlim_max);
  if (::setrlimit(resource, &limit) != 0) return Refused(what);
  return true;
}

// Set by the commands before the calls they aim at, from the thread that makes them. Nothing
// here has a destructor: the system calls may still come while static objects are destroyed.
constinit bool failFlushes = false;
struct stat folderToFail {};
constinit char failingStatusEnding[256] = {};

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The name the system gives the open file, through /proc.
std::string OpenFileName(int descriptor) {
  char name[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), name, sizeof name);
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

int StatusOf(int descriptor, struct stat* status) {
  return ::fstatat(descriptor, "", status, AT_EMPTY_PATH);
}

}  // namespace

bool FailFolderFlushes(const std::string& path) {
  if (::stat(path.c_str(), &folderToFail) != 0) return Refused("find the folder to fail");
  failFlushes = true;
  return true;
}

bool FailStatusOfFilesEndingIn(const std::string& ending) {
  if (ending.empty() || ending.size() >= sizeof failingStatusEnding) {
    std::fprintf(stderr, "cannot fail the status reads: the ending is empty or too long\n");
    return false;
  }
  ending.copy(failingStatusEnding, ending.size());
  return true;
}

bool BecomeUser(const std::string& id) {
  const auto number = static_cast<uid_t>(std::stoul(id));
  if (::setgroups(0, nullptr) != 0 || ::setgid(number) != 0 || ::setuid(number) != 0) {
    return Refused("change the user");
  }
  return true;
}

bool LimitOpenFiles(const std::string& count) {
  return SetSoftLimit(RLIMIT_NOFILE, count, "limit the open files");
}

bool LimitAddressSpace(const std::string& bytes) {
  return SetSoftLimit(RLIMIT_AS, bytes, "limit the address space");
}

bool EnterNewPidNamespace() {
  if (::unshare(CLONE_NEWPID) != 0) return Refused("make a pid namespace");
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return Refused("start the namespace's first process");
  if (child == 0) return true;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) std::_Exit(4);
  }
  std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
}

}  // namespace zavo_test

extern "C" __attribute__((visibility("default"))) int fsync(int descriptor) {
  struct stat status {};
  if (zavo_test::failFlushes && zavo_test::StatusOf(descriptor, &status) == 0 &&
      zavo_test::SameFile(status, zavo_test::folderToFail)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

extern "C" __attribute__((visibility("default"))) int fstat(int descriptor, struct stat* status) {
  if (zavo_test::failingStatusEnding[0] != '\0' &&
      zavo_test::OpenFileName(descriptor).ends_with(zavo_test::failingStatusEnding)) {
    errno = EIO;
    return -1;
  }
  return zavo_test::StatusOf(descriptor, status);
}
