// Identifiers on POSIX: random (version 4) UUIDs from the kernel's random source.
#include "platform/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

#include "platform/error.h"
#include "platform/posix/system_io.h"

namespace sys {
namespace {

constexpr std::size_t kGuidBytes = 16;

Error FillRandom(std::uint8_t* bytes, std::size_t count) {
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got =
        posix::RetryOnInterrupt([&] { return ::getrandom(bytes + filled, count - filled, 0); });
    if (got < 0) return WindowsErrorFromErrno(errno);
    filled += static_cast<std::size_t>(got);
  }
  return Error::kNone;
}

}  // namespace

Error NewGuid(Guid* guid) {
  if (guid == nullptr) return Error::kInvalidParameter;
  std::uint8_t bytes[kGuidBytes];
  if (const Error error = FillRandom(bytes, kGuidBytes); error != Error::kNone) return error;
  Guid made{};
  made.data1 = static_cast<std::uint32_t>(bytes[0]) << 24 |
               static_cast<std::uint32_t>(bytes[1]) << 16 |
               static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  made.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  // Version 4 in the top four bits of data3, the RFC 4122 variant in the top two of data4[0].
  made.data3 = static_cast<std::uint16_t>((bytes[6] & 0x0F) << 8 | 0x4000 | bytes[7]);
  for (std::size_t index = 0; index < sizeof made.data4; ++index) {
    made.data4[index] = bytes[8 + index];
  }
  made.data4[0] = static_cast<std::uint8_t>((made.data4[0] & 0x3F) | 0x80);
  *guid = made;
  return Error::kNone;
}

}  // namespace sys
