// Listeners that note what they hear, for the messaging tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zavo/messaging.h"

namespace messaging_test {

// Everything the listeners of one test heard, in order: "name:id".
using Log = std::vector<std::string>;

// Notes each message it hears in a shared log, then runs an optional action, which may work
// on broadcasters (remove, add, broadcast) while the message is being handled.
class RecordingListener : public Zavo::Listener {
public:
  RecordingListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  void ListenToMessage(const Zavo::Message& message) override {
    log_.push_back(name_ + ":" + std::to_string(message.GetID()));
    if (onMessage) onMessage(message);
  }

  std::function<void(const Zavo::Message&)> onMessage;

private:
  std::string name_;
  Log& log_;
};

}  // namespace messaging_test
