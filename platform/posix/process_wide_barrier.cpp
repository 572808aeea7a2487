// The process-wide barrier, POSIX side: Linux's membarrier, in its private expedited form (an
// interrupt to each processor that runs a thread of this process), which the process must
// register for once. Other systems, and a Linux kernel or sandbox that refuses the call, have
// no barrier, and so no lock is ever biased there.
#include "platform/process_wide_barrier.h"

#include <cstdlib>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace sys {
namespace {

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

#else

bool RegisterForExpeditedBarrier() { return false; }

#endif

}  // namespace

bool HasProcessWideBarrier() {
  static const bool registered = RegisterForExpeditedBarrier();
  return registered;
}

void ProcessWideBarrier() {
#if defined(__linux__) && defined(SYS_membarrier)
  // Once registered, the call fails only for bad arguments. A barrier that silently did not
  // happen would let two threads into a biased lock at once, so a failure ends the process.
  if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0) std::abort();
#else
  std::abort();  // HasProcessWideBarrier said no: nothing may call this
#endif
}

}  // namespace sys
