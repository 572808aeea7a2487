// Named message hubs.
#pragma once

#include "ostrum/types.h"
#include "zavo/export.h"
#include "zavo/messaging/broadcaster.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/message.h"

namespace Zavo {

// A broadcaster that components find by its identifier (zavo/messaging/station_registry.h),
// and at the same time a listener: subscribed to another broadcaster, it passes every message
// it receives on to its own listeners, during that broadcaster's broadcast.
class ZAVO_API Station : public Broadcaster, public Listener {
public:
  // A station known by `identifier`.
  explicit Station(const String8& identifier);
  // A station has one identity in the registry; copies would be strangers to it.
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;
  ~Station() override;

  void BroadcastMessage(const Message& message) override;
  // Relays the message to this station's listeners.
  void ListenToMessage(const Message& message) override;

  // The identifier the station was made with.
  [[nodiscard]] const String8& GetStationID() const noexcept { return identifier_; }

private:
  String8 identifier_;
};

}  // namespace Zavo
