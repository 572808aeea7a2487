// CReadStream: a buffer filled from a 32-bit port, typed reads in the stream's byte order, and
// positions that stay within the buffered bytes when they can.
#include "zavo/io/read_stream.h"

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

// Two bytes is the smallest buffer through which one byte is buffered rather than read
// directly, so that PeekByte can put it back and a forward skip on a sequential port advances.
constexpr std::uint32_t kSmallestCapacity = 2;

std::uint32_t UsableCapacity(std::uint32_t requested) {
  return std::clamp(requested, kSmallestCapacity, kLargestPortLength);
}

}  // namespace

struct ReadStreamState {
  ReadStreamState(CPort* source, bool owned, KorrByteOrdering order, std::uint32_t bufferSize,
                  std::uint32_t startPosition, bool closeWhenDone)
      : buffer(new unsigned char[UsableCapacity(bufferSize)]),
        capacity(UsableCapacity(bufferSize)),
        bufferStart(buffer.get()),
        readPointer(bufferStart),
        dataEnd(bufferStart),
        byteOrdering(order),
        port(source),
        portPosition(startPosition),
        portSize(source != nullptr ? source->Size() : 0),
        closePort(closeWhenDone),
        ownsPort(owned) {}

  std::uint32_t refCount = 1;
  std::unique_ptr<unsigned char[]> buffer;
  std::uint32_t capacity;
  unsigned char* bufferStart;
  unsigned char* readPointer;  // the next byte to deliver
  unsigned char* dataEnd;      // the end of the valid bytes
  KorrByteOrdering byteOrdering;
  CPort* port;
  std::uint32_t portPosition;  // where the next refill reads: the port position of dataEnd
  std::uint32_t portSize;      // the port's size at construction
  bool closePort;
  bool ownsPort;
  ReentrantLock lock;

  [[nodiscard]] std::uint32_t Buffered() const {
    return static_cast<std::uint32_t>(dataEnd - readPointer);
  }
  [[nodiscard]] std::uint32_t Filled() const {
    return static_cast<std::uint32_t>(dataEnd - bufferStart);
  }
  [[nodiscard]] std::uint32_t RemainingInPort() const {
    return portPosition <= portSize ? portSize - portPosition : 0;
  }
  void Empty() { readPointer = dataEnd = bufferStart; }

  // Takes a typed value's bytes from the buffer when it holds them all and says whether it did;
  // otherwise takes nothing.
  template <class Value>
  bool Take(Value& value) {
    if (dataEnd - readPointer < static_cast<std::ptrdiff_t>(sizeof value)) return false;
    std::memcpy(&value, readPointer, sizeof value);
    readPointer += sizeof value;
    return true;
  }
};

using Hold = std::lock_guard<ReentrantLock>;

CReadStream::CReadStream(CPort* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                         std::uint32_t startPosition, bool closePort)
    : state_(std::make_unique<ReadStreamState>(port, true, byteOrdering, bufferSize, startPosition,
                                               closePort)) {}

CReadStream::CReadStream(CPort& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
                         std::uint32_t startPosition, bool closePort)
    : state_(std::make_unique<ReadStreamState>(&port, false, byteOrdering, bufferSize,
                                               startPosition, closePort)) {}

CReadStream::~CReadStream() {
  state_->buffer.reset();
  LetGoOfPort(state_->port, state_->closePort, state_->ownsPort);
}

ResultCode CReadStream::QueryInterface(const _VGUID&, void**) { return kErr_NoInterface; }

std::uint32_t CReadStream::AddRef() { return RaisedCount(state_->lock, state_->refCount); }

std::uint32_t CReadStream::Release() {
  const std::uint32_t count = LoweredCount(state_->lock, state_->refCount);
  delete this;
  return count;
}

ResultCode CReadStream::GetPos(std::uint32_t* position) const {
  if (position == nullptr) return kErr_BadParameter;
  Hold hold(state_->lock);
  *position = state_->portPosition - state_->Buffered();
  return 0;
}

ResultCode CReadStream::SetPos(std::uint32_t position) {
  Hold hold(state_->lock);
  ReadStreamState& s = *state_;
  const std::uint32_t windowStart = s.portPosition - s.Filled();
  if (windowStart <= position && position <= s.portPosition) {
    s.readPointer = s.bufferStart + (position - windowStart);
    return 0;
  }
  if (s.port == nullptr) return kErr_NullPointer;
  if (s.port->IsSequential()) {
    if (position < s.portPosition) return kErr_Seek;
    if (const ResultCode result = SkipForward(position)) return result;
  } else {
    if (position > s.portSize) return kErr_FileRead;
    s.portPosition = position;
  }
  s.Empty();
  return 0;
}

