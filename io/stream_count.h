// A stream's reference count, changed under the stream's own lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "io/reentrant_lock.h"

namespace Korrin {

// Raises the count and returns the new value.
[[nodiscard]] inline std::uint32_t RaisedCount(ReentrantLock& lock, std::uint32_t& count) {
  std::lock_guard<ReentrantLock> hold(lock);
  return ++count;
}

// Lowers the count and returns the new value, which wraps to 0xFFFFFFFF below 0. Release
// destroys the stream whatever the count, so the value only reports; the lock is left before
// the stream goes, since it is part of it.
[[nodiscard]] inline std::uint32_t LoweredCount(ReentrantLock& lock, std::uint32_t& count) {
  std::lock_guard<ReentrantLock> hold(lock);
  return --count;
}

}  // namespace Korrin
