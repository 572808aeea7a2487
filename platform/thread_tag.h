// The calling thread's identity as one machine word, for a lock that compares it on every take.
// Where the system keeps a per-thread pointer in a register (Linux on x86-64: the thread's
// control block, which no other living thread shares), it is read from there with no call;
// elsewhere it is the address of a per-thread variable, out of line. A tag is never 0, and the
// tag of a thread that has ended may be given to a later thread.
#pragma once

#include <cstdint>

namespace sys {

using ThreadTag = std::uintptr_t;

inline constexpr ThreadTag kNoThread = 0;

// Out of line: the address of a per-thread variable of the seam.
[[nodiscard]] ThreadTag CurrentThreadTagByVariable();

[[nodiscard]] inline ThreadTag CurrentThreadTag() {
#if defined(__linux__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  return reinterpret_cast<ThreadTag>(__builtin_thread_pointer());
#else
  return CurrentThreadTagByVariable();
#endif
}

}  // namespace sys
