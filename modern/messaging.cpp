// Stations, subscriptions and publishing of the modern interface, over stations, listeners and
// the station registry.
#include "zavo/modern/messaging.h"

#include <memory>
#include <utility>

#include "messaging/held_station.h"
#include "zavo/frame/result_codes.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/station.h"
#include "zavo/messaging/station_registry.h"

namespace zavo {
namespace {

using Zavo::StationRegistry::HeldStation;

// What one publish counts while its broadcast runs.
struct Tally {
  publish_result result;
  // A handler's exception ended the broadcast; it is counted already.
  bool endedByHandler = false;
};

// The tally of the publish running on this thread, which the handlers that fail add to. A
// publish made inside a handler counts on its own and gives the outer tally back when it ends.
thread_local Tally* runningTally = nullptr;

class TallyScope {
public:
  explicit TallyScope(Tally& tally) noexcept : outer_(runningTally) { runningTally = &tally; }
  TallyScope(const TallyScope&) = delete;
  TallyScope& operator=(const TallyScope&) = delete;
  ~TallyScope() { runningTally = outer_; }

private:
  Tally* outer_;
};

void CountFailure(Tally& tally, std::exception_ptr failure) noexcept {
  ++tally.result.failed;
  if (!tally.result.first_failure) tally.result.first_failure = std::move(failure);
}

}  // namespace

namespace detail {

// Makes a subscription of a listener; only the library names it.
class subscription_maker {
public:
  static subscription Make(std::unique_ptr<Zavo::Listener> listener) noexcept {
    return subscription(std::move(listener));
  }
};

void CountHandlerFailure(std::exception_ptr failure, bool endsBroadcast) noexcept {
  Tally* const tally = runningTally;
  if (tally == nullptr) return;
  CountFailure(*tally, std::move(failure));
  if (endsBroadcast) tally->endedByHandler = true;
}

subscription Subscribe(const station_name& station, std::unique_ptr<Zavo::Listener> listener,
                       std::error_code& error) noexcept {
  try {
    const HeldStation held(station.text());
    if (!held) {
      error = make_error_code(errc::no_such_station);
      return {};
    }
    held->AddListener(listener.get());
    error.clear();
    return subscription_maker::Make(std::move(listener));
  } catch (...) {
    error = CurrentExceptionAsError();
    return {};
  }
}

}  // namespace detail

subscription::subscription() noexcept = default;
subscription::subscription(std::unique_ptr<Zavo::Listener> listener) noexcept
    : listener_(std::move(listener)) {}
subscription::subscription(subscription&& other) noexcept = default;
subscription& subscription::operator=(subscription&& other) noexcept = default;
subscription::~subscription() = default;

void subscription::reset() noexcept { listener_.reset(); }

namespace {

// Broadcasts on the held station, counting into `tally`.
void Broadcast(const HeldStation& held, const station_message& sent, Tally& tally) {
  const TallyScope scope(tally);
  held->BroadcastMessage(sent);
}

}  // namespace

publish_result publish(const station_name& station, const station_message& sent,
                       std::error_code& error) noexcept {
  Tally tally;
  try {
    const HeldStation held(station.text());
    if (!held) {
      error = make_error_code(errc::no_such_station);
      return {};
    }
    error.clear();
    try {
      Broadcast(held, sent, tally);
    } catch (...) {
      // Not a handler's, or a handler's that ended the broadcast and was counted there.
      if (!tally.endedByHandler) CountFailure(tally, std::current_exception());
    }
  } catch (...) {
    error = detail::CurrentExceptionAsError();
  }
  return std::move(tally.result);
}

publish_result publish(const station_name& station, const station_message& sent) {
  Tally tally;
  const HeldStation held(station.text());
  if (!held) {
    throw std::system_error(make_error_code(errc::no_such_station), "zavo::publish");
  }
  Broadcast(held, sent, tally);
  return std::move(tally.result);
}

// The registry takes a ready-made station only when its name is free; it is ours when the name
// then finds it. Otherwise it stays ours to delete, and the existing station is left alone.
station make_station(const station_name& name, std::error_code& error) noexcept {
  try {
    auto made = std::make_unique<Zavo::Station>(name.text());
    Zavo::StationRegistry::RegisterStation(made.get());
    {
      const HeldStation held(name.text());
      if (!held || held.operator->() != made.get()) {
        error = make_error_code(errc::station_exists);
        return {};
      }
    }
    // The registry owns the station from here; the returned owner disposes of it by name.
    static_cast<void>(made.release());
    error.clear();
    return station(name);
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}

station::station(station&& other) noexcept
    : name_(std::move(other.name_)), owned_(std::exchange(other.owned_, false)) {}

station& station::operator=(station&& other) noexcept {
  if (this != &other) {
    reset();
    name_ = std::move(other.name_);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

station::~station() { reset(); }

void station::reset() noexcept {
  if (!std::exchange(owned_, false)) return;
  Zavo::StationRegistry::DisposeStation(name_.text());
}

}  // namespace zavo
