// Process and thread identifiers.
#pragma once

#include <cstdint>

#include "ostrum/export.h"

namespace ostrum::threads {

// The system's identifier of the calling process.
OSTRUM_API std::uint32_t GetCurrentProcessID();
// The system's identifier of the calling thread.
OSTRUM_API std::uint32_t GetCurrentThreadID();

}  // namespace ostrum::threads
