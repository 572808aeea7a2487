// Ports: unbuffered reading and writing of bytes at absolute positions in one resource, a file
// or a block of memory. CPort has 32-bit positions and sizes, CPortEx 64-bit ones; the two
// families do not derive from each other.
#pragma once

#include <cstdint>

#include "zavo/io/auto_ptr.h"
#include "zavo/types.h"

namespace Korrin {

// How a file port opens its file. Any other value behaves as kAccessMode_Read.
enum AccessMode : std::int32_t {
  kAccessMode_Read = 0,       // an existing file, for reading
  kAccessMode_Write = 1,      // created, or truncated when it exists; reading and writing
  kAccessMode_ReadWrite = 2,  // opened with its content, or created; reading and writing
};

// Ports take no locks: one thread uses a port at a time. They cannot be copied (a copy would
// share the open file with its original).
class ZAVO_API CPort {
public:
  // Records the mode and whether the port owns its resource (a file port that does deletes its
  // file when destroyed).
  CPort(AccessMode mode, unsigned char ownsResource);
  CPort(const CPort&) = delete;
  CPort& operator=(const CPort&) = delete;
  virtual ~CPort();

  // Sets the resource's size.
  virtual ResultCode Size(std::uint32_t newSize) = 0;
  // The resource's size.
  [[nodiscard]] virtual std::uint32_t Size() const = 0;
  // Closes the resource.
  virtual ResultCode Close() = 0;
  // Reads `length` bytes at `position` into `destination`.
  virtual ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const = 0;
  // Writes `length` bytes from `source` at `position`.
  virtual ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) = 0;
  // Does nothing and returns 0.
  virtual ResultCode Flush();
  // A sequential port only moves forward; this one does not.
  [[nodiscard]] virtual bool IsSequential() const;
  // Reads through Read and reports the whole length delivered, whatever Read returned.
  virtual void ReadSequential(std::uint32_t position, std::int32_t length, std::int32_t& delivered,
                              void* destination) const;

  // The mode given at construction.
  [[nodiscard]] AccessMode Mode() const { return mode_; }
  // Whether the port owns its resource, as given at construction.
  [[nodiscard]] unsigned char OwnsResource() const { return ownsResource_; }

  // A read-write port over the caller's block, which must outlive it.
  static CVAutoPtr<CPort> StaticRamPort(void* block, std::uint32_t size);
  // A read-only port over the caller's block, which must outlive it.
  static CVAutoPtr<CPort> ReadOnlyRamPort(const void* block, std::uint32_t size);
  // A file port opened on the path, not owning the file; empty when the file cannot be opened.
  static CVAutoPtr<CPort> FilePort(const char* path, AccessMode mode);
  // As above, with a UTF-16 path.
  static CVAutoPtr<CPort> FilePort(const char16_t* path, AccessMode mode);

private:
  AccessMode mode_;
  unsigned char ownsResource_;
};

// A port with 64-bit positions and sizes; otherwise as CPort.
class ZAVO_API CPortEx {
public:
  // As CPort's constructor.
  CPortEx(AccessMode mode, unsigned char ownsResource);
  CPortEx(const CPortEx&) = delete;
  CPortEx& operator=(const CPortEx&) = delete;
  virtual ~CPortEx();

  // Sets the resource's size.
  virtual ResultCode Size(unsigned long long newSize) = 0;
  // The resource's size.
  [[nodiscard]] virtual unsigned long long Size() const = 0;
  // Closes the resource.
  virtual ResultCode Close() = 0;
  // Reads `length` bytes at `position` into `destination`.
  virtual ResultCode Read(unsigned long long position, std::int32_t length,
                          void* destination) const = 0;
  // Writes `length` bytes from `source` at `position`.
  virtual ResultCode Write(unsigned long long position, std::int32_t length,
                           const void* source) = 0;
  // Does nothing and returns 0.
  virtual ResultCode Flush();
  // A sequential port only moves forward; this one does not.
  [[nodiscard]] virtual bool IsSequential() const;
  // Reads through Read and reports the length, widened with its sign, as delivered.
  virtual void ReadSequential(unsigned long long position, std::int32_t length,
                              unsigned long long& delivered, void* destination) const;

  // The mode given at construction.
  [[nodiscard]] AccessMode Mode() const { return mode_; }
  // Whether the port owns its resource, as given at construction.
  [[nodiscard]] unsigned char OwnsResource() const { return ownsResource_; }

  // A file port opened on the path, not owning the file; empty when the file cannot be opened.
  static CVAutoPtr<CPortEx> FilePort(const char* path, AccessMode mode);
  // As above, with a UTF-16 path.
  static CVAutoPtr<CPortEx> FilePort(const char16_t* path, AccessMode mode);

private:
  AccessMode mode_;
  unsigned char ownsResource_;
};

}  // namespace Korrin
