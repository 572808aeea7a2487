// Process and thread identifiers on POSIX.
#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <string>

#include "platform/posix/system_io.h"

namespace sys {
namespace {

constexpr std::size_t kUuidDigits = 32;

// Kept in a plain array, which is never destroyed: a save made while static objects are being
// destroyed (the folder registry's, at unload) still reads it.
struct BootDigits {
  char16_t digits[kUuidDigits + 1];
};

// The kernel's identity of this boot, a UUID made at start-up, as 32 hexadecimal digits; it
// tells this host from every other one that shares a folder with it. Empty when unreadable.
BootDigits BootIdentity() {
  BootDigits boot{};
  const posix::UniqueDescriptor file =
      posix::OpenRetrying("/proc/sys/kernel/random/boot_id", O_RDONLY);
  if (!file) return boot;
  char text[64];
  const ssize_t count =
      posix::RetryOnInterrupt([&] { return ::read(file.get(), text, sizeof text); });
  std::size_t filled = 0;
  for (ssize_t at = 0; at < count; ++at) {
    const char unit = text[at];
    const bool digit = (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f');
    if (!digit) continue;
    if (filled == kUuidDigits) return BootDigits{};
    boot.digits[filled++] = static_cast<char16_t>(unit);
  }
  return filled == kUuidDigits ? boot : BootDigits{};
}

// The pid namespace's inode number: the same for every process of the namespace, another for
// every other namespace of the same boot.
std::u16string PidNamespace() {
  struct stat status {};
  if (::stat("/proc/self/ns/pid", &status) != 0) return {};
  std::u16string digits;
  for (auto number = static_cast<unsigned long long>(status.st_ino); number != 0; number /= 10) {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
  }
  return digits;
}

}  // namespace

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

// The kernel's thread identifier: unique among the live threads of the whole system, and
// the number that debuggers and /proc show, as a Windows thread identifier is.
std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::gettid()); }

// Signal 0 checks that the process exists without sending anything. 0 and numbers past INT_MAX
// would name process groups, not a process. EPERM: a process of another user, running.
bool ProcessIsRunning(std::uint32_t processId) {
  if (processId == 0 || processId > static_cast<std::uint32_t>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

// The boot is read once. The namespace is asked each time: a child that its parent forked
// after asking for a new pid namespace runs in that one, though it inherits the parent's memory.
std::u16string ProcessNamespaceTag() {
  static const BootDigits boot = BootIdentity();
  const std::u16string space = PidNamespace();
  if (boot.digits[0] == u'\0' || space.empty()) return {};
  return std::u16string(boot.digits) + u'-' + space;
}

}  // namespace sys
