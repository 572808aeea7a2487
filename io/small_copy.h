// Copying the few bytes of a typed value between a stream's buffer and the caller.
#pragma once

#include <cstdint>
#include <cstring>

namespace Korrin {

// Typed values are a few bytes: those are copied here rather than by a library call.
inline void CopyBytes(unsigned char* destination, const unsigned char* source,
                      std::uint32_t length) {
  if (length > 8) {
    std::memcpy(destination, source, length);
    return;
  }
  for (std::uint32_t index = 0; index < length; ++index) destination[index] = source[index];
}

}  // namespace Korrin
