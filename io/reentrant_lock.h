// The lock of a stream: recursive, like a Windows critical section, because the stream's
// operations call one another through their virtual slots while holding it. Taking it again on
// the thread that holds it costs a comparison, not an atomic operation: a typed read or write
// on a derived stream, which goes through the slots, takes it two to nine times (a stream of
// the library's own type takes it once). Taking it when it is free costs one atomic
// compare-exchange and leaving it one exchange; only a thread that finds it taken sleeps, and
// only then does leaving it wake one sleeper.
#pragma once

#include <atomic>
#include <thread>

namespace Korrin {

class ReentrantLock {
public:
  void lock() {
    const std::thread::id self = std::this_thread::get_id();
    // Only this thread can have stored its own identity, so a relaxed read is enough.
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    Acquire();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    if (state_.exchange(kFree, std::memory_order_release) == kTakenWithSleepers) WakeOneSleeper();
  }

private:
  static constexpr int kFree = 0;
  static constexpr int kTaken = 1;
  static constexpr int kTakenWithSleepers = 2;

  // The uncontended case inline; a lock that is taken is waited for out of line.
  void Acquire() {
    int seen = kFree;
    if (!state_.compare_exchange_strong(seen, kTaken, std::memory_order_acquire,
                                        std::memory_order_relaxed)) {
      WaitForRelease(seen);
    }
  }
  void WaitForRelease(int seen);
  void WakeOneSleeper();

  std::atomic<int> state_{kFree};
  std::atomic<std::thread::id> owner_{};
  unsigned depth_ = 0;  // touched by the owner only
};

}  // namespace Korrin
