// A station held by the registry for the length of one StationUtils call.
#pragma once

#include "ostrum/types.h"
#include "zavo/messaging/station.h"

namespace Zavo::StationRegistry {

struct StationRecord;

// Finds the station of an identifier, as FindStation does, and holds it until the object goes
// away. While a station is held, disposing, finally releasing or terminating it unregisters it
// at once as usual, but its destruction waits for the last hold to end, so that the call
// holding it never works on a destroyed station.
class HeldStation {
public:
  explicit HeldStation(const String8& identifier);
  HeldStation(const HeldStation&) = delete;
  HeldStation& operator=(const HeldStation&) = delete;
  ~HeldStation();

  explicit operator bool() const noexcept { return station_ != nullptr; }
  Station* operator->() const noexcept { return station_; }

private:
  Station* station_ = nullptr;
  StationRecord* record_ = nullptr;
};

}  // namespace Zavo::StationRegistry
