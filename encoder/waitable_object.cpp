// WaitableObject: an auto-reset event of the seam, signalled and waited for.
#include "platform/event.h"
#include "zavo/encoder/system_services.h"

namespace Korrin {
namespace {

sys::EventHandle EventOf(void* event) { return static_cast<sys::EventHandle>(event); }

}  // namespace

WaitableObject::WaitableObject() : event_(sys::NewAutoResetEvent()) {}

WaitableObject::~WaitableObject() { sys::CloseEvent(EventOf(event_)); }

void WaitableObject::Signal() { sys::SignalEvent(EventOf(event_)); }

VWaitResultType WaitableObject::WaitForSignal(std::int32_t timeout) {
  // -1 is 0xFFFFFFFF, the wait without limit.
  switch (sys::WaitForEvent(EventOf(event_), static_cast<std::uint32_t>(timeout))) {
    case sys::EventWaitResult::kSignaled:
      return kWaitResult_Signaled;
    case sys::EventWaitResult::kTimedOut:
      return kWaitResult_TimedOut;
    case sys::EventWaitResult::kFailed:
      break;
  }
  return kWaitResult_Failed;
}

}  // namespace Korrin
