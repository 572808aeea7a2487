// A station that notes its making and its destruction, for the registry tests.
#pragma once

#include <vector>

#include "zavo/messaging.h"

namespace messaging_test {

class TrackedStation : public Zavo::Station {
public:
  explicit TrackedStation(const String8& identifier) : Station(identifier) {}
  ~TrackedStation() override { Destroyed().push_back(GetStationID()); }

  // The factory: notes the identifier it was called with.
  static Zavo::Station* Make(const String8& identifier) {
    FactoryCalls().push_back(identifier);
    return new TrackedStation(identifier);
  }

  static std::vector<String8>& FactoryCalls() {
    static std::vector<String8> calls;
    return calls;
  }
  // Identifiers of destroyed stations, in the order of destruction.
  static std::vector<String8>& Destroyed() {
    static std::vector<String8> destroyed;
    return destroyed;
  }
  static void Forget() {
    FactoryCalls().clear();
    Destroyed().clear();
  }
};

}  // namespace messaging_test
