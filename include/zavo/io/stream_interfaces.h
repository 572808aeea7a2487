// The interfaces of the read and write streams, in their virtual-table order, and the byte
// order of a stream's data.
#pragma once

#include <cstdint>

#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace Korrin {

// The byte order of the multi-byte values in a stream's data. Streams compare with
// kByteOrder_LittleEndian only: every other value is read and written big-endian.
enum KorrByteOrdering : std::int32_t {
  kByteOrder_BigEndian = 0,     // most significant byte first
  kByteOrder_LittleEndian = 1,  // least significant byte first
};

// Reading typed values and blocks. A null out argument gives kErr_BadParameter. The const
// operations still move the position.
class IVReadStream : public IVUnknown {
public:
  // Stores the current position; kErr_BadParameter for a null out.
  virtual ResultCode GetPos(std::uint32_t* position) const = 0;
  // Moves to an absolute position; buffered bytes are reused when the position lies among them.
  virtual ResultCode SetPos(std::uint32_t position) = 0;
  // Reads one byte and stores whether it is not zero (false after a failure).
  virtual ResultCode ReadBool(unsigned char* value) const = 0;
  // Reads one byte.
  virtual ResultCode ReadByte(unsigned char* value) const = 0;
  // Reads a 16-bit value in the stream's byte order.
  virtual ResultCode ReadShort(std::int16_t* value) const = 0;
  // Reads a 32-bit value in the stream's byte order.
  virtual ResultCode ReadInt(std::int32_t* value) const = 0;
  // Reads a 32-bit float in the stream's byte order.
  virtual ResultCode ReadFloat(float* value) const = 0;
  // Reads a 64-bit float in the stream's byte order.
  virtual ResultCode ReadDouble(double* value) const = 0;
  // Stores the port's current size.
  virtual ResultCode GetSize(std::uint32_t* size) const = 0;
  // The destination is written although its type says constant: the slot is declared so.
  virtual ResultCode Read(std::uint32_t length, const void* destination) const = 0;
  // Moves the position forward by `count` bytes.
  virtual ResultCode Skip(std::uint32_t count) = 0;
  // Puts a byte back in front of the position, so the next read delivers it; does nothing when
  // the buffer holds no byte before the position.
  virtual ResultCode PutBackByte(unsigned char value) = 0;
  // Reads one byte and puts it back: the position does not move.
  virtual ResultCode PeekByte(unsigned char* value) = 0;

protected:
  ~IVReadStream() = default;
};

// Writing typed values and blocks with 32-bit positions.
class IVWriteStream : public IVUnknown {
public:
  // Stores the current position; kErr_NullPointer for a null out.
  virtual ResultCode GetPos(std::uint32_t* position) const = 0;
  // Moves to an absolute position, handing the pending bytes to the port first.
  virtual ResultCode SetPos(std::uint32_t position) = 0;
  // Writes the value as one byte, as given (2 is written as 2).
  virtual ResultCode PutBool(unsigned char value) = 0;
  // Writes one byte.
  virtual ResultCode PutByte(unsigned char value) = 0;
  // Writes a 16-bit value in the stream's byte order.
  virtual ResultCode PutShort(std::int16_t value) = 0;
  // Writes a 32-bit value in the stream's byte order.
  virtual ResultCode PutInt(std::int32_t value) = 0;
  // Writes a 32-bit float in the stream's byte order.
  virtual ResultCode PutFloat(float value) = 0;
  // Writes a 64-bit float in the stream's byte order.
  virtual ResultCode PutDouble(double value) = 0;
  // Writes `count` zero bytes.
  virtual ResultCode PutZeroPadding(std::int32_t count) = 0;
  // Writes `length` bytes from `source`.
  virtual ResultCode Write(std::uint32_t length, const void* source) = 0;
  // Hands the pending bytes to the port; with `flushPort` set, flushes the port too.
  virtual ResultCode Flush(unsigned char flushPort) = 0;

protected:
  ~IVWriteStream() = default;
};

// Writing with 64-bit positions as well.
class IVWriteStream2 : public IVWriteStream {
public:
  // Stores the current position as a 64-bit value.
  virtual ResultCode GetPosW(unsigned long long* position) const = 0;
  // Moves to an absolute 64-bit position.
  virtual ResultCode SetPosW(unsigned long long position) = 0;

protected:
  ~IVWriteStream2() = default;
};

}  // namespace Korrin
