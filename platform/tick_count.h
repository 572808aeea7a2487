// Milliseconds since the system started, as GetTickCount gives them (wrapping at 2^32).
#pragma once

#include <cstdint>

namespace sys {

std::uint32_t TickCount();

}  // namespace sys
