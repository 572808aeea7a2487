// CStaticRamFilePort: reads and writes within a block of the caller's memory, never beyond it.
#include "zavo/io/ram_port.h"

#include <cstring>

#include "zavo/frame/result_codes.h"

namespace Korrin {
namespace {

// Position is tested before the subtraction, which would otherwise wrap. With size 10 and position
// 8, length 2 fits and 3 does not; position 10 admits only length 0.
bool WithinBlock(std::uint32_t position, std::int32_t length, std::uint32_t size) {
  return length >= 0 && position <= size && static_cast<std::uint32_t>(length) <= size - position;
}

}  // namespace

// Keeps the pointer without copying, so the block must outlive the port's use of it; the
// destructor does not free it, whatever ownsResource says.
CStaticRamFilePort::CStaticRamFilePort(void* block, std::uint32_t size, AccessMode mode,
                                       unsigned char ownsResource)
    : CPort(mode, ownsResource), block_(static_cast<unsigned char*>(block)), size_(size) {}

CStaticRamFilePort::~CStaticRamFilePort() = default;

// Reports success but leaves the size as it was.
ResultCode CStaticRamFilePort::Size(std::uint32_t) { return 0; }

std::uint32_t CStaticRamFilePort::Size() const { return size_; }

// Changes no state, so transfers still work afterwards.
ResultCode CStaticRamFilePort::Close() { return 0; }

ResultCode CStaticRamFilePort::Read(std::uint32_t position, std::int32_t length,
                                    void* destination) const {
  if (!WithinBlock(position, length, size_)) return kErr_FileRead;
  // A zero length never touches either pointer; memmove allows a destination overlapping the
  // block.
  if (length > 0) std::memmove(destination, block_ + position, static_cast<std::size_t>(length));
  return 0;
}

ResultCode CStaticRamFilePort::Write(std::uint32_t position, std::int32_t length,
                                     const void* source) {
  // Read makes no such mode check.
  const bool writable = Mode() == kAccessMode_Write || Mode() == kAccessMode_ReadWrite;
  if (!writable || !WithinBlock(position, length, size_)) return kErr_FileWrite;
  if (length > 0) std::memmove(block_ + position, source, static_cast<std::size_t>(length));
  return 0;
}

}  // namespace Korrin
