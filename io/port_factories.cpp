// The factories of the port families. A file port they make does not own its file.
#include <exception>
#include <utility>

#include "zavo/io/file_ports.h"
#include "zavo/io/ports.h"
#include "zavo/io/ram_port.h"

namespace Korrin {
namespace {

// The port when it opened the path, else empty; any exception on the way gives empty too.
template <class Port, class Family, class Text>
CVAutoPtr<Family> OpenedFilePort(const Text* path, AccessMode mode) {
  try {
    CVAutoPtr<Port> port(new Port(mode, 0));
    if (port->Open(path) != 0) return CVAutoPtr<Family>();
    return CVAutoPtr<Family>(std::move(port));
  } catch (const std::exception&) {
    return CVAutoPtr<Family>();
  }
}

}  // namespace

CVAutoPtr<CPort> CPort::StaticRamPort(void* block, std::uint32_t size) {
  return CVAutoPtr<CPort>(new CStaticRamFilePort(block, size, kAccessMode_ReadWrite, 0));
}

CVAutoPtr<CPort> CPort::ReadOnlyRamPort(const void* block, std::uint32_t size) {
  // The block is never written: the port's mode refuses writes.
  return CVAutoPtr<CPort>(
      new CStaticRamFilePort(const_cast<void*>(block), size, kAccessMode_Read, 0));
}

CVAutoPtr<CPort> CPort::FilePort(const char* path, AccessMode mode) {
  return OpenedFilePort<CFilePort, CPort>(path, mode);
}

CVAutoPtr<CPort> CPort::FilePort(const char16_t* path, AccessMode mode) {
  return OpenedFilePort<CFilePort, CPort>(path, mode);
}

CVAutoPtr<CPortEx> CPortEx::FilePort(const char* path, AccessMode mode) {
  return OpenedFilePort<CFilePortEx, CPortEx>(path, mode);
}

CVAutoPtr<CPortEx> CPortEx::FilePort(const char16_t* path, AccessMode mode) {
  return OpenedFilePort<CFilePortEx, CPortEx>(path, mode);
}

}  // namespace Korrin
