// A port over a block of memory that the caller owns.
#pragma once

#include <cstdint>

#include "zavo/io/ports.h"
#include "zavo/types.h"

namespace Korrin {

// Reads and writes inside the caller's block, which must outlive the port; its size is fixed.
// A read or write that would reach outside the block fails (kErr_FileRead, kErr_FileWrite)
// without touching memory, and so does a write when the port's mode is kAccessMode_Read (or
// any value other than kAccessMode_Write and kAccessMode_ReadWrite): the block may be constant.
class ZAVO_API CStaticRamFilePort : public CPort {
public:
  // A port over the `size` bytes at `block`; the mode decides whether writes are allowed.
  CStaticRamFilePort(void* block, std::uint32_t size, AccessMode mode, unsigned char ownsResource);
  ~CStaticRamFilePort() override;

  // Changes nothing and returns 0: the block's size is fixed.
  ResultCode Size(std::uint32_t newSize) override;
  [[nodiscard]] std::uint32_t Size() const override;
  ResultCode Close() override;
  ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const override;
  ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) override;

private:
  unsigned char* block_;
  std::uint32_t size_;
};

}  // namespace Korrin
