// Element arrays on a write stream, in the stream's byte order.
#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "zavo/frame/result_codes.h"
#include "zavo/io/stream_helpers.h"

namespace Korrin {
namespace {

// A copy of the elements with the bytes of each in reverse order.
std::unique_ptr<unsigned char[]> ElementsReversed(const unsigned char* source,
                                                  std::uint32_t elementSize, std::uint32_t total) {
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[total]);
  if (copy == nullptr) return copy;
  for (std::uint32_t start = 0; start < total; start += elementSize) {
    std::reverse_copy(source + start, source + start + elementSize, copy.get() + start);
  }
  return copy;
}

}  // namespace

ResultCode WriteBufferToStream(const void* source, std::uint32_t elementSize,
                               std::uint32_t elementCount, CWriteStream* stream) {
  if (source == nullptr || stream == nullptr) return kErr_BadParameter;
  // A total beyond 32 bits would wrap and write a part of the array as if it were all of it.
  if (elementCount != 0 && elementSize > std::numeric_limits<std::uint32_t>::max() / elementCount) {
    return kErr_BadParameter;
  }
  const std::uint32_t total = elementSize * elementCount;
  if (total == 0) return kErr_BadParameter;
  const auto* bytes = static_cast<const unsigned char*>(source);
  if (!stream->FlipBytes() || elementSize == 1) return stream->Write(total, bytes);
  const std::unique_ptr<unsigned char[]> reversed = ElementsReversed(bytes, elementSize, total);
  if (reversed == nullptr) return kErr_OutOfMemory;
  return stream->Write(total, reversed.get());
}

}  // namespace Korrin
