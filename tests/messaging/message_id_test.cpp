// Message identifiers from message kind names, and the message object itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "zavo/messaging.h"

namespace {

// Checks the identifiers hashed from message names against a table, then checks that a broadcast
// hands the listener the original message object, derived type included.
struct NamedID {
  std::string name;
  std::uint32_t id;
};

// The short rows fit hash = hash * 5 + byte, starting from 0: "abc" gives (97 * 5 + 98) * 5 + 99 =
// 3014, and "af" and "ba" both give 587. The bytes C3 A9 count as -61 and -87, so the result is
// -392, or 0xFFFFFE78 in 32 bits.
TEST(HashMessageTypeNameToMessageID, GivesTheMultiplicativeHashOfTheSignedBytes) {
  const NamedID cases[] = {
      {"", 0},
      {"a", 97},
      {"abc", 3014},
      {"MessageType", 0x3BE7B0C3u},
      {"\xC3\xA9", 0xFFFFFE78u},            // bytes of 0x80 and above count as negative
      {std::string(20, 'x'), 0xD09519A0u},  // wraps around many times
      {"af", 587},
      {"ba", 587},  // collisions are not detected
  };
  for (const NamedID& named : cases)
    EXPECT_EQ(Zavo::HashMessageTypeNameToMessageID(named.name.c_str()), named.id)
        << "name \"" << named.name << "\"";
}

TEST(HashMessageTypeNameToMessageID, TreatsANullNameAsEmpty) {
  EXPECT_EQ(Zavo::HashMessageTypeNameToMessageID(nullptr), 0u);
}

struct PayloadMessage : Zavo::Message {
  PayloadMessage() : Message(Zavo::HashMessageTypeNameToMessageID("Payload")) {}
  int payload = 42;
};

class PayloadReader : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message& message) override {
    // Only the address is kept, so it means something only while the sender's message lives.
    received = &message;
    const auto* payloadMessage = dynamic_cast<const PayloadMessage*>(&message);
    // -1 marks a message of another type, and the initial 0 means that none arrived.
    payload = payloadMessage != nullptr ? payloadMessage->payload : -1;
  }
  const Zavo::Message* received = nullptr;
  int payload = 0;
};

// A sliced copy would fail both checks: its address would differ and the cast would yield -1.
TEST(Message, ReachesTheListenerAsTheVeryObjectBroadcastWithItsDerivedType) {
  Zavo::Broadcaster broadcaster;
  PayloadReader reader;
  broadcaster.AddListener(&reader);
  const PayloadMessage message;
  broadcaster.BroadcastMessage(message);
  EXPECT_EQ(reader.received, &message);
  EXPECT_EQ(reader.payload, 42);
  EXPECT_EQ(Zavo::Message().GetID(), 0u);
}

}  // namespace
