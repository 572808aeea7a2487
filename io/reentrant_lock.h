// The lock of a stream: recursive, like a Windows critical section, because the stream's
// operations call one another through their virtual slots while holding it. A typed read or
// write on a derived stream, which goes through the slots, takes it two to nine times (a
// stream of the library's own type takes it once); taking it again on the thread that holds it
// costs a comparison of the thread's tag (a register read on Linux x86-64, not a call).
//
// A stream is nearly always used by one thread, so the lock is biased to the first thread that
// takes it: that thread takes it with plain stores and loads and leaves it with a plain store,
// with no atomic read-modify-write and no fence that the processor executes (an asymmetric
// Dekker handshake: the owner announces itself, then looks whether the bias was revoked). The
// first other thread to take it revokes the bias, once in the lock's life: it makes every
// running thread of the process execute a memory barrier (the system's process-wide barrier)
// and waits for the owner to leave, which may take as long as the owner holds the lock. From
// then on every thread, the first one too, takes the lock unbiased: one atomic
// compare-exchange to take it when it is free, one exchange to leave it; only a thread that
// finds it taken sleeps, and only then does leaving it wake one sleeper. Where the system has
// no process-wide barrier, and under ThreadSanitizer, the lock is never biased; nor is it once
// the system has refused the barrier (a sandbox installed after start-up). A lock biased
// before that is revoked through the barrier's slow way; where even that is refused, the
// revoker waits for the owner to hand the bias over, which it does at its next take or
// release of the lock: never are two threads inside, and the process goes on.
#pragma once

#include <atomic>

#include "platform/thread_tag.h"

namespace Korrin {

class ReentrantLock {
public:
  void lock() {
    const sys::ThreadTag self = sys::CurrentThreadTag();
    // Only this thread can have stored its own identity, so a relaxed read is enough.
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    const bool throughBias = TakeBias(self);
    if (!throughBias) [[unlikely]] {
      AcquireUnbiased();
    }
    heldThroughBias_ = throughBias;
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(sys::kNoThread, std::memory_order_relaxed);
    if (kBiasBuilt && heldThroughBias_) [[likely]] {
      biasHeld_.store(0, std::memory_order_release);
      if (revoked_.load(std::memory_order_relaxed) != 0) [[unlikely]] {
        HandOverBias();
      }
      return;
    }
    if (state_.exchange(kFree, std::memory_order_release) == kTakenWithSleepers) WakeOneSleeper();
  }

  // Whether a process can bias its locks: it has a process-wide barrier and the build is not
  // one for ThreadSanitizer.
  [[nodiscard]] static bool CanBias();

  // Whether the lock is biased to one thread now (taken by it at least once, not revoked).
  [[nodiscard]] bool IsBiased() const {
    return biasedThread_.load(std::memory_order_relaxed) != sys::kNoThread &&
           revoked_.load(std::memory_order_relaxed) == 0;
  }

private:
  static constexpr int kFree = 0;
  static constexpr int kTaken = 1;
  static constexpr int kTakenWithSleepers = 2;

  // ThreadSanitizer cannot see the order that the process-wide barrier gives the owner's
  // plain store and load, so it would report every biased take as a race: its builds never
  // bias, and test the unbiased lock.
#if defined(__SANITIZE_THREAD__)
  static constexpr bool kBiasBuilt = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
  static constexpr bool kBiasBuilt = false;
#else
  static constexpr bool kBiasBuilt = true;
#endif
#else
  static constexpr bool kBiasBuilt = true;
#endif

  // The owner's side of the handshake. The compiler fence keeps the store of biasHeld_ before
  // the load of revoked_; the processor may still reorder them, which the revoker's
  // process-wide barrier makes up for: either the owner sees the revocation, or the revoker,
  // after its barrier, sees biasHeld_ and waits for the owner to leave.
  bool TakeBias(sys::ThreadTag self) {
    if constexpr (!kBiasBuilt) {
      return false;
    } else {
      if (revoked_.load(std::memory_order_relaxed) != 0) [[unlikely]] {
        return false;
      }
      const sys::ThreadTag biased = biasedThread_.load(std::memory_order_relaxed);
      if (biased != self) [[unlikely]] {
        if (biased != sys::kNoThread || !ClaimBias(self)) return false;
      }
      biasHeld_.store(1, std::memory_order_relaxed);
      std::atomic_signal_fence(std::memory_order_seq_cst);
      if (revoked_.load(std::memory_order_relaxed) == 0) [[likely]] {
        return true;
      }
      biasHeld_.store(0, std::memory_order_release);
      return false;
    }
  }

  // The uncontended case inline; a lock that is taken is waited for out of line, and the bias
  // is revoked out of line, once.
  void AcquireUnbiased() {
    int seen = kFree;
    if (!state_.compare_exchange_strong(seen, kTaken, std::memory_order_acquire,
                                        std::memory_order_relaxed)) {
      WaitForRelease(seen);
    }
    // Read under the unbiased lock: a revoker sets revoked_ and waits for the owner before it
    // leaves the lock, so whoever takes the lock after it sees the bias revoked.
    if constexpr (kBiasBuilt) {
      if (revoked_.load(std::memory_order_relaxed) == 0) RevokeBias();
    }
  }
  bool ClaimBias(sys::ThreadTag self);
  void RevokeBias();
  // The owner's side of a revocation without a barrier, called outside the lock once it has
  // seen the bias revoked: it is out, and will never again take the lock through the bias.
  void HandOverBias();
  void HandOverBiasIfHeldBy(sys::ThreadTag self);
  void WaitForRelease(int seen);
  void WakeOneSleeper();

  std::atomic<int> state_{kFree};
  std::atomic<sys::ThreadTag> owner_{};
  unsigned depth_ = 0;                          // touched by the owner only
  bool heldThroughBias_ = false;                // touched by the owner only
  std::atomic<int> revoked_{0};                 // 0, then 1 for good
  std::atomic<sys::ThreadTag> biasedThread_{};  // set once, by the first thread to take it
  std::atomic<int> biasHeld_{0};                // written by the biased thread only
  // 0, then 1 for good once no take can go through the bias any more: the owner handed it
  // over, or the revoker proved it out, or the lock was never biased.
  std::atomic<int> biasSettled_{0};
};

}  // namespace Korrin
