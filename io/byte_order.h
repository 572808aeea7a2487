// Which byte order a stream's data has and whether it is the machine's own.
#pragma once

#include <bit>

#include "zavo/io/stream_interfaces.h"

namespace Korrin {

inline constexpr bool kMachineIsBigEndian = std::endian::native == std::endian::big;

// Every order other than kByteOrder_LittleEndian is big-endian.
constexpr bool IsBigEndianOrder(KorrByteOrdering order) { return order != kByteOrder_LittleEndian; }

// Whether a value's bytes must be reversed between the machine's memory and a stream of `order`.
constexpr bool ConvertsOnThisMachine(KorrByteOrdering order) {
  return IsBigEndianOrder(order) != kMachineIsBigEndian;
}

// Whether a stream that answers `flipBytes` from FlipBytes() stores its values little-endian.
constexpr bool IsLittleEndianStream(bool flipBytes) { return flipBytes == kMachineIsBigEndian; }

}  // namespace Korrin
