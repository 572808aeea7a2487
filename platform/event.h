// Auto-reset events: one thread signals, one waiting thread is released.
#pragma once

#include <cstdint>

namespace sys {

struct EventObject;
using EventHandle = EventObject*;

inline constexpr std::uint32_t kWaitWithoutLimit = 0xFFFFFFFF;  // INFINITE

enum class EventWaitResult { kSignaled, kTimedOut, kFailed };

// An unnamed auto-reset event, not signalled (CreateEventA), or null when none can be made.
EventHandle NewAutoResetEvent();
// Null is ignored.
void CloseEvent(EventHandle event);

// Sets the event: one waiting thread is released and the event falls back to unsignalled; with
// no thread waiting it stays signalled until the next wait takes it.
void SignalEvent(EventHandle event);

// Waits for the event at most `timeout` milliseconds; kWaitWithoutLimit waits without limit.
// A null event fails.
EventWaitResult WaitForEvent(EventHandle event, std::uint32_t timeout);

}  // namespace sys
