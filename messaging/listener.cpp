// The listener's side of a subscription: its back-links to the broadcasters it hears.
#include "zavo/messaging/listener.h"

#include <algorithm>

#include "zavo/messaging/broadcaster.h"

namespace Zavo {

Listener::~Listener() {
  // The broadcasters forget this listener; its own list goes with it.
  for (Broadcaster* broadcaster : broadcasters_) broadcaster->ForgetListener(this);
}

void Listener::MessageDispatch(const Message& message) { ListenToMessage(message); }

bool Listener::HasBroadcaster(const Broadcaster* broadcaster) const noexcept {
  return std::find(broadcasters_.begin(), broadcasters_.end(), broadcaster) != broadcasters_.end();
}

void Listener::AddBroadcaster(Broadcaster* broadcaster) { broadcasters_.push_back(broadcaster); }

void Listener::RemoveBroadcaster(const Broadcaster* broadcaster) noexcept {
  std::erase(broadcasters_, broadcaster);
}

}  // namespace Zavo
