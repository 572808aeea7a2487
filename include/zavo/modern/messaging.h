// Stations for new code: a station owned by the object that made it, a subscription that
// leaves its station when it ends, and a publish that tells a missing station and the handlers
// that failed.
#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "zavo/export.h"
#include "zavo/messaging/message.h"
#include "zavo/modern/errors.h"

namespace zavo {

// What a station carries: a message type identifier, and whatever a class derived from it
// adds. A station hands its listeners the very object given to publish.
using station_message = Zavo::Message;

// A station's name: UTF-8, compared exactly (case included), as the station registry does.
// It holds its own copy of the text, so it may be kept, copied and passed on freely, whatever
// becomes of the string it was made from.
class station_name {
public:
  // UTF-8 in a std::u8string_view (or a std::u8string, or a NUL-terminated const char8_t*).
  station_name(std::u8string_view name)  // NOLINT: implicit on purpose
      : name_(name.begin(), name.end()) {}
  // UTF-8 in a std::string_view (or a std::string, or a NUL-terminated const char*).
  station_name(std::string_view name)  // NOLINT: implicit on purpose
      : name_(name.begin(), name.end()) {}
  // A NUL-terminated UTF-8 name.
  station_name(const char* name) : station_name(std::string_view(name)) {}  // NOLINT
  // UTF-8 in a std::string.
  station_name(const std::string& name) : station_name(std::string_view(name)) {}  // NOLINT
  // A NUL-terminated UTF-8 name.
  station_name(const char8_t* name) : station_name(std::u8string_view(name)) {}  // NOLINT
  // UTF-8 in a std::u8string.
  station_name(const std::u8string& name)  // NOLINT: implicit on purpose
      : station_name(std::u8string_view(name)) {}

  // The name, valid while this object lives and is not assigned to.
  [[nodiscard]] std::u8string_view view() const& noexcept { return name_; }
  // The name as a string, valid as long as view() is.
  [[nodiscard]] const std::u8string& text() const& noexcept { return name_; }
  // A temporary's name would dangle at the end of the statement: keep the station_name.
  std::u8string_view view() const&& = delete;
  const std::u8string& text() const&& = delete;

  // Names are equal when their bytes are (case included), as the registry compares them.
  friend bool operator==(const station_name&, const station_name&) = default;

private:
  std::u8string name_;
};

// A station made and registered by its owner, and disposed of when the owner ends: moved but
// not copied. Others reach it by its name (subscribe, publish, the station registry) while it
// lives. Disposal waits while the station is retained or broadcasting, as the registry's
// disposal does. Only its owner may dispose of it.
class ZAVO_API station {
public:
  // Owns nothing.
  station() noexcept = default;
  // Takes the other's station over; the other is left owning nothing.
  station(station&& other) noexcept;
  // Disposes of this one's station, then takes the other's over.
  station& operator=(station&& other) noexcept;
  station(const station&) = delete;
  station& operator=(const station&) = delete;
  ~station();

  // Disposes of the station now; owning nothing does nothing.
  void reset() noexcept;
  // True while a station is owned.
  explicit operator bool() const noexcept { return owned_; }
  // The station's name (empty when nothing is owned).
  [[nodiscard]] const station_name& name() const noexcept { return name_; }
  // Lets a station be passed wherever a name is taken: subscribe(news, ...).
  operator const station_name&() const noexcept { return name_; }  // NOLINT: implicit on purpose

private:
  friend station make_station(const station_name&, std::error_code&) noexcept;
  explicit station(station_name name) noexcept : name_(std::move(name)), owned_(true) {}

  station_name name_{std::u8string_view()};
  bool owned_ = false;
};

// Makes a station of that name, registers it and hands it to the caller to own. Fails with
// errc::station_exists, owning nothing, when the name is registered already (nothing of the
// existing station changes).
[[nodiscard]] ZAVO_API station make_station(const station_name& name,
                                            std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline station make_station(const station_name& name) {
  std::error_code error;
  station made = make_station(name, error);
  detail::ThrowIfFailed(error, "zavo::make_station");
  return made;
}

// Receives every message broadcast on the station, whatever its type.
using message_handler = std::function<void(const station_message&)>;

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
  friend subscription subscribe(const station_name&, message_handler, std::error_code&) noexcept;
  explicit subscription(std::unique_ptr<station_listener> listener) noexcept;

  std::unique_ptr<station_listener> listener_;
};

// Adds a listener calling `handler` with every message of the station; the handler may take
// a const zavo::station_message& or be generic ([](const auto& message) { ... }). Fails, giving an
// empty subscription, with errc::no_such_station when no station of that name exists, and with
// kErr_BadParameter when the handler is empty.
[[nodiscard]] ZAVO_API subscription subscribe(const station_name& station, message_handler handler,
                                              std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline subscription subscribe(const station_name& station, message_handler handler) {
  std::error_code error;
  subscription made = subscribe(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// The same for one kind of message: the handler receives only the messages of type M (or
// derived from it), already as an M, so the subscriber needs no cast of its own:
//   zavo::subscribe<FileArrived>("arrivals", [](const FileArrived& arrived) { ... });
template <class M>
requires std::derived_from<M, station_message> &&(!std::same_as<M, station_message>)
    [[nodiscard]] subscription
    subscribe(const station_name& station, std::function<void(const M&)> handler,
              std::error_code& error) noexcept {
  if (!handler) return subscribe(station, message_handler(), error);
  try {
    return subscribe(
        station,
        [handler = std::move(handler)](const station_message& received) {
          if (const M* typed = dynamic_cast<const M*>(&received)) handler(*typed);
        },
        error);
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}
// As above, throwing std::system_error on failure.
template <class M>
requires std::derived_from<M, station_message> &&(!std::same_as<M, station_message>)
    [[nodiscard]] subscription
    subscribe(const station_name& station, std::function<void(const M&)> handler) {
  std::error_code error;
  subscription made = subscribe<M>(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// What one publish did with the message, as far as the handlers of subscriptions go (other
// listeners of the station hear it too, but are not counted here).
struct publish_result {
  // The handlers that were called, those that threw included.
  std::size_t delivered = 0;
  // The handlers that ended with an exception.
  std::size_t failed = 0;
  // The first of those exceptions, kept for the caller to inspect or rethrow.
  std::exception_ptr first_failure;

  // True when no handler failed.
  [[nodiscard]] bool all_handled() const noexcept { return failed == 0; }
  // Throws the first handler's exception again, if one failed.
  void rethrow_failure() const {
    if (first_failure) std::rethrow_exception(first_failure);
  }
};

// Broadcasts the message on the station: every listener hears it, on this thread, before the
// call returns. A handler that throws an exception derived from std::exception does not stop
// the others: the broadcast goes on, and the result counts the failure and keeps the first
// exception. Any other exception ends the broadcast there; this form reports it in the result
// too. Fails with errc::no_such_station, sending nothing, when no station of that name exists.
ZAVO_API publish_result publish(const station_name& station, const station_message& sent,
                                std::error_code& error) noexcept;
// As above, throwing std::system_error when no station of that name exists. An exception that
// ends the broadcast (one not derived from std::exception) passes to the caller.
ZAVO_API publish_result publish(const station_name& station, const station_message& sent);

}  // namespace zavo
