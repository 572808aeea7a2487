// The room a re-encode needs: strictly more free bytes than one and a quarter times the
// source's size, compared as double-precision numbers.
#pragma once

namespace Korrin {

constexpr bool HasRoomForReEncode(unsigned long long freeBytes, unsigned long long sourceSize) {
  return static_cast<double>(freeBytes) > static_cast<double>(sourceSize) * 1.25;
}

}  // namespace Korrin
