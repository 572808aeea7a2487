// Messages and the hash that turns a message kind's name into its identifier.
#include "zavo/messaging/message.h"

namespace Zavo {

Message::~Message() = default;

std::uint32_t HashMessageTypeNameToMessageID(const char* name) noexcept {
  std::uint32_t id = 0;
  if (name == nullptr) return id;
  for (const char* unit = name; *unit != '\0'; ++unit) {
    // Each byte counts as a signed 8-bit number, so bytes of 0x80 and above subtract.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): the sign extension is the hash
    const auto signedByte = static_cast<std::int32_t>(static_cast<signed char>(*unit));
    id = id * 5u + static_cast<std::uint32_t>(signedByte);
  }
  return id;
}

}  // namespace Zavo
