// The slow paths of the stream lock: sleeping on a lock that another thread holds, and waking
// a sleeper when leaving it.
#include "io/reentrant_lock.h"

namespace Korrin {

void ReentrantLock::WaitForRelease(int seen) {
  // Marks the lock as slept on before sleeping, so that its holder wakes a sleeper.
  if (seen != kTakenWithSleepers)
    seen = state_.exchange(kTakenWithSleepers, std::memory_order_acquire);
  while (seen != kFree) {
    state_.wait(kTakenWithSleepers, std::memory_order_relaxed);
    seen = state_.exchange(kTakenWithSleepers, std::memory_order_acquire);
  }
}

void ReentrantLock::WakeOneSleeper() { state_.notify_one(); }

}  // namespace Korrin
