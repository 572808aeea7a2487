// The slow paths of the stream lock: claiming and revoking its bias, sleeping on a lock that
// another thread holds, and waking a sleeper when leaving it. Sleeping and waking go to the
// system's own wait on the lock's state, never to std::atomic::wait, whose fallback in the
// Windows build's runtime can lose a wake-up.
#include "io/reentrant_lock.h"

#include <chrono>
#include <thread>

#include "platform/address_wait.h"
#include "platform/process_wide_barrier.h"

namespace Korrin {
namespace {

// A revoker that finds the owner inside the lock yields this many times before it sleeps
// between looks: the owner usually leaves within a typed call, but it may hold the lock across
// a slow write to its port.
constexpr int kYieldsBeforeSleeping = 64;
constexpr auto kSleepBetweenLooks = std::chrono::microseconds(50);

// Looks until `done` holds: the owner usually answers within a typed call.
template <class Condition>
void WaitUntil(Condition done) {
  for (int look = 0; !done(); ++look) {
    if (look < kYieldsBeforeSleeping) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(kSleepBetweenLooks);
    }
  }
}

}  // namespace

bool ReentrantLock::CanBias() { return kBiasBuilt && sys::HasProcessWideBarrier(); }

// The tag of a biased thread that has ended may be given to a new thread, which then inherits
// the bias: the system's end of one thread and start of the next order the two, as they would
// any other data the old thread left behind.
bool ReentrantLock::ClaimBias(sys::ThreadTag self) {
  if (!sys::HasProcessWideBarrier()) {
    // Marks the lock as never to be biased, so that no later take comes here again.
    biasSettled_.store(1, std::memory_order_relaxed);
    revoked_.store(1, std::memory_order_relaxed);
    return false;
  }
  sys::ThreadTag unclaimed = sys::kNoThread;
  return biasedThread_.compare_exchange_strong(unclaimed, self, std::memory_order_relaxed);
}

// Called holding the unbiased lock, so no other thread revokes at the same time and none takes
// the lock until the owner is out.
//
// Without any barrier, biasHeld_ may read 0 while the owner is inside: its store of 1 can
// still be on its way. Then only the owner's own word proves it out, and the revoker waits for
// it for as long as the owner neither takes nor releases the lock.
void ReentrantLock::RevokeBias() {
  revoked_.store(1, std::memory_order_seq_cst);
  if (sys::ProcessWideBarrier()) [[likely]] {
    WaitUntil([this] { return biasHeld_.load(std::memory_order_acquire) == 0; });
    biasSettled_.store(1, std::memory_order_relaxed);
  } else {
    WaitUntil([this] { return biasSettled_.load(std::memory_order_acquire) != 0; });
  }
}

void ReentrantLock::HandOverBias() { biasSettled_.store(1, std::memory_order_release); }

void ReentrantLock::HandOverBiasIfHeldBy(sys::ThreadTag self) {
  if (biasedThread_.load(std::memory_order_relaxed) == self) HandOverBias();
}

void ReentrantLock::WaitForRelease(int seen) {
  // The biased thread comes here only once it has seen the bias revoked, and a revoker that
  // had no barrier holds the lock until it is handed the bias.
  if (biasSettled_.load(std::memory_order_relaxed) == 0) {
    HandOverBiasIfHeldBy(sys::CurrentThreadTag());
  }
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
