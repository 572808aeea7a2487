// Messages and their identifiers.
#pragma once

#include <cstdint>

#include "zavo/export.h"

namespace Zavo {

// The 32-bit identifier of a message kind, derived from the kind's name so that every
// component computes the same identifier without a shared table: starting from 0, for each
// byte the running value is multiplied by 5 and the byte, read as a signed 8-bit number, is
// added, all in wrapping 32-bit arithmetic. Different names may give the same identifier.
// A null name is treated as the empty name and gives 0.
ZAVO_API std::uint32_t HashMessageTypeNameToMessageID(const char* name) noexcept;

// What a broadcaster hands to its listeners. Components derive their payloads from it; the
// messaging classes only pass a `const Message&` along, so a listener receives the very object
// given to the broadcast, which must outlive the broadcast call.
class ZAVO_API Message {
public:
  // A message of type `id` (see HashMessageTypeNameToMessageID).
  explicit Message(std::uint32_t id = 0) noexcept : id_(id) {}
  // Copies the message.
  Message(const Message&) = default;
  // Copies the message.
  Message& operator=(const Message&) = default;
  virtual ~Message();

  // The message's type identifier.
  [[nodiscard]] std::uint32_t GetID() const noexcept { return id_; }

private:
  std::uint32_t id_;
};

}  // namespace Zavo
