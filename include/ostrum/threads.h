// Process and thread identifiers.
#pragma once

#include <cstdint>

#include "ostrum/export.h"

namespace ostrum::threads {

OSTRUM_API std::uint32_t GetCurrentProcessID();
OSTRUM_API std::uint32_t GetCurrentThreadID();

}  // namespace ostrum::threads
