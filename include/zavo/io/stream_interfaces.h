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
  kByteOrder_LittleEndian = 1,  // least significant byte first: the machine's order
};

// Reading typed values and blocks. A null out argument gives kErr_BadParameter. The const
// operations still move the position.
class IVReadStream : public IVUnknown {
public:
  virtual ResultCode GetPos(std::uint32_t* position) const = 0;
  virtual ResultCode SetPos(std::uint32_t position) = 0;
  virtual ResultCode ReadBool(unsigned char* value) const = 0;
  virtual ResultCode ReadByte(unsigned char* value) const = 0;
  virtual ResultCode ReadShort(std::int16_t* value) const = 0;
  virtual ResultCode ReadInt(std::int32_t* value) const = 0;
  virtual ResultCode ReadFloat(float* value) const = 0;
  virtual ResultCode ReadDouble(double* value) const = 0;
  virtual ResultCode GetSize(std::uint32_t* size) const = 0;
  // The destination is written although its type says constant: the slot is declared so.
  virtual ResultCode Read(std::uint32_t length, const void* destination) const = 0;
  virtual ResultCode Skip(std::uint32_t count) = 0;
  virtual ResultCode PutBackByte(unsigned char value) = 0;
  virtual ResultCode PeekByte(unsigned char* value) = 0;

protected:
  ~IVReadStream() = default;
};

// Writing typed values and blocks with 32-bit positions.
class IVWriteStream : public IVUnknown {
public:
  virtual ResultCode GetPos(std::uint32_t* position) const = 0;
  virtual ResultCode SetPos(std::uint32_t position) = 0;
  virtual ResultCode PutBool(unsigned char value) = 0;
  virtual ResultCode PutByte(unsigned char value) = 0;
  virtual ResultCode PutShort(std::int16_t value) = 0;
  virtual ResultCode PutInt(std::int32_t value) = 0;
  virtual ResultCode PutFloat(float value) = 0;
  virtual ResultCode PutDouble(double value) = 0;
  virtual ResultCode PutZeroPadding(std::int32_t count) = 0;
  virtual ResultCode Write(std::uint32_t length, const void* source) = 0;
  // Hands the pending bytes to the port; with `flushPort` set, flushes the port too.
  virtual ResultCode Flush(unsigned char flushPort) = 0;

protected:
  ~IVWriteStream() = default;
};

// Writing with 64-bit positions as well.
class IVWriteStream2 : public IVWriteStream {
public:
  virtual ResultCode GetPosW(unsigned long long* position) const = 0;
  virtual ResultCode SetPosW(unsigned long long position) = 0;

protected:
  ~IVWriteStream2() = default;
};

}  // namespace Korrin
