// Ports for the writers' tests: one in memory that records what reaches it and can be told to
// fail, and a 64-bit one that keeps only small writes so that gigabytes cost nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "zavo/io.h"

namespace writers_test {

// A growable 32-bit port in memory. Writes fail with kErr_FileWrite while `failingWrites` is
// above 0 (each failure counts it down; -1 fails for ever), and every call is counted. A write
// that reaches past `room` stores the bytes below it and fails, as on a full disk. Sets
// `*destroyed` when it goes away, so a test can see that a stream let go of it.
class MemoryPort : public Korrin::CPort {
public:
  struct WriteCall {
    std::uint32_t position;
    std::int32_t length;
    const void* source;
  };

  explicit MemoryPort(bool* destroyed = nullptr);
  ~MemoryPort() override;

  ResultCode Size(std::uint32_t newSize) override;
  [[nodiscard]] std::uint32_t Size() const override;
  ResultCode Close() override;
  ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const override;
  ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) override;
  ResultCode Flush() override;

  std::vector<unsigned char> bytes;
  std::vector<WriteCall> writes;
  int failingWrites = 0;
  std::size_t room = SIZE_MAX;
  int flushes = 0;
  bool failFlush = false;

private:
  bool* destroyed_;
};

// A 64-bit port that counts every byte and keeps the writes of up to 4 KiB (the headers and the
// stream's buffered flushes) with their positions.
class SparsePortEx : public Korrin::CPortEx {
public:
  SparsePortEx();

  ResultCode Size(unsigned long long newSize) override;
  [[nodiscard]] unsigned long long Size() const override;
  ResultCode Close() override;
  ResultCode Read(unsigned long long position, std::int32_t length,
                  void* destination) const override;
  ResultCode Write(unsigned long long position, std::int32_t length, const void* source) override;

  // The bytes at [position, position + length) as the kept writes left them (later writes
  // win); bytes no kept write reached read as 0xEE.
  [[nodiscard]] std::vector<unsigned char> BytesAt(unsigned long long position,
                                                   std::size_t length) const;

  unsigned long long bytesWritten = 0;
  unsigned long long end = 0;

private:
  struct KeptWrite {
    unsigned long long position;
    std::vector<unsigned char> bytes;
  };
  std::vector<KeptWrite> kept_;
};

}  // namespace writers_test
