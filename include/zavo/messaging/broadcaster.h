// The sending half of in-process publish/subscribe.
#pragma once

#include <cstdint>
#include <vector>

#include "zavo/export.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/message.h"

namespace Zavo {

namespace StationRegistry {
class StationDisposal;
}

// Hands every message it broadcasts to its listeners, newest subscriber first, synchronously
// on the calling thread. No lock is taken: a broadcaster and its listeners are used from one
// thread at a time, and a broadcaster must not be destroyed while its own broadcast runs (the
// station registry defers destroying a station until its broadcast has ended).
//
// Removing a listener only empties its entry; emptied entries are erased by a later
// broadcast. A listener may therefore remove itself or others, add listeners, or start another
// broadcast on this broadcaster while it handles a message.
class ZAVO_API Broadcaster {
public:
  Broadcaster() = default;
  // The copy takes both flags and starts with no listeners.
  Broadcaster(const Broadcaster& other) noexcept
      : broadcasting_(other.broadcasting_), reservedFlag_(other.reservedFlag_) {}
  Broadcaster& operator=(const Broadcaster&) = delete;
  // Unlinks every listener that still holds a link to this broadcaster.
  virtual ~Broadcaster();

  // Delivers the message to every listening listener, newest subscriber first. An exception
  // derived from std::exception that a listener lets escape is dropped and delivery goes on;
  // any other exception ends the broadcast and reaches the caller.
  virtual void BroadcastMessage(const Message& message);

  // Subscribes the listener at the front of the list; a null or already subscribed listener
  // is ignored.
  void AddListener(Listener* listener);
  // Empties the listener's entry. With alsoUnlink the listener's back-link goes too (the
  // listener must then not be null); without it the listener keeps the back-link.
  void RemoveListener(Listener* listener, bool alsoUnlink);
  // Whether an entry equals the pointer (for a null pointer: whether an emptied entry waits
  // to be erased).
  bool HasListener(const Listener* listener) const noexcept;

  // A broadcaster that is not broadcasting delivers nothing and erases no emptied entries.
  void SetBroadcasting(bool broadcasting) noexcept { broadcasting_ = broadcasting; }
  // Whether the broadcaster delivers its broadcasts.
  [[nodiscard]] bool IsBroadcasting() const noexcept { return broadcasting_; }

private:
  friend class Listener;
  friend class StationRegistry::StationDisposal;
  class Walk;

  // A dying listener's farewell: its entry is emptied and this broadcaster forgets it.
  void ForgetListener(const Listener* listener) noexcept;
  void EraseEmptiedEntries() noexcept;

  // Newest subscriber last, so that subscribing appends; broadcasts walk from the back.
  std::vector<Listener*> listeners_;
  // Listeners removed without alsoUnlink that still hold a back-link here. The destructor
  // unlinks them too, so that their back-link never outlives this broadcaster.
  std::vector<Listener*> unlinkedListeners_;
  std::uint32_t walksUnderWay_ = 0;
  bool walkMetEmptiedEntry_ = false;
  // Set by the registry on a station it has destroyed under a walk: the outermost walk deletes
  // this broadcaster as it ends.
  bool deleteWhenWalksEnd_ = false;
  bool broadcasting_ = true;
  // Copied with the broadcaster; nothing in the library gives it a meaning.
  bool reservedFlag_ = false;
};

}  // namespace Zavo
