// Stations: broadcasters that relay what they hear.
#include "zavo/messaging/station.h"

namespace Zavo {

// NOLINTNEXTLINE(modernize-pass-by-value): the exported signature takes a reference
Station::Station(const String8& identifier) : identifier_(identifier) {}

// The identifier goes first, then the listener side unlinks from the broadcasters it hears,
// then the broadcaster side unlinks its listeners.
Station::~Station() = default;

void Station::BroadcastMessage(const Message& message) { Broadcaster::BroadcastMessage(message); }

void Station::ListenToMessage(const Message& message) { Broadcaster::BroadcastMessage(message); }

}  // namespace Zavo
