// Broadcasting, subscribing and switching stations by identifier.
#include "zavo/messaging/station_utils.h"

#include "messaging/held_station.h"
#include "zavo/messaging/station_registry.h"

namespace Zavo::StationUtils {

using StationRegistry::HeldStation;

void StartBroadcasting(const String8& identifier) {
  // The hold also makes a station that is registered but not yet made; an unknown identifier
  // leaves it empty and nothing happens.
  const HeldStation station(identifier);
  if (station) station->SetBroadcasting(true);
}

void StopBroadcasting(const String8& identifier) {
  const HeldStation station(identifier);
  if (station) station->SetBroadcasting(false);
}

void BroadcastMessage(const String8& identifier, const Message& message) {
  const HeldStation station(identifier);
  // The hold does not keep the registry locked while listeners run, yet a listener may dispose
  // this station without destroying it mid-call.
  if (station) station->BroadcastMessage(message);
}

void AddListener(const String8& identifier, Listener* listener) {
  const HeldStation station(identifier);
  if (station) station->AddListener(listener);
}

void RemoveListener(const String8& identifier, Listener* listener) {
  // Checked before the lookup, so that a null listener never causes a station to be made.
  if (listener == nullptr) return;
  const HeldStation station(identifier);
  if (station) station->RemoveListener(listener, true);
}

void RetainStation(const String8& identifier) { StationRegistry::RetainStation(identifier); }

void ReleaseStation(const String8& identifier) { StationRegistry::ReleaseStation(identifier); }

// There is no message queue: the message is not delivered; the station is retained.
void PostMessageToUIThread(const String8& identifier, const Message& /*message*/) {
  StationRegistry::RetainStation(identifier);
}

void SwitchStation(const String8& leave, const String8& join, Listener* listener) {
  if (leave.empty() || join.empty() || listener == nullptr) return;
  // Leaving comes first: if both identifiers are equal, the listener is removed and appended
  // again, while the reverse order would end unsubscribed. An unknown join still leaves the old
  // station.
  RemoveListener(leave, listener);
  AddListener(join, listener);
}

}  // namespace Zavo::StationUtils
