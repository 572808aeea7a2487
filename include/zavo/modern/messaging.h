// Stations for new code: a subscription that leaves its station when it ends, and a publish
// that says whether the station exists.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "zavo/export.h"
#include "zavo/messaging/message.h"
#include "zavo/modern/errors.h"

namespace zavo {

// A station's name: UTF-8, compared exactly (case included), as the station registry does.
class station_name {
public:
  // Refers to the name, which must outlive this object; likewise the forms below.
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(std::u8string_view name) : name_(name) {}
  // UTF-8 in a std::string_view.
  station_name(std::string_view name)  // NOLINT(google-explicit-constructor): implicit on purpose
      : name_(reinterpret_cast<const char8_t*>(name.data()), name.size()) {}
  // A NUL-terminated UTF-8 name.
  // NOLINTNEXTLINE(google-explicit-constructor)
  station_name(const char* name) : station_name(std::string_view(name)) {}
  // UTF-8 in a std::string.
  // NOLINTNEXTLINE(google-explicit-constructor)
  station_name(const std::string& name) : station_name(std::string_view(name)) {}
  // A NUL-terminated UTF-8 name.
  station_name(const char8_t* name) : name_(name) {}  // NOLINT(google-explicit-constructor)
  // UTF-8 in a std::u8string.
  station_name(const std::u8string& name) : name_(name) {}  // NOLINT(google-explicit-constructor)
  // The name.
  [[nodiscard]] std::u8string_view view() const { return name_; }

private:
  std::u8string_view name_;
};

// Receives every message broadcast on the station.
using message_handler = std::function<void(const Zavo::Message&)>;

// Listening to one station for as long as it lives: made by subscribe, moved but not copied,
// and on destruction (or reset) it leaves the station. Messages reach the handler on the
// broadcasting thread.
class ZAVO_API subscription {
public:
  // Listens to nothing.
  subscription() noexcept;
  // Takes the other's station over; the other is left empty.
  subscription(subscription&& other) noexcept;
  // Leaves this one's station, then takes the other's over; the other is left empty.
  subscription& operator=(subscription&& other) noexcept;
  ~subscription();

  // Leaves the station now; an empty subscription does nothing.
  void reset() noexcept;
  // True while the subscription listens to a station.
  explicit operator bool() const noexcept { return listener_ != nullptr; }

  class station_listener;

private:
  friend subscription subscribe(station_name, message_handler, std::error_code&);
  explicit subscription(std::unique_ptr<station_listener> listener) noexcept;

  std::unique_ptr<station_listener> listener_;
};

// Adds a listener calling `handler` to the station. Fails with kErr_BadParameter, giving an
// empty subscription, when no station of that name exists or the handler is empty.
[[nodiscard]] ZAVO_API subscription subscribe(station_name station, message_handler handler,
                                              std::error_code& error);
// As above, throwing std::system_error on failure.
[[nodiscard]] inline subscription subscribe(station_name station, message_handler handler) {
  std::error_code error;
  subscription made = subscribe(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// The same for one kind of message: the handler receives only the messages of type M (or
// derived from it), already as an M, so the subscriber needs no cast of its own:
//   zavo::subscribe<FileArrived>("arrivals", [](const FileArrived& arrived) { ... });
template <class M>
requires std::derived_from<M, Zavo::Message> &&(!std::same_as<M, Zavo::Message>)
    [[nodiscard]] subscription
    subscribe(station_name station, std::function<void(const M&)> handler, std::error_code& error) {
  if (!handler) return subscribe(station, message_handler(), error);
  return subscribe(
      station,
      [handler = std::move(handler)](const Zavo::Message& message) {
        if (const M* typed = dynamic_cast<const M*>(&message)) handler(*typed);
      },
      error);
}
// As above, throwing std::system_error on failure.
template <class M>
requires std::derived_from<M, Zavo::Message> &&(!std::same_as<M, Zavo::Message>)
    [[nodiscard]] subscription
    subscribe(station_name station, std::function<void(const M&)> handler) {
  std::error_code error;
  subscription made = subscribe<M>(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// Broadcasts the message on the station (Zavo::StationUtils::BroadcastMessage); false, with
// nothing sent, when no station of that name exists.
ZAVO_API bool publish(station_name station, const Zavo::Message& message);

}  // namespace zavo
