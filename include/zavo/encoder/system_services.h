// Identifiers, the system time and a waitable signal.
#pragma once

#include <cstdint>

#include "zavo/types.h"

namespace Korrin {

// Makes a new globally unique identifier: kErr_BadParameter for a null out, kErr_Failed (with
// the out record untouched) when the system cannot make one.
ZAVO_API ResultCode VGenerateGUID(_VGUID* guid);

namespace TimeUtils {

// Fills the record with the current time in UTC (`kind` 2); a null out does nothing.
ZAVO_API void GetSystemTime(VDateTime* time);

// The current local time of day as the system's locale shows it, without the date; empty when
// the system cannot format it.
ZAVO_API String16 GetSystemTimeAsString();

}  // namespace TimeUtils

// How WaitForSignal ended.
enum VWaitResultType : std::int32_t {
  kWaitResult_Signaled = 0,  // the object was signalled
  kWaitResult_TimedOut = 1,  // the time ran out first
  kWaitResult_Failed = 2,    // the system could not wait
};

// An auto-reset event: Signal releases one waiting thread, or, with none waiting, the next
// wait. Signal and WaitForSignal are made to be called from different threads. It cannot be
// copied.
class ZAVO_API WaitableObject {
public:
  WaitableObject();
  ~WaitableObject();
  WaitableObject(const WaitableObject&) = delete;
  WaitableObject& operator=(const WaitableObject&) = delete;

  // Releases one waiting thread, or, with none waiting, the next wait.
  void Signal();
  // Waits at most `timeout` milliseconds; -1 waits without limit. Other negative values are
  // taken as unsigned, as the system takes them (-2 waits nearly 50 days).
  VWaitResultType WaitForSignal(std::int32_t timeout);

private:
  void* event_;  // the system's event, or null when none could be made
};

}  // namespace Korrin
