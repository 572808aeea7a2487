// Subscriptions and publishing of the modern interface, over stations and listeners.
#include "zavo/modern/messaging.h"

#include <utility>

#include "zavo/frame/result_codes.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/station.h"
#include "zavo/messaging/station_registry.h"
#include "zavo/messaging/station_utils.h"

namespace zavo {

// A listener that hands each message to the subscriber's handler. Destroying it unlinks it
// from the station (the listener's own destructor), so leaving needs no second look-up of the
// station, which could make a disposed station anew through its factory.
class subscription::station_listener final : public Zavo::Listener {
public:
  explicit station_listener(message_handler handler) : handler_(std::move(handler)) {}
  void ListenToMessage(const Zavo::Message& message) override { handler_(message); }

private:
  message_handler handler_;
};

subscription::subscription() noexcept = default;
subscription::subscription(std::unique_ptr<station_listener> listener) noexcept
    : listener_(std::move(listener)) {}
subscription::subscription(subscription&& other) noexcept = default;
subscription& subscription::operator=(subscription&& other) noexcept = default;
subscription::~subscription() = default;

void subscription::reset() noexcept { listener_.reset(); }

subscription subscribe(station_name station, message_handler handler, std::error_code& error) {
  const String8 name(station.view());
  if (!handler || Zavo::StationRegistry::FindStation(name) == nullptr) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  auto listener = std::make_unique<subscription::station_listener>(std::move(handler));
  Zavo::StationUtils::AddListener(name, listener.get());
  error.clear();
  return subscription(std::move(listener));
}

bool publish(station_name station, const Zavo::Message& message) {
  const String8 name(station.view());
  if (Zavo::StationRegistry::FindStation(name) == nullptr) return false;
  Zavo::StationUtils::BroadcastMessage(name, message);
  return true;
}

}  // namespace zavo
