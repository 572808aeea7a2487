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
#include <type_traits>
#include <utility>

#include "zavo/export.h"
#include "zavo/messaging/listener.h"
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
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(std::u8string_view name) : name_(name.begin(), name.end()) {}
  // UTF-8 in a std::string_view (or a std::string, or a NUL-terminated const char*).
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(std::string_view name) : name_(name.begin(), name.end()) {}
  // A NUL-terminated UTF-8 name.
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(const char* name) : station_name(std::string_view(name)) {}
  // UTF-8 in a std::string.
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(const std::string& name) : station_name(std::string_view(name)) {}
  // A NUL-terminated UTF-8 name.
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(const char8_t* name) : station_name(std::u8string_view(name)) {}
  // UTF-8 in a std::u8string.
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  station_name(const std::u8string& name) : station_name(std::u8string_view(name)) {}

  // The name, valid while this object lives and is not assigned to.
  [[nodiscard]] std::u8string_view view() const& noexcept { return name_; }
  // The name as a string, valid as long as view() is.
  [[nodiscard]] const std::u8string& text() const& noexcept { return name_; }
  // A temporary's name would dangle at the end of the statement: keep the station_name.
  [[nodiscard]] std::u8string_view view() const&& = delete;
  [[nodiscard]] const std::u8string& text() const&& = delete;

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
  // The name of the station owned, or last owned (empty for one made owning nothing).
  [[nodiscard]] const station_name& name() const noexcept { return name_; }
  // Lets a station be passed wherever a name is taken: subscribe(news, ...).
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  operator const station_name&() const noexcept { return name_; }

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

// Receives every message broadcast on the station, whatever its type: one type to store any
// handler in. subscribe takes a lambda as it is, too, which saves the call through it.
using message_handler = std::function<void(const station_message&)>;

class subscription;

namespace detail {

class subscription_maker;

// Counts `failure` as a failure of the handler that raised it, in the publish running on this
// thread (if any); `endsBroadcast` for one that ends the broadcast. The exception is taken where
// it is caught: with a runtime of its own (a static one on Windows), the library would not see
// an exception the program is handling.
ZAVO_API void CountHandlerFailure(std::exception_ptr failure, bool endsBroadcast) noexcept;

// A listener that calls a subscriber's handler. A handler's std::exception is counted and goes
// no further, so the broadcast goes on; any other exception is counted and ends the broadcast.
template <class Handler>
class handler_listener final : public Zavo::Listener {
public:
  explicit handler_listener(Handler handler) : handler_(std::move(handler)) {}
  void ListenToMessage(const station_message& received) override {
    try {
      handler_(received);
    } catch (const std::exception&) {
      CountHandlerFailure(std::current_exception(), false);
    } catch (...) {
      CountHandlerFailure(std::current_exception(), true);
      throw;
    }
  }

private:
  Handler handler_;
};

template <class T>
inline constexpr bool kIsFunction = false;
template <class Result, class... Arguments>
inline constexpr bool kIsFunction<std::function<Result(Arguments...)>> = true;

// True for a handler that can be empty (a null pointer, an empty std::function) and is.
template <class Handler>
bool IsEmpty(const Handler& handler) noexcept {
  if constexpr (std::is_pointer_v<Handler> || kIsFunction<Handler>) return !handler;
  return false;
}

// Adds the listener to the station and hands it to the subscription made.
[[nodiscard]] ZAVO_API subscription Subscribe(const station_name& station,
                                              std::unique_ptr<Zavo::Listener> listener,
                                              std::error_code& error) noexcept;

}  // namespace detail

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

private:
  // The library's own maker of subscriptions, for detail::Subscribe.
  friend class detail::subscription_maker;
  explicit subscription(std::unique_ptr<Zavo::Listener> listener) noexcept;

  // Destroying the listener unlinks it from its station: leaving needs no look-up of the
  // station, which could make a disposed station anew through its factory.
  std::unique_ptr<Zavo::Listener> listener_;
};

// Adds a listener calling `handler` with every message of the station: a callable taking a
// const zavo::station_message&, generic ones included ([](const auto& message) { ... }), or a
// message_handler. Fails, giving an empty subscription, with errc::no_such_station when no
// station of that name exists, and with kErr_BadParameter when the handler is empty.
template <class Handler>
requires std::invocable<Handler&, const station_message&>
[[nodiscard]] subscription subscribe(const station_name& station, Handler handler,
                                     std::error_code& error) noexcept {
  if (detail::IsEmpty(handler)) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  try {
    return detail::Subscribe(
        station, std::make_unique<detail::handler_listener<Handler>>(std::move(handler)), error);
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}
// As above, throwing std::system_error on failure.
template <class Handler>
requires std::invocable<Handler&, const station_message&>
[[nodiscard]] subscription subscribe(const station_name& station, Handler handler) {
  std::error_code error;
  subscription made = subscribe(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// A handler that takes neither a station message nor anything derived from one.
template <class Handler>
requires(!std::invocable<Handler&, const station_message&>) subscription
    subscribe(const station_name&, Handler) {
  static_assert(std::invocable<Handler&, const station_message&>,
                "zavo::subscribe: the handler must take a const zavo::station_message&; for one "
                "kind of message name it, as in subscribe<FileArrived>(station, handler)");
  return {};
}

// The same for one kind of message: the handler receives only the messages of type M (or
// derived from it), already as an M, so the subscriber needs no cast of its own:
//   zavo::subscribe<FileArrived>("arrivals", [](const FileArrived& arrived) { ... });
template <class M, class Handler>
requires std::derived_from<M, station_message> &&
    (!std::same_as<M, station_message>)&&std::invocable<Handler&,
                                                        const M&> [[nodiscard]] subscription
    subscribe(const station_name& station, Handler handler, std::error_code& error) noexcept {
  if (detail::IsEmpty(handler)) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  try {
    return subscribe(
        station,
        [handler = std::move(handler)](const station_message& received) mutable {
          if (const M* typed = dynamic_cast<const M*>(&received)) handler(*typed);
        },
        error);
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}
// As above, throwing std::system_error on failure.
template <class M, class Handler>
requires std::derived_from<M, station_message> &&
    (!std::same_as<M, station_message>)&&std::invocable<Handler&,
                                                        const M&> [[nodiscard]] subscription
    subscribe(const station_name& station, Handler handler) {
  std::error_code error;
  subscription made = subscribe<M>(station, std::move(handler), error);
  detail::ThrowIfFailed(error, "zavo::subscribe");
  return made;
}

// How the handlers of subscriptions fared with one publish (other listeners of the station
// hear the message too, but are not counted here).
struct publish_result {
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
