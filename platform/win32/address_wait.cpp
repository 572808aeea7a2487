// Sleeping on a value, Windows side: WaitOnAddress and WakeByAddressSingle (Windows 8 and
// later; the synchronization library). The system compares the value and queues the sleeper
// as one step against the wake.
#include "platform/address_wait.h"

#include "platform/win32/windows_api.h"

namespace sys {

void WaitWhileEqual(const std::atomic<int>& value, int expected) {
  // Without a time-out WaitOnAddress fails only for bad arguments; the caller checks again.
  static_cast<void>(
      WaitOnAddress(const_cast<std::atomic<int>*>(&value), &expected, sizeof expected, INFINITE));
}

void WakeOneWaiter(std::atomic<int>& value) { WakeByAddressSingle(&value); }

}  // namespace sys
