// Process and thread identifiers.
#pragma once

#include <cstdint>

namespace sys {

std::uint32_t CurrentProcessId();
// A number for the calling thread, unique among the process's live threads.
std::uint32_t CurrentThreadId();

}  // namespace sys
