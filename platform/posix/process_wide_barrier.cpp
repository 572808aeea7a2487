// The process-wide barrier, POSIX side: Linux's membarrier, in its private expedited form (an
// interrupt to each processor that runs a thread of this process), which the process must
// register for once. Other systems, and a Linux kernel or sandbox that refuses it at start-up,
// have no barrier, and so no lock is ever biased there.
//
// A sandbox may refuse membarrier later, after locks were biased (a seccomp filter installed
// once the process is running). Those locks are then revoked the slow way: the calling thread
// moves onto each processor in turn. To run a thread, a processor switches away from the one
// it ran, and a switch executes a full barrier on that processor under the scheduler's lock,
// which the moving thread takes too; a thread that moves between processors meanwhile is
// switched out to move. Processors the caller may not run on (offline, or outside its cpuset)
// run no thread of the process, unless the process put its own threads in other cgroups.
#include "platform/process_wide_barrier.h"

#include <atomic>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#endif

namespace sys {
namespace {

// Set once the fast barrier has been refused after its registration: it is not asked again.
std::atomic<bool> expeditedRefused{false};

#if defined(__linux__) && defined(SYS_membarrier)

long Membarrier(int command) { return ::syscall(SYS_membarrier, command, 0U, 0); }

bool RegisterForExpeditedBarrier() {
  const long supported = Membarrier(MEMBARRIER_CMD_QUERY);
  if (supported < 0 || (supported & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0 ||
      (supported & MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0) {
    return false;
  }
  return Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

bool ExpeditedBarrier() {
  if (expeditedRefused.load(std::memory_order_relaxed)) return false;
  if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return true;
  expeditedRefused.store(true, std::memory_order_relaxed);
  return false;
}

bool RunOnlyOn(const cpu_set_t& processors) {
  return ::sched_setaffinity(0, sizeof processors, &processors) == 0;
}

// Moves the calling thread onto every processor it may run on, then back to its own set.
bool BarrierByVisitingEveryProcessor() {
  cpu_set_t own;
  if (::sched_getaffinity(0, sizeof own, &own) != 0) return false;
  const long configured = ::sysconf(_SC_NPROCESSORS_CONF);
  const auto count = static_cast<std::size_t>(std::clamp<long>(configured, 1, CPU_SETSIZE));
  bool visitedEvery = true;
  for (std::size_t processor = 0; processor < count && visitedEvery; ++processor) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    // EINVAL: a processor this thread may not run on, where no thread of the process runs.
    if (!RunOnlyOn(only) && errno != EINVAL) visitedEvery = false;
  }
  return RunOnlyOn(own) && visitedEvery;
}

#else

bool RegisterForExpeditedBarrier() { return false; }
bool ExpeditedBarrier() { return false; }
bool BarrierByVisitingEveryProcessor() { return false; }

#endif

bool Registered() {
  static const bool registered = RegisterForExpeditedBarrier();
  return registered;
}

}  // namespace

bool HasProcessWideBarrier() {
  return Registered() && !expeditedRefused.load(std::memory_order_relaxed);
}

bool ProcessWideBarrier() {
  if (!Registered()) return false;
  return ExpeditedBarrier() || BarrierByVisitingEveryProcessor();
}

}  // namespace sys
