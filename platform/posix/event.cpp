// Auto-reset events on POSIX: a flag under a mutex, with a condition variable to wait on.
#include "platform/event.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace sys {

struct EventObject {
  std::mutex mutex;
  std::condition_variable changed;
  bool signaled = false;
};

EventHandle NewAutoResetEvent() {
  try {
    return std::make_unique<EventObject>().release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CloseEvent(EventHandle event) { const std::unique_ptr<EventObject> closed(event); }

void SignalEvent(EventHandle event) {
  if (event == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(event->mutex);
    event->signaled = true;
  }
  event->changed.notify_one();
}

EventWaitResult WaitForEvent(EventHandle event, std::uint32_t timeout) {
  if (event == nullptr) return EventWaitResult::kFailed;
  std::unique_lock<std::mutex> hold(event->mutex);
  const auto isSignaled = [event] { return event->signaled; };
  if (timeout == kWaitWithoutLimit) {
    event->changed.wait(hold, isSignaled);
  } else if (!event->changed.wait_for(hold, std::chrono::milliseconds(timeout), isSignaled)) {
    return EventWaitResult::kTimedOut;
  }
  event->signaled = false;  // auto-reset: this wait takes the signal
  return EventWaitResult::kSignaled;
}

}  // namespace sys
