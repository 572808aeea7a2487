// Byte-order reversal of values and buffers.
#include "zavo/io/byte_flip.h"

#include <algorithm>
#include <cstddef>

namespace Korrin {

// The operands are promoted to int, so the left shift leaves bits above 16 that the cast drops:
// 0x1234 gives 0x123412, then 0x3412.
std::uint16_t FlipShortBytes(std::uint16_t value) {
  return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

std::int16_t FlipShort(std::int16_t value) {
  return static_cast<std::int16_t>(FlipShortBytes(static_cast<std::uint16_t>(value)));
}

std::uint32_t FlipIntBytes(std::uint32_t value) {
  // 0x11223344 becomes 0x11 | 0x2200 | 0x330000 | 0x44000000, which is 0x44332211.
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) |
         (value << 24);
}

std::int32_t FlipInteger(std::int32_t value) {
  return static_cast<std::int32_t>(FlipIntBytes(static_cast<std::uint32_t>(value)));
}

void Flip(void* bytes, std::int32_t length) {
  // Also stops a negative length from turning into a huge std::size_t below.
  if (length <= 1) return;
  auto* first = static_cast<unsigned char*>(bytes);
  std::reverse(first, first + static_cast<std::size_t>(length));
}

// Swaps bytes inside each unit; the units keep their order.
void FlipString(String16& text) {
  for (char16_t& unit : text) {
    unit = static_cast<char16_t>(FlipShortBytes(static_cast<std::uint16_t>(unit)));
  }
}

}  // namespace Korrin
