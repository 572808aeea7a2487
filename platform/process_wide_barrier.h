// A memory barrier on every running thread of the process at once, issued by one thread. It
// lets a lock be biased to one thread: the owner's fast path orders its own store and load with
// a compiler fence only, and the rare thread that revokes the bias pays for the hardware fence
// on the owner's behalf (an asymmetric Dekker handshake).
#pragma once

namespace sys {

// Whether a lock may be biased now: the process has the fast barrier. The first call sets the
// barrier up. The answer turns false for good once the system refuses the fast barrier (a
// sandbox that denies it after start-up); it never turns true afterwards.
[[nodiscard]] bool HasProcessWideBarrier();

// When it returns true, every thread of the process has executed a full memory barrier since
// the call began (a thread that was not running meanwhile passed through one when it was
// switched out), and the caller's own accesses before the call are ordered before it. Once the
// system refuses the fast barrier, the same is had the slow way, at a cost of milliseconds.
// False when neither way is open: nothing was ordered. For locks biased while
// HasProcessWideBarrier answered true.
[[nodiscard]] bool ProcessWideBarrier();

}  // namespace sys
