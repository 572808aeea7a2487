// CReadStream: buffered, byte-order-aware reading from a 32-bit port.
#pragma once

#include <cstdint>
#include <memory>

#include "zavo/io/ports.h"
#include "zavo/io/stream_interfaces.h"
#include "zavo/types.h"

namespace Korrin {

struct ReadStreamState;

// Reads sequentially from a port through a buffer of the caller's size, converting multi-byte
// values from the stream's byte order. Every operation holds the stream's own recursive lock,
// so threads may share a stream. Given its port by pointer, the stream owns it (closes and
// deletes it when destroyed); given it by reference, it borrows it. Release destroys the
// stream whatever count remains. Streams cannot be copied.
class ZAVO_API CReadStream : public IVReadStream {
public:
  // Takes the port over; the first read starts at `startPosition`. With `closePort` the port is
  // also closed when the stream is destroyed.
  CReadStream(CPort* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
              std::uint32_t startPosition, bool closePort);
  // Borrows the port; otherwise as above.
  CReadStream(CPort& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
              std::uint32_t startPosition, bool closePort);
  CReadStream(const CReadStream&) = delete;
  CReadStream& operator=(const CReadStream&) = delete;

  // Hands out no interface: returns kErr_NoInterface and leaves `out` as it was.
  ResultCode QueryInterface(const _VGUID& id, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  ResultCode GetPos(std::uint32_t* position) const override;
  ResultCode SetPos(std::uint32_t position) override;
  ResultCode ReadBool(unsigned char* value) const override;
  ResultCode ReadByte(unsigned char* value) const override;
  ResultCode ReadShort(std::int16_t* value) const override;
  ResultCode ReadInt(std::int32_t* value) const override;
  ResultCode ReadFloat(float* value) const override;
  ResultCode ReadDouble(double* value) const override;
  // The port's size, asked now.
  ResultCode GetSize(std::uint32_t* size) const override;
  ResultCode Read(std::uint32_t length, const void* destination) const override;
  ResultCode Skip(std::uint32_t count) override;
  // Puts a byte in front of the next one to be read; does nothing at the buffer's start.
  ResultCode PutBackByte(unsigned char value) override;
  ResultCode PeekByte(unsigned char* value) override;
  virtual ~CReadStream();

  // Eight bytes, most significant first on a big-endian stream.
  ResultCode ReadInt(long long* value) const;
  // True when values are converted: the stream's byte order is not the machine's, so a
  // value's bytes are reversed between memory and the stream (on a little-endian machine, when
  // the order is not kByteOrder_LittleEndian).
  [[nodiscard]] bool FlipBytes() const;

private:
  [[nodiscard]] bool SlotsAreOwn() const;
  template <class Value>
  ResultCode ReadBytesOf(Value& value) const;
  template <class Value>
  ResultCode ReadValue(Value* out) const;
  ResultCode ReadLocked(std::uint32_t length, unsigned char* destination) const;
  [[nodiscard]] ResultCode Refill(std::uint32_t needed) const;
  ResultCode ReadFromPort(std::uint32_t length, unsigned char* destination) const;
  ResultCode SkipForward(std::uint32_t target);

  std::unique_ptr<ReadStreamState> state_;
};

}  // namespace Korrin
