// The lock of a stream: recursive, like a Windows critical section, because the stream's
// operations call one another through their virtual slots while holding it. Taking it again on
// the thread that holds it costs a comparison, not an atomic operation: a typed read or write
// takes it two to nine times.
#pragma once

#include <atomic>
#include <mutex>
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
    mutex_.lock();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
  }

private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  unsigned depth_ = 0;  // touched by the owner only
};

}  // namespace Korrin
