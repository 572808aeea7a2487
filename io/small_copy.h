// Copying the few bytes of a typed value between a stream's buffer and the caller, and
// reversing their order.
#pragma once

#include <bit>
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

// The value with its bytes in the opposite order, in one instruction where the processor has
// one.
template <class Value>
Value ReversedBytes(Value value) {
  if constexpr (sizeof value == 2) {
    return std::bit_cast<Value>(__builtin_bswap16(std::bit_cast<std::uint16_t>(value)));
  } else if constexpr (sizeof value == 4) {
    return std::bit_cast<Value>(__builtin_bswap32(std::bit_cast<std::uint32_t>(value)));
  } else {
    static_assert(sizeof value == 8);
    return std::bit_cast<Value>(__builtin_bswap64(std::bit_cast<std::uint64_t>(value)));
  }
}

}  // namespace Korrin