ResultCode CReadStream::SkipForward(std::uint32_t target) {
  ReadStreamState& s = *state_;
  do {
    const std::uint32_t count = std::min(target - s.portPosition, s.capacity);
    if (const ResultCode result =
            s.port->Read(s.portPosition, static_cast<std::int32_t>(count), s.bufferStart)) {
      s.Empty();  // the discarded bytes have overwritten the buffered ones
      return result;
    }
    s.portPosition += count;
  } while (s.portPosition < target);
  return 0;
}

ResultCode CReadStream::Read(std::uint32_t length, const void* destination) const {
  if (destination == nullptr && length != 0) return kErr_BadParameter;
  Hold hold(state_->lock);
  // The slot declares the destination constant; it is the caller's buffer to fill.
  return ReadLocked(length, static_cast<unsigned char*>(const_cast<void*>(destination)));
}

ResultCode CReadStream::ReadLocked(std::uint32_t length, unsigned char* destination) const {
  ReadStreamState& s = *state_;
  for (;;) {
    if (s.readPointer > s.dataEnd) return kErr_StreamRead;
    const std::uint32_t buffered = s.Buffered();
    if (length <= buffered) {
      CopyBytes(destination, s.readPointer, length);
      s.readPointer += length;
      return 0;
    }
    if (buffered > 0) std::memcpy(destination, s.readPointer, buffered);
    length -= buffered;
    destination += buffered;
    if (length > s.capacity / 2) {
      if (const ResultCode result = ReadFromPort(length, destination)) return result;
      s.portPosition += length;
      length = 0;
    }
    if (const ResultCode result = Refill(length)) return result;
    if (length == 0) return 0;
    // The rest is now in the buffer and is served through the Read slot. A sequential port
    // may have delivered only part of it: that is read on here, since a port that trickles
    // would otherwise nest one call per refill.
    if (length <= s.Buffered()) return Read(length, destination);
  }
}

ResultCode CReadStream::ReadFromPort(std::uint32_t length, unsigned char* destination) const {
  ReadStreamState& s = *state_;
  if (s.port == nullptr) return kErr_NullPointer;
  // The size known to the stream bounds what a random-access port can deliver; its Read does
  // not say how many bytes it delivered, so asking for more would hand out undefined bytes.
  if (!s.port->IsSequential() && length > s.RemainingInPort()) return kErr_FileRead;
  std::uint32_t position = s.portPosition;
  while (length > 0) {
    const std::uint32_t count = std::min(length, kLargestPortLength);
    if (const ResultCode result =
            s.port->Read(position, static_cast<std::int32_t>(count), destination)) {
      return result;
    }
    position += count;
    destination += count;
    length -= count;
  }
  return 0;
}

ResultCode CReadStream::Refill(std::uint32_t needed) const {
  ReadStreamState& s = *state_;
  s.readPointer = s.bufferStart;
  if (s.port == nullptr) {
    s.dataEnd = s.bufferStart;
    return kErr_NullPointer;
  }
  const bool sequential = s.port->IsSequential();
  // A sequential port reports what it delivered, so past the size known (a port that does not
  // know its size reports 0) the difference may wrap and ask for a full buffer.
  const std::uint32_t remaining = sequential ? s.portSize - s.portPosition : s.RemainingInPort();
  std::uint32_t fill = std::min(s.capacity, std::max(needed, remaining));
  if (sequential) {
    std::int32_t delivered = 0;
    if (fill > 0) {
      s.port->ReadSequential(s.portPosition, static_cast<std::int32_t>(fill), delivered,
                             s.bufferStart);
    }
    // A port claiming more than it was asked for cannot have put it in the buffer.
    fill = static_cast<std::uint32_t>(std::clamp(delivered, 0, static_cast<std::int32_t>(fill)));
    // A port that delivers nothing would be asked again without end.
    if (fill == 0 && needed > 0) {
      s.dataEnd = s.bufferStart;
      return kErr_FileRead;
    }
  } else {
    // Never ask past the size known (see ReadFromPort): the bytes beyond it cannot be read.
    fill = std::min(fill, remaining);
    if (fill < needed) {
      s.dataEnd = s.bufferStart;
      return kErr_FileRead;
    }
    if (fill > 0) {
      if (const ResultCode result =
              s.port->Read(s.portPosition, static_cast<std::int32_t>(fill), s.bufferStart)) {
        s.dataEnd = s.bufferStart;
        return result;
      }
    }
  }
  s.dataEnd = s.bufferStart + fill;
  s.portPosition += fill;
  return 0;
}

