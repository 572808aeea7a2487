// A 32-bit port that reads a file through 64-bit offsets, for read streams over whole files.
#pragma once

#include <cstdint>

#include "zavo/io/file_ports.h"
#include "zavo/types.h"

namespace zavo {

// A read-only 32-bit port over a file opened with 64-bit offsets. Every position a 32-bit
// stream can name reaches the file (the 32-bit file port's signed offsets stop at 2 GiB), and
// the file's whole size is known, so that a file the 32-bit positions cannot cover is found
// before a stream is put on it. The file stays when the port is destroyed.
class WholeFileReadPort final : public Korrin::CPort {
public:
  WholeFileReadPort();

  // Opens the existing file for reading: 0, or the file port's code (kErr_FileOpen).
  [[nodiscard]] ResultCode Open(const char16_t* path);
  // The file's size in full, 0 when it cannot be read.
  [[nodiscard]] unsigned long long WholeSize() const;

  ResultCode Size(std::uint32_t newSize) override;
  // The low 32 bits of the size, which is all of it for a file a stream is put on.
  [[nodiscard]] std::uint32_t Size() const override;
  ResultCode Close() override;
  ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const override;
  ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) override;

private:
  Korrin::CFilePortEx file_;
};

}  // namespace zavo
