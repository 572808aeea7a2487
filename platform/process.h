// Process and thread identifiers.
#pragma once

#include <cstdint>
#include <string>

namespace sys {

std::uint32_t CurrentProcessId();
// A number for the calling thread, unique among the process's live threads.
std::uint32_t CurrentThreadId();
// Whether a process with this identifier is running. False only when the system says there is
// none (an identifier no process can have is none); a process this one may not look at, or
// may not signal, counts as running. An ended process that its parent has not waited for yet
// counts as running on POSIX.
[[nodiscard]] bool ProcessIsRunning(std::uint32_t processId);

// Names the set of processes that this process's identifiers belong to: this boot of this
// host and, where the system has them, this process's pid namespace. Two processes with the
// same tag number processes alike, so one may ask ProcessIsRunning about an identifier the
// other wrote down; under another tag the same number may be another process, or a process
// this one cannot see. Lower-case hexadecimal digits and '-' only; empty when the system does
// not say, and then no identifier written down elsewhere can be judged.
std::u16string ProcessNamespaceTag();

}  // namespace sys
