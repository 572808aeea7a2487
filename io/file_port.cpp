// CFilePort: a file behind 32-bit positions, each one taken by the system as a signed offset.
#include <optional>

#include "io/port_file.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io/file_ports.h"

namespace Korrin {
namespace {

// The position as the system receives it from this port: a signed 32-bit offset, negative
// (and so refused) from 2 GiB on.
long long SignedOffset(std::uint32_t position) { return static_cast<std::int32_t>(position); }

}  // namespace

CFilePort::CFilePort(AccessMode mode, unsigned char ownsResource) : CPort(mode, ownsResource) {}

CFilePort::~CFilePort() {
  port_file::Close(&handle_);
  if (OwnsResource() != 0 && path_) port_file::DeleteOwnedFile(*path_);
}

ResultCode CFilePort::Open(const char16_t* path) {
  if (path == nullptr) return kErr_NullPointer;
  // A file still open is closed rather than lost, with its place in the sharing of the file.
  return port_file::Reopen(path, Mode(), &handle_, &path_);
}

ResultCode CFilePort::Open(const char* path) {
  if (path == nullptr) return kErr_NullPointer;
  const std::optional<String16> wide = port_file::WidePath(path);
  return wide ? Open(wide->c_str()) : kErr_FileOpen;
}

ResultCode CFilePort::Close() {
  port_file::Close(&handle_);
  return 0;
}

ResultCode CFilePort::Read(std::uint32_t position, std::int32_t length, void* destination) const {
  return port_file::Read(handle_, SignedOffset(position), length, destination);
}

ResultCode CFilePort::Write(std::uint32_t position, std::int32_t length, const void* source) {
  return port_file::Write(handle_, SignedOffset(position), length, source);
}

std::uint32_t CFilePort::Size() const {
  return static_cast<std::uint32_t>(port_file::Size(handle_));  // the low 32 bits
}

ResultCode CFilePort::Size(std::uint32_t newSize) {
  return port_file::SetSize(handle_, SignedOffset(newSize));
}

}  // namespace Korrin
