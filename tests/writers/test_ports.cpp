// The writers' test ports: the recording memory port and the sparse 64-bit port.
#include "test_ports.h"

#include <algorithm>
#include <cstring>

#include "zavo/frame/result_codes.h"

namespace writers_test {

// Stands in for real files, keeping what a writer sends so that a test can look at it afterwards.
// The 32-bit port holds its contents in one vector that its Size, Read and Write share, and it
// logs a write before deciding whether to fail it. The 64-bit port never holds full contents:
// Write moves the end and the byte total, and copies small blocks into a list that BytesAt later
// replays in order.
MemoryPort::MemoryPort(bool* destroyed)
    : Korrin::CPort(Korrin::kAccessMode_ReadWrite, 0), destroyed_(destroyed) {}

MemoryPort::~MemoryPort() {
  if (destroyed_ != nullptr) *destroyed_ = true;
}

ResultCode MemoryPort::Size(std::uint32_t newSize) {
  bytes.resize(newSize);
  return 0;
}

std::uint32_t MemoryPort::Size() const { return static_cast<std::uint32_t>(bytes.size()); }

ResultCode MemoryPort::Close() { return 0; }

ResultCode MemoryPort::Read(std::uint32_t position, std::int32_t length, void* destination) const {
  if (length < 0 || position + static_cast<std::size_t>(length) > bytes.size()) {
    return kErr_FileRead;
  }
  std::memcpy(destination, bytes.data() + position, static_cast<std::size_t>(length));
  return 0;
}

ResultCode MemoryPort::Write(std::uint32_t position, std::int32_t length, const void* source) {
  // Logged before any failure is decided, so refused writes appear here too. Only the source
  // pointer is kept, not the bytes behind it.
  writes.push_back({position, length, source});
  if (failingWrites != 0) {
    // Only a positive count runs down: 2 refuses two writes and lets the third through, while -1
    // stays as it is.
    if (failingWrites > 0) --failingWrites;
    return kErr_FileWrite;
  }
  const auto wanted = static_cast<std::size_t>(length);
  // With room 10, a write of 4 bytes at position 8 stores 2 and then reports failure.
  const std::size_t count = position >= room ? 0 : std::min(wanted, room - position);
  if (bytes.size() < position + count) bytes.resize(position + count);
  std::memcpy(bytes.data() + position, source, count);
  return count == wanted ? 0 : kErr_FileWrite;
}

ResultCode MemoryPort::Flush() {
  ++flushes;
  return failFlush ? kErr_FileWrite : 0;
}

SparsePortEx::SparsePortEx() : Korrin::CPortEx(Korrin::kAccessMode_ReadWrite, 0) {}

ResultCode SparsePortEx::Size(unsigned long long newSize) {
  end = newSize;
  return 0;
}

unsigned long long SparsePortEx::Size() const { return end; }

ResultCode SparsePortEx::Close() { return 0; }

ResultCode SparsePortEx::Read(unsigned long long, std::int32_t, void*) const {
  return kErr_FileRead;
}

ResultCode SparsePortEx::Write(unsigned long long position, std::int32_t length,
                               const void* source) {
  const auto count = static_cast<std::size_t>(length);
  bytesWritten += count;
  // A write can only raise the end, so rewriting a header at position 0 leaves the size alone.
  end = std::max(end, position + count);
  if (count <= 4096) {
    const auto* first = static_cast<const unsigned char*>(source);
    kept_.push_back({position, std::vector<unsigned char>(first, first + count)});
  }
  return 0;
}

std::vector<unsigned char> SparsePortEx::BytesAt(unsigned long long position,
                                                 std::size_t length) const {
  std::vector<unsigned char> result(length, 0xEE);
  for (const KeptWrite& write : kept_) {
    for (std::size_t i = 0; i < write.bytes.size(); ++i) {
      const unsigned long long at = write.position + i;
      // Clips each kept write to the requested range. For position 100 and length 4, a 4-byte
      // write at 98 fills only result[0] and result[1].
      if (at >= position && at < position + length) result[at - position] = write.bytes[i];
    }
  }
  return result;
}

}  // namespace writers_test
