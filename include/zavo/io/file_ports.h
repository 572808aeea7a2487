// Ports over files. Each Read and Write is one positioned system call; there is no buffering.
#pragma once

#include <cstdint>
#include <optional>

#include "zavo/io/ports.h"
#include "zavo/types.h"

namespace Korrin {

// A file port with 32-bit positions. The positions travel to the system as signed 32-bit
// offsets, so a position of 2 GiB or more fails; Size reports the low 32 bits of the size.
// A port that owns its resource deletes its file when it is destroyed.
class ZAVO_API CFilePort : public CPort {
public:
  // A port with no file open yet; Open opens one.
  CFilePort(AccessMode mode, unsigned char ownsResource);
  ~CFilePort() override;

  ResultCode Size(std::uint32_t newSize) override;
  [[nodiscard]] std::uint32_t Size() const override;
  ResultCode Close() override;
  ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const override;
  ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) override;

  // Opens the file at the UTF-16 path as the port's mode says: kErr_NullPointer for a null path,
  // kErr_FileOpen when the file cannot be opened. A file already open is closed first.
  virtual ResultCode Open(const char16_t* path);
  // The same with a path in the runtime library's multibyte code page; a path that does not
  // convert to UTF-16 is not opened (kErr_FileOpen).
  virtual ResultCode Open(const char* path);

private:
  std::optional<String16> path_;  // the file this port opened, made absolute
  void* handle_ = nullptr;        // the open file, or null
};

// A file port with 64-bit positions and sizes over the whole range.
class ZAVO_API CFilePortEx : public CPortEx {
public:
  // A port with no file open yet; Open opens one.
  CFilePortEx(AccessMode mode, unsigned char ownsResource);
  ~CFilePortEx() override;

  ResultCode Size(unsigned long long newSize) override;
  [[nodiscard]] unsigned long long Size() const override;
  ResultCode Close() override;
  ResultCode Read(unsigned long long position, std::int32_t length,
                  void* destination) const override;
  ResultCode Write(unsigned long long position, std::int32_t length, const void* source) override;

  // As CFilePort::Open.
  virtual ResultCode Open(const char16_t* path);
  // As CFilePort::Open with a multibyte path.
  virtual ResultCode Open(const char* path);

private:
  std::optional<String16> path_;
  void* handle_ = nullptr;
};

}  // namespace Korrin
