// CWriteStream: a buffer of pending bytes written to a 32-bit or 64-bit port when it fills, on
// Flush, on a change of position and at destruction.
#include "zavo/io/write_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "io/byte_order.h"
#include "io/port_release.h"
#include "io/reentrant_lock.h"
#include "io/small_copy.h"
#include "io/stream_count.h"
#include "zavo/frame/result_codes.h"

namespace Korrin {
namespace {

// A port moves at most this many bytes a call (its lengths are signed 32-bit).
constexpr std::uint32_t kLargestPortLength = std::numeric_limits<std::int32_t>::max();

}  // namespace

struct WriteStreamState {
  WriteStreamState(CPort* target, CPortEx* targetEx, bool owned, KorrByteOrdering order,
                   std::uint32_t bufferSize, std::uint32_t startPosition, bool closeWhenDone)
      : buffer(new unsigned char[bufferSize]),
        bufferStart(buffer.get()),
        bufferEnd(bufferStart + bufferSize),
        writePointer(bufferStart),
        byteOrdering(order),
        port(target),
        portEx(targetEx),
        position(startPosition),
        closePort(closeWhenDone),
        ownsPort(owned) {}

  std::uint32_t refCount = 0;
  std::unique_ptr<unsigned char[]> buffer;
  unsigned char* bufferStart;
  unsigned char* bufferEnd;
  unsigned char* writePointer;  // the next free byte; the bytes before it are pending
  KorrByteOrdering byteOrdering;
  CPort* port;                  // set when the stream writes to a 32-bit port
  CPortEx* portEx;              // set when the stream writes to a 64-bit port
  unsigned long long position;  // where the pending bytes go
  bool closePort;
  bool ownsPort;
  // The port's answer to the first write it refused, 0 while none was. The refused bytes count
  // as written, so anything the stream wrote after them would leave a hole before it: a failed
  // stream puts and moves nothing more and answers every such call with this code.
  ResultCode failure = 0;
  ReentrantLock lock;

  [[nodiscard]] std::uint32_t Capacity() const {
    return static_cast<std::uint32_t>(bufferEnd - bufferStart);
  }
  [[nodiscard]] std::uint32_t Pending() const {
    return static_cast<std::uint32_t>(writePointer - bufferStart);
  }
  [[nodiscard]] std::uint32_t Free() const {
    return static_cast<std::uint32_t>(bufferEnd - writePointer);
  }

