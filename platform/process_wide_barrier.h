// A memory barrier on every running thread of the process at once, issued by one thread. It
// lets a lock be biased to one thread: the owner's fast path orders its own store and load with
// a compiler fence only, and the rare thread that revokes the bias pays for the hardware fence
// on the owner's behalf (an asymmetric Dekker handshake).
#pragma once

namespace sys {

// Whether ProcessWideBarrier works in this process. The first call sets the barrier up; the
// answer never changes afterwards.
[[nodiscard]] bool HasProcessWideBarrier();

// When it returns, every thread of the process has executed a full memory barrier since the
// call began (a thread that was not running meanwhile passed through one when it was switched
// out), and the caller's own accesses before the call are ordered before it. Only to be called
// once HasProcessWideBarrier has returned true.
void ProcessWideBarrier();

}  // namespace sys
