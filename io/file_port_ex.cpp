// CFilePortEx: a file behind 64-bit positions, taken by the system as signed offsets.
#include <optional>

#include "io/port_file.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io/file_ports.h"

namespace Korrin {
namespace {

// The system takes 64-bit offsets as signed values; from 2^63 on they are refused.
long long SignedOffset(unsigned long long position) { return static_cast<long long>(position); }

}  // namespace

CFilePortEx::CFilePortEx(AccessMode mode, unsigned char ownsResource)
    : CPortEx(mode, ownsResource) {}

CFilePortEx::~CFilePortEx() {
  port_file::Close(&handle_);
  if (OwnsResource() != 0 && path_) port_file::DeleteOwnedFile(*path_);
}

ResultCode CFilePortEx::Open(const char16_t* path) {
  if (path == nullptr) return kErr_NullPointer;
  // A file still open is closed rather than lost, with its place in the sharing of the file.
  return port_file::Reopen(path, Mode(), &handle_, &path_);
}

ResultCode CFilePortEx::Open(const char* path) {
  if (path == nullptr) return kErr_NullPointer;
  const std::optional<String16> wide = port_file::WidePath(path);
  return wide ? Open(wide->c_str()) : kErr_FileOpen;
}

ResultCode CFilePortEx::Close() {
  port_file::Close(&handle_);
  return 0;
}

ResultCode CFilePortEx::Read(unsigned long long position, std::int32_t length,
                             void* destination) const {
  return port_file::Read(handle_, SignedOffset(position), length, destination);
}

ResultCode CFilePortEx::Write(unsigned long long position, std::int32_t length,
                              const void* source) {
  return port_file::Write(handle_, SignedOffset(position), length, source);
}

unsigned long long CFilePortEx::Size() const { return port_file::Size(handle_); }

ResultCode CFilePortEx::Size(unsigned long long newSize) {
  return port_file::SetSize(handle_, SignedOffset(newSize));
}

}  // namespace Korrin
