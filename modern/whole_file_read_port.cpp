// The 32-bit read port over a file opened with 64-bit offsets: each call goes to the file port
// with its position widened.
#include "modern/whole_file_read_port.h"

namespace zavo {

WholeFileReadPort::WholeFileReadPort()
    : Korrin::CPort(Korrin::kAccessMode_Read, 0), file_(Korrin::kAccessMode_Read, 0) {}

ResultCode WholeFileReadPort::Open(const char16_t* path) { return file_.Open(path); }

unsigned long long WholeFileReadPort::WholeSize() const { return file_.Size(); }

ResultCode WholeFileReadPort::Size(std::uint32_t newSize) { return file_.Size(newSize); }

std::uint32_t WholeFileReadPort::Size() const { return static_cast<std::uint32_t>(file_.Size()); }

ResultCode WholeFileReadPort::Close() { return file_.Close(); }

ResultCode WholeFileReadPort::Read(std::uint32_t position, std::int32_t length,
                                   void* destination) const {
  return file_.Read(position, length, destination);
}

ResultCode WholeFileReadPort::Write(std::uint32_t position, std::int32_t length,
                                    const void* source) {
  return file_.Write(position, length, source);
}

}  // namespace zavo