// A stream whose dynamic type is this class has this class's slots, so an operation may do
// their work itself, under the lock it already holds, instead of calling them: the outcome is
// the same, without a virtual call and a nested lock for each. A derived stream goes through
// the slots, since it may override them. The type's identity is that of the library's own
// virtual table; an object that differs is treated as derived, which is always correct.
bool CReadStream::SlotsAreOwn() const { return &typeid(*this) == &typeid(CReadStream); }

// Reads a typed value's bytes: straight from the buffer when it holds them and the slots are
// this class's own, else as the Read slot does.
template <class Value>
ResultCode CReadStream::ReadBytesOf(Value& value) const {
  if (!SlotsAreOwn()) return Read(sizeof value, &value);
  if (state_->Take(value)) return 0;
  return ReadLocked(sizeof value, reinterpret_cast<unsigned char*>(&value));
}

ResultCode CReadStream::ReadByte(unsigned char* value) const {
  if (value == nullptr) return kErr_BadParameter;
  Hold hold(state_->lock);
  unsigned char byte = 0;
  if (const ResultCode result = ReadBytesOf(byte)) return result;
  *value = byte;
  return 0;
}

ResultCode CReadStream::ReadBool(unsigned char* value) const {
  if (value == nullptr) return kErr_BadParameter;
  Hold hold(state_->lock);
  unsigned char byte = 0;
  const ResultCode result = SlotsAreOwn() ? CReadStream::ReadByte(&byte) : ReadByte(&byte);
  *value = byte != 0 ? 1 : 0;
  return result;
}

// Reads a value of `Value`'s width and reverses its bytes when the stream's order is not the
// machine's.
template <class Value>
ResultCode CReadStream::ReadValue(Value* out) const {
  if (out == nullptr) return kErr_BadParameter;
  Value value{};
  if (const ResultCode result = ReadBytesOf(value)) return result;
  *out = FlipBytes() ? ReversedBytes(value) : value;
  return 0;
}

ResultCode CReadStream::ReadShort(std::int16_t* value) const {
  Hold hold(state_->lock);
  return ReadValue(value);
}

ResultCode CReadStream::ReadInt(std::int32_t* value) const {
  Hold hold(state_->lock);
  return ReadValue(value);
}

ResultCode CReadStream::ReadInt(long long* value) const {
  Hold hold(state_->lock);
  return ReadValue(value);
}

ResultCode CReadStream::ReadFloat(float* value) const {
  Hold hold(state_->lock);
  return ReadValue(value);
}

ResultCode CReadStream::ReadDouble(double* value) const {
  Hold hold(state_->lock);
  return ReadValue(value);
}

ResultCode CReadStream::GetSize(std::uint32_t* size) const {
  if (size == nullptr) return kErr_BadParameter;
  Hold hold(state_->lock);
  if (state_->port == nullptr) return kErr_NullPointer;
  *size = state_->port->Size();
  return 0;
}

ResultCode CReadStream::Skip(std::uint32_t count) {
  Hold hold(state_->lock);
  if (count <= state_->Buffered()) {
    state_->readPointer += count;
    return 0;
  }
  std::uint32_t position = 0;
  if (const ResultCode result = GetPos(&position)) return result;
  // A target past 4 GiB would wrap to a position before this one.
  if (count > std::numeric_limits<std::uint32_t>::max() - position) return kErr_FileRead;
  return SetPos(position + count);
}

ResultCode CReadStream::PutBackByte(unsigned char value) {
  Hold hold(state_->lock);
  if (state_->readPointer > state_->bufferStart) {
    --state_->readPointer;
    *state_->readPointer = value;
  }
  return 0;
}

ResultCode CReadStream::PeekByte(unsigned char* value) {
  if (value == nullptr) return kErr_BadParameter;
  Hold hold(state_->lock);
  unsigned char byte = 0;
  ResultCode result = ReadByte(&byte);
  if (result == 0) result = PutBackByte(byte);
  *value = byte;
  return result;
}

// The byte order never changes after construction, so it is read without the lock.
bool CReadStream::FlipBytes() const { return ConvertsOnThisMachine(state_->byteOrdering); }

}  // namespace Korrin
