// The process-wide barrier, Windows side: FlushProcessWriteBuffers, which makes every
// processor running a thread of the process execute a barrier. It is not offered, so no lock is
// biased on Windows: the Windows build is tested under Wine, whose FlushProcessWriteBuffers
// (Wine 8.0) is an empty stub, and there a biased lock would let two threads in at once.
// Offering it would need a Windows that the tests run on, or a test of the system that tells
// a stub from the real service.
#include "platform/process_wide_barrier.h"

#include "platform/win32/windows_api.h"

namespace sys {

bool HasProcessWideBarrier() { return false; }

bool ProcessWideBarrier() {
  FlushProcessWriteBuffers();
  return true;
}

}  // namespace sys
