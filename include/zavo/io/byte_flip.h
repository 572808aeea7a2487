// Byte-order reversal of values and buffers.
#pragma once

#include <cstdint>

#include "zavo/types.h"

namespace Korrin {

// The two bytes swapped.
ZAVO_API std::uint16_t FlipShortBytes(std::uint16_t value);
// The two bytes swapped.
ZAVO_API std::int16_t FlipShort(std::int16_t value);
// The four bytes reversed.
ZAVO_API std::uint32_t FlipIntBytes(std::uint32_t value);
// The four bytes reversed.
ZAVO_API std::int32_t FlipInteger(std::int32_t value);
// Reverses `length` bytes in place; a length of 1 or less changes nothing.
ZAVO_API void Flip(void* bytes, std::int32_t length);
// Swaps the two bytes of every code unit.
ZAVO_API void FlipString(String16& text);

}  // namespace Korrin
