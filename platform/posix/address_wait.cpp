// Sleeping on a value, POSIX side: the Linux futex, private to the process. The kernel
// compares the value under the lock of the futex's wait queue, which FUTEX_WAKE takes too.
#include "platform/address_wait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sys {
namespace {

long Futex(const std::atomic<int>& value, int operation, int argument) {
  // The futex word is the atomic's own int (asserted in the header).
  return ::syscall(SYS_futex, reinterpret_cast<const int*>(&value), operation, argument, nullptr,
                   nullptr, 0);
}

}  // namespace

void WaitWhileEqual(const std::atomic<int>& value, int expected) {
  // EAGAIN (the value already changed) and EINTR both return to the caller, who checks again.
  static_cast<void>(Futex(value, FUTEX_WAIT_PRIVATE, expected));
}

void WakeOneWaiter(std::atomic<int>& value) {
  static_cast<void>(Futex(value, FUTEX_WAKE_PRIVATE, 1));
}

}  // namespace sys
