// The broadcaster's side of a subscription and the delivery walk.
#include "zavo/messaging/broadcaster.h"

#include <algorithm>
#include <exception>

namespace Zavo {

// Marks a broadcast under way. Entries are never erased while any broadcast of this
// broadcaster is walking the list: a broadcast nested inside a listener's handling would
// otherwise move entries under the outer walk. The outermost walk erases the emptied entries
// when it ends, also when an exception ends it; or it deletes the broadcaster, when the
// registry destroyed it meanwhile, and touches nothing of it after that.
class Broadcaster::Walk {
public:
  explicit Walk(Broadcaster& broadcaster) noexcept : broadcaster_(broadcaster) {
    ++broadcaster_.walksUnderWay_;
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  ~Walk() {
    if (--broadcaster_.walksUnderWay_ != 0) return;
    if (broadcaster_.deleteWhenWalksEnd_)
      delete &broadcaster_;
    else if (broadcaster_.walkMetEmptiedEntry_)
      broadcaster_.EraseEmptiedEntries();
  }

private:
  Broadcaster& broadcaster_;
};

Broadcaster::~Broadcaster() {
  for (Listener* listener : listeners_)
    if (listener != nullptr) listener->RemoveBroadcaster(this);
  for (Listener* listener : unlinkedListeners_) listener->RemoveBroadcaster(this);
}

void Broadcaster::BroadcastMessage(const Message& message) {
  if (!broadcasting_) return;
  const Walk walk(*this);
  // By index, from the newest entry down: listeners added meanwhile are appended above the
  // walk (and so hear only the next message), and the list may grow and move while a listener
  // runs, so the next entry is read only after it has returned.
  for (std::size_t index = listeners_.size(); index-- > 0;) {
    Listener* const listener = listeners_[index];
    if (listener == nullptr) {
      walkMetEmptiedEntry_ = true;
      continue;
    }
    if (!listener->IsListening()) continue;
    try {
      listener->ProcessMessage(message);
    } catch (const std::exception&) {
      // One listener's failure is its own; the others still hear the message.
    }
  }
}

void Broadcaster::AddListener(Listener* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
  try {
    listener->AddBroadcaster(this);
  } catch (...) {
    // Without its back-link the entry would dangle once the listener died.
    listeners_.pop_back();
    throw;
  }
}

void Broadcaster::RemoveListener(Listener* listener, bool alsoUnlink) {
  const auto entry = std::find(listeners_.begin(), listeners_.end(), listener);
  const bool linked = listener != nullptr && entry != listeners_.end();
  if (alsoUnlink) {
    if (listener != nullptr) {
      listener->RemoveBroadcaster(this);
      std::erase(unlinkedListeners_, listener);
    }
  } else if (linked && std::find(unlinkedListeners_.begin(), unlinkedListeners_.end(), listener) ==
                           unlinkedListeners_.end()) {
    // Remembered before the entry is emptied, so that a failed allocation changes nothing.
    unlinkedListeners_.push_back(listener);
  }
  if (entry != listeners_.end()) *entry = nullptr;
}

bool Broadcaster::HasListener(const Listener* listener) const noexcept {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void Broadcaster::ForgetListener(const Listener* listener) noexcept {
  const auto entry = std::find(listeners_.begin(), listeners_.end(), listener);
  if (entry != listeners_.end()) *entry = nullptr;
  std::erase(unlinkedListeners_, listener);
}

void Broadcaster::EraseEmptiedEntries() noexcept {
  std::erase(listeners_, nullptr);
  walkMetEmptiedEntry_ = false;
}

}  // namespace Zavo
