// Process and thread identifiers.
#pragma once

#include <cstdint>

namespace sys {

std::uint32_t CurrentProcessId();
// A number for the calling thread, unique among the process's live threads.
std::uint32_t CurrentThreadId();
// Whether a process with this identifier is running. False only when the system says there is
// none (an identifier no process can have is none); a process this one may not look at, or
// may not signal, counts as running. An ended process that its parent has not waited for yet
// counts as running on POSIX.
[[nodiscard]] bool ProcessIsRunning(std::uint32_t processId);

}  // namespace sys
