// The slow paths of the stream lock: sleeping on a lock that another thread holds, and waking
// a sleeper when leaving it. Both go to the system's own wait on the lock's state, never to
// std::atomic::wait, whose fallback in the Windows build's runtime can lose a wake-up.
#include "io/reentrant_lock.h"

#include "platform/address_wait.h"

namespace Korrin {

void ReentrantLock::WaitForRelease(int seen) {
  // Marks the lock as slept on before sleeping, so that its holder wakes a sleeper.
  if (seen != kTakenWithSleepers)
    seen = state_.exchange(kTakenWithSleepers, std::memory_order_acquire);
  while (seen != kFree) {
    sys::WaitWhileEqual(state_, kTakenWithSleepers);
    seen = state_.exchange(kTakenWithSleepers, std::memory_order_acquire);
  }
}

void ReentrantLock::WakeOneSleeper() { sys::WakeOneWaiter(state_); }

}  // namespace Korrin
