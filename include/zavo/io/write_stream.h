// CWriteStream: buffered, byte-order-aware writing to a 32-bit or 64-bit port.
#pragma once

#include <cstdint>
#include <memory>

#include "zavo/io/ports.h"
#include "zavo/io/stream_interfaces.h"
#include "zavo/types.h"

namespace Korrin {

struct WriteStreamState;

// Writes sequentially to a port through a buffer of the caller's size, converting multi-byte
// values to the stream's byte order. Pending bytes reach the port when the buffer overflows,
// on Flush, on a change of position and at destruction. Every operation holds the stream's own
// recursive lock. Given its port by pointer, the stream owns it (closes and deletes it when
// destroyed); given it by reference, it borrows it. Release destroys the stream whatever count
// remains. Streams cannot be copied.
//
// When the port refuses a write, the refused bytes still count as written (the position moves
// past them and the buffer empties) and the stream has failed: from then on every Put, Write,
// Flush and SetPos answers the port's code and changes nothing, so that no later byte lands
// behind a hole and no later Flush reports the file as complete. GetPos still answers. A
// failure of the port's own Flush is not such a failure: the bytes reached the port.
class ZAVO_API CWriteStream : public IVWriteStream2 {
public:
  // Takes the port over; the first write goes to `startPosition`. With `closePort` the port is
  // also closed when the stream is destroyed.
  CWriteStream(CPort* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
               std::uint32_t startPosition, bool closePort);
  // Borrows the port; otherwise as above.
  CWriteStream(CPort& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
               std::uint32_t startPosition, bool closePort);
  // Takes the 64-bit port over; otherwise as above.
  CWriteStream(CPortEx* port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
               std::uint32_t startPosition, bool closePort);
  // Borrows the 64-bit port; otherwise as above.
  CWriteStream(CPortEx& port, KorrByteOrdering byteOrdering, std::uint32_t bufferSize,
               std::uint32_t startPosition, bool closePort);
  CWriteStream(const CWriteStream&) = delete;
  CWriteStream& operator=(const CWriteStream&) = delete;

  // Hands out no interface: returns kErr_NoInterface and leaves `out` as it was.
  ResultCode QueryInterface(const _VGUID& id, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  ResultCode GetPos(std::uint32_t* position) const override;
  ResultCode SetPos(std::uint32_t position) override;
  ResultCode PutBool(unsigned char value) override;
  ResultCode PutByte(unsigned char value) override;
  ResultCode PutShort(std::int16_t value) override;
  ResultCode PutInt(std::int32_t value) override;
  ResultCode PutFloat(float value) override;
  ResultCode PutDouble(double value) override;
  // Puts `count` zero bytes; nothing when count is 0 or less.
  ResultCode PutZeroPadding(std::int32_t count) override;
  ResultCode Write(std::uint32_t length, const void* source) override;
  ResultCode Flush(unsigned char flushPort) override;
  ResultCode GetPosW(unsigned long long* position) const override;
  ResultCode SetPosW(unsigned long long position) override;
  virtual ~CWriteStream();

  // Writes a 64-bit value in the stream's byte order.
  ResultCode PutInt64(long long value);
  // True when values are converted: the stream's byte order is not the machine's, so a
  // value's bytes are reversed between memory and the stream (on a little-endian machine, when
  // the order is not kByteOrder_LittleEndian).
  [[nodiscard]] bool FlipBytes() const;

private:
  CWriteStream(CPort* port, CPortEx* portEx, bool ownsPort, KorrByteOrdering byteOrdering,
               std::uint32_t bufferSize, std::uint32_t startPosition, bool closePort);
  [[nodiscard]] bool SlotsAreOwn() const;
  template <class Value>
  ResultCode PutInteger(Value value);
  template <class Value>
  ResultCode PutBigEndian(Value value);
  ResultCode WriteToPort(unsigned long long position, std::uint32_t length,
                         const unsigned char* source);

  std::unique_ptr<WriteStreamState> state_;
};

}  // namespace Korrin
