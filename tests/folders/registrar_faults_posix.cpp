// The fault tests' system side on POSIX: tmpfs, mkfifo, the effective user and waitid.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

#include "registrar_faults.h"

namespace zavo_test {
namespace {

// Yields a tmpfs mount option in bytes: 64 KiB gives "size=65536". The constructor and Resize both
// build their option here, so a volume is made and resized in the same unit.
std::string SizeOption(unsigned long long bytes) { return "size=" + std::to_string(bytes); }

}  // namespace

std::string WhyAddressSpaceCannotBeLimited() {
  rlimit before{};
  if (::getrlimit(RLIMIT_AS, &before) != 0) return std::strerror(errno);
  // Far above what the process uses, so that nothing fails while it holds.
  rlimit trial = before;
  // A soft limit above the hard one is refused, so a finite hard limit is itself the trial value.
  // With no hard limit the trial is 1 << 40 bytes, 1 TiB.
  trial.rlim_cur = before.rlim_max == RLIM_INFINITY ? rlim_t{1} << 40 : before.rlim_max;
  if (::setrlimit(RLIMIT_AS, &trial) != 0) return std::strerror(errno);
  rlimit now{};
  const bool readBack = ::getrlimit(RLIMIT_AS, &now) == 0 && now.rlim_cur == trial.rlim_cur;
  ::setrlimit(RLIMIT_AS, &before);
  return readBack ? std::string() : "the address-space limit does not read back as set";
}

SmallVolume::SmallVolume(std::filesystem::path folder, unsigned long long bytes)
    : folder_(std::move(folder)) {
  std::filesystem::create_directories(folder_);
  // A failed mount does not throw: its reason goes into why_, and an empty why_ is what Mounted()
  // reads as success. Only making the folder can throw.
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, SizeOption(bytes).c_str()) != 0) {
    why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  }
}

SmallVolume::~SmallVolume() {
  // MNT_DETACH takes the mount out of the folder tree at once, even while something still holds a
  // file open in it.
  if (Mounted()) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallVolume::Resize(unsigned long long bytes) {
  return Mounted() &&
         ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT, SizeOption(bytes).c_str()) == 0;
}

bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0666) == 0; }

std::string ProcessNamespaceTag() {
  std::ifstream bootFile("/proc/sys/kernel/random/boot_id");
  std::string boot;
  if (!std::getline(bootFile, boot)) return {};
  // The boot identity reads as a UUID, 36 characters with four hyphens. Without them 32 digits
  // remain, and the one '-' in the tag is the separator before the inode number.
  std::erase(boot, '-');
  struct stat space {};
  if (::stat("/proc/self/ns/pid", &space) != 0) return {};
  return boot + "-" + std::to_string(space.st_ino);
}

bool RunningAsRoot() { return ::geteuid() == 0; }

ChildRun FinishRegistrarChildWithin(StartedChild child, int seconds, bool& ended) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  ended = false;
  for (;;) {
    // Zeroed because waitid with WNOHANG also returns 0 while the child still runs; si_pid then
    // stays 0, and only a match with the child's identifier means it has ended.
    siginfo_t info{};
    // WNOWAIT leaves the ended child to be waited for by FinishRegistrarChild.
    if (::waitid(P_PID, static_cast<id_t>(child.process), &info, WEXITED | WNOHANG | WNOWAIT) ==
            0 &&
        info.si_pid == child.process) {
      ended = true;
      return FinishRegistrarChild(child);
    }
    // Looked at after the child's state, so a child that has already ended counts as ended in time
    // even when `seconds` is 0.
    if (std::chrono::steady_clock::now() >= deadline) return KillRegistrarChild(child);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace zavo_test
