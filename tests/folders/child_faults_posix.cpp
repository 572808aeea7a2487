// The child's faults on POSIX: setuid, setrlimit and a new pid namespace.
#include <grp.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

}  // namespace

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
