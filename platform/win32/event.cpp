// Auto-reset events, Windows side: CreateEventA, SetEvent, WaitForSingleObject. A seam handle
// is the system's handle.
#include "platform/event.h"

#include "platform/win32/windows_api.h"

namespace sys {
namespace {

HANDLE SystemHandle(EventHandle event) { return reinterpret_cast<HANDLE>(event); }

}  // namespace

EventHandle NewAutoResetEvent() {
  // Default security, auto-reset, not signalled, no name.
  return reinterpret_cast<EventHandle>(CreateEventA(nullptr, FALSE, FALSE, nullptr));
}

void CloseEvent(EventHandle event) {
  if (event != nullptr) CloseHandle(SystemHandle(event));
}

void SignalEvent(EventHandle event) {
  if (event != nullptr) SetEvent(SystemHandle(event));
}

EventWaitResult WaitForEvent(EventHandle event, std::uint32_t timeout) {
  static_assert(kWaitWithoutLimit == INFINITE);
  if (event == nullptr) return EventWaitResult::kFailed;
  switch (WaitForSingleObject(SystemHandle(event), timeout)) {
    case WAIT_OBJECT_0:
      return EventWaitResult::kSignaled;
    case WAIT_TIMEOUT:
      return EventWaitResult::kTimedOut;
    default:
      return EventWaitResult::kFailed;
  }
}

}  // namespace sys
