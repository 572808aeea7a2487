// Sleeping on a 32-bit value until another thread changes it and wakes the sleeper: the
// system's own primitive (a futex on Linux, WaitOnAddress on Windows). The library's locks
// sleep through this rather than std::atomic::wait, whose fallback in some runtimes (the
// mingw-w64 one among them) checks the value outside the lock its wake takes, and so can lose
// a wake-up for good.
#pragma once

#include <atomic>

namespace sys {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the system waits on the atomic's own 32-bit value");

// Sleeps while `value` holds `expected`. The check and the sleep are one step against
// WakeOneWaiter, so a wake that follows a change is never lost. It may also return without
// a change (a spurious wake or an interruption): callers check the value again.
void WaitWhileEqual(const std::atomic<int>& value, int expected);

// Wakes one thread sleeping in WaitWhileEqual on `value`, if there is one.
void WakeOneWaiter(std::atomic<int>& value);

}  // namespace sys