  // Copies a typed value's bytes into the buffer when they fit there and the stream has not
  // failed, and says whether it did; otherwise puts nothing.
  template <class Value>
  bool Buffer(const Value& value) {
    if (failure != 0 || Free() < sizeof value) return false;
    std::memcpy(writePointer, &value, sizeof value);
    writePointer += sizeof value;
    return true;
  }
};

using Hold = std::lock_guard<ReentrantLock>;

CWriteStream::CWriteStream(CPort* port, CPortEx* portEx, bool ownsPort,
                           KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                           std::uint32_t startPosition, bool closePort)
    : state_(std::make_unique<WriteStreamState>(port, portEx, ownsPort, byteOrdering, bufferSize,
                                                startPosition, closePort)) {}

CWriteStream::CWriteStream(CPort* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                           std::uint32_t startPosition, bool closePort)
    : CWriteStream(port, nullptr, true, byteOrdering, bufferSize, startPosition, closePort) {}

CWriteStream::CWriteStream(CPort& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                           std::uint32_t startPosition, bool closePort)
    : CWriteStream(&port, nullptr, false, byteOrdering, bufferSize, startPosition, closePort) {}

CWriteStream::CWriteStream(CPortEx* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                           std::uint32_t startPosition, bool closePort)
    : CWriteStream(nullptr, port, true, byteOrdering, bufferSize, startPosition, closePort) {}

CWriteStream::CWriteStream(CPortEx& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                           std::uint32_t startPosition, bool closePort)
    : CWriteStream(nullptr, &port, false, byteOrdering, bufferSize, startPosition, closePort) {}

CWriteStream::~CWriteStream() {
  try {
    Flush(0);
  } catch (...) {
    // Destruction goes on: the pending bytes are lost either way.
  }
  state_->buffer.reset();
  LetGoOfPort(state_->port, state_->closePort, state_->ownsPort);
  LetGoOfPort(state_->portEx, state_->closePort, state_->ownsPort);
}

ResultCode CWriteStream::QueryInterface(const _VGUID&, void**) { return kErr_NoInterface; }

std::uint32_t CWriteStream::AddRef() { return RaisedCount(state_->lock, state_->refCount); }

std::uint32_t CWriteStream::Release() {
  const std::uint32_t count = LoweredCount(state_->lock, state_->refCount);
  delete this;
  return count;
}

ResultCode CWriteStream::GetPos(std::uint32_t* position) const {
  if (position == nullptr) return kErr_NullPointer;
  Hold hold(state_->lock);
  *position = static_cast<std::uint32_t>(state_->position + state_->Pending());
  return 0;
}

ResultCode CWriteStream::GetPosW(unsigned long long* position) const {
  if (position == nullptr) return kErr_NullPointer;
  Hold hold(state_->lock);
  *position = state_->position + state_->Pending();
  return 0;
}

// The 32-bit target is this class's own 64-bit move, widened without sign, whatever a derived
// stream makes of SetPosW. It is compared with the whole position: on a 64-bit port beyond
// 4 GiB the 32-bit position only shares its low bits with the target, and taking that for
// "already there" would send the next bytes over data 4 GiB further on.
ResultCode CWriteStream::SetPos(std::uint32_t position) { return CWriteStream::SetPosW(position); }

ResultCode CWriteStream::SetPosW(unsigned long long position) {
  Hold hold(state_->lock);
  if (state_->failure != 0) return state_->failure;
  unsigned long long current = 0;
  if (const ResultCode result = GetPosW(&current)) return result;
  if (position == current) return 0;
  if (const ResultCode result = Flush(1)) return result;
  state_->writePointer = state_->bufferStart;
  state_->position = position;
  return 0;
}

ResultCode CWriteStream::Write(std::uint32_t length, const void* source) {
  if (source == nullptr && length != 0) return kErr_NullPointer;
  Hold hold(state_->lock);
  WriteStreamState& s = *state_;
  if (s.failure != 0) return s.failure;
  const auto* bytes = static_cast<const unsigned char*>(source);
  const std::uint32_t free = s.Free();
  if (length <= free) {
    CopyBytes(s.writePointer, bytes, length);
    s.writePointer += length;
    return 0;
  }
  if (free > 0) std::memcpy(s.writePointer, bytes, free);
  s.writePointer = s.bufferEnd;
  length -= free;
  bytes += free;
  if (const ResultCode result = Flush(0)) return result;
  if (length > s.Capacity() / 2) {
    const ResultCode result = WriteToPort(s.position, length, bytes);
    s.position += length;
    return result;
  }
  return length > 0 ? Write(length, bytes) : 0;
}

ResultCode CWriteStream::Flush(unsigned char flushPort) {
  Hold hold(state_->lock);
  WriteStreamState& s = *state_;
  if (s.failure != 0) return s.failure;
  const std::uint32_t pending = s.Pending();
  if (pending == 0) return 0;
  const ResultCode result = WriteToPort(s.position, pending, s.bufferStart);
  // The bytes count as written even when the port refused them; the stream has failed then.
  s.position += pending;
  s.writePointer = s.bufferStart;
  if (result != 0) return result;
  if (flushPort == 0) return 0;
  return s.port != nullptr ? s.port->Flush() : s.portEx->Flush();
}

ResultCode CWriteStream::WriteToPort(unsigned long long position, std::uint32_t length,
                                     const unsigned char* source) {
  WriteStreamState& s = *state_;
  if (s.port == nullptr && s.portEx == nullptr) return kErr_NullPointer;
  while (length > 0) {
    const std::uint32_t count = std::min(length, kLargestPortLength);
    const auto portLength = static_cast<std::int32_t>(count);
    // A 32-bit port receives the low 32 bits of the position.
    const ResultCode result =
        s.port != nullptr ? s.port->Write(static_cast<std::uint32_t>(position), portLength, source)
                          : s.portEx->Write(position, portLength, source);
    if (result != 0) {
      s.failure = result;
      return result;
    }
    position += count;
    source += count;
    length -= count;
  }
  return 0;
}

// A stream whose dynamic type is this class has this class's slots, so an operation may do
// their work itself, under the lock it already holds, instead of calling them: the outcome is
// the same, without a virtual call and a nested lock for each. A derived stream goes through
// the slots, since it may override them. The type's identity is that of the library's own
// virtual table; an object that differs is treated as derived, which is always correct.
bool CWriteStream::SlotsAreOwn() const { return &typeid(*this) == &typeid(CWriteStream); }

ResultCode CWriteStream::PutByte(unsigned char value) {
  Hold hold(state_->lock);
  if (SlotsAreOwn() && state_->Buffer(value)) return 0;
  return Write(1, &value);
}

ResultCode CWriteStream::PutBool(unsigned char value) {
  Hold hold(state_->lock);
  if (SlotsAreOwn() && state_->Buffer(value)) return 0;
  return PutByte(value);
}

// An integer in the stream's byte order. When all its bytes fit in the buffer and the PutByte
// slot is this class's own, they go there in one step, as putting them one by one would leave
// them. Otherwise they take the general way: little-endian through the Write slot, big-endian
// one by one through the PutByte slot, so that a stream overriding it sees every byte and a
// value that does not fit flushes exactly where single bytes would.
// Inlined into each typed call: as an out-of-line member of an exported class it would be
// called through the dynamic linker's table, which costs the typed calls a tenth of their time.
template <class Value>
[[gnu::always_inline]] inline ResultCode CWriteStream::PutInteger(Value value) {
  const bool flip = FlipBytes();
  if (SlotsAreOwn() && state_->Buffer(flip ? ReversedBytes(value) : value)) return 0;
  // A little-endian stream takes the value's bytes in one write; a big-endian one goes as its
  // slots would. Decided from `flip` and the machine's order, which the compiler knows, so a
  // little-endian machine tests the one flag it has already read.
  if (IsLittleEndianStream(flip)) {
    const Value ordered = flip ? ReversedBytes(value) : value;
    return Write(sizeof ordered, &ordered);
  }
  return PutBigEndian(value);
}

// The value's bytes one by one through PutByte, most significant first, stopping at the first
// failure.
template <class Value>
ResultCode CWriteStream::PutBigEndian(Value value) {
  for (std::size_t index = 0; index < sizeof value; ++index) {
    const auto byte = static_cast<unsigned char>(value >> (8 * (sizeof value - 1 - index)));
    if (const ResultCode result = PutByte(byte); result != 0) return result;
  }
  return 0;
}

ResultCode CWriteStream::PutShort(std::int16_t value) {
  Hold hold(state_->lock);
  return PutInteger(static_cast<std::uint16_t>(value));
}

ResultCode CWriteStream::PutInt(std::int32_t value) {
  Hold hold(state_->lock);
  return PutInteger(static_cast<std::uint32_t>(value));
}

ResultCode CWriteStream::PutInt64(long long value) {
  Hold hold(state_->lock);
  return PutInteger(static_cast<unsigned long long>(value));
}

ResultCode CWriteStream::PutFloat(float value) {
  Hold hold(state_->lock);
  if (FlipBytes()) value = ReversedBytes(value);
  if (SlotsAreOwn() && state_->Buffer(value)) return 0;
  return Write(sizeof value, &value);
}

ResultCode CWriteStream::PutDouble(double value) {
  Hold hold(state_->lock);
  if (FlipBytes()) value = ReversedBytes(value);
  if (SlotsAreOwn() && state_->Buffer(value)) return 0;
  return Write(sizeof value, &value);
}

ResultCode CWriteStream::PutZeroPadding(std::int32_t count) {
  Hold hold(state_->lock);
  ResultCode result = 0;
  // A failure does not stop the loop; after a refused write every later zero is refused too.
  for (std::int32_t index = 0; index < count; ++index) result = PutByte(0);
  return result;
}

// The byte order never changes after construction, so it is read without the lock.
bool CWriteStream::FlipBytes() const { return ConvertsOnThisMachine(state_->byteOrdering); }

}  // namespace Korrin
