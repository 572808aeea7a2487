// New globally unique identifiers.
#pragma once

#include <cstdint>

#include "platform/error.h"

namespace sys {

// The Windows GUID layout.
struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

// Makes a new identifier (CoCreateGuid): returns kNone and fills `guid`, or returns a
// Windows error and leaves it as it was.
[[nodiscard]] Error NewGuid(Guid* guid);

}  // namespace sys
