// Working with stations by identifier alone.
#pragma once

#include "ostrum/types.h"
#include "zavo/export.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/message.h"

namespace Zavo {

// Each function finds the station through StationRegistry::FindStation (making it on first
// use) and does nothing when the identifier is not registered. The station is used after the
// registry lock is released; for the length of the call the registry holds it, so that a
// DisposeStation or a final ReleaseStation elsewhere meanwhile defers its destruction to the
// end of the call instead of pulling it away underneath.
namespace StationUtils {

// Lets the station deliver its broadcasts again.
ZAVO_API void StartBroadcasting(const String8& identifier);
// Makes the station deliver nothing until StartBroadcasting.
ZAVO_API void StopBroadcasting(const String8& identifier);
// Broadcasts the message on the station.
ZAVO_API void BroadcastMessage(const String8& identifier, const Message& message);
// Subscribes the listener to the station, as Broadcaster::AddListener does.
ZAVO_API void AddListener(const String8& identifier, Listener* listener);
// Removes the listener and its back-link; a null listener is ignored.
ZAVO_API void RemoveListener(const String8& identifier, Listener* listener);
// As StationRegistry::RetainStation.
ZAVO_API void RetainStation(const String8& identifier);
// As StationRegistry::ReleaseStation.
ZAVO_API void ReleaseStation(const String8& identifier);
// Retains the station of the identifier; the message is not delivered.
ZAVO_API void PostMessageToUIThread(const String8& identifier, const Message& message);
// Moves the listener from one station to another (both identifiers must be non-empty and the
// listener not null). Leaving and joining the same station makes the listener the first to
// receive its next broadcast.
ZAVO_API void SwitchStation(const String8& leave, const String8& join, Listener* listener);

}  // namespace StationUtils
}  // namespace Zavo
