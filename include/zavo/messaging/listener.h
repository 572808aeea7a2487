// The receiving half of in-process publish/subscribe.
#pragma once

#include <vector>

#include "zavo/export.h"
#include "zavo/messaging/message.h"

namespace Zavo {

class Broadcaster;

// Receives the messages of the broadcasters it is subscribed to (Broadcaster::AddListener).
// It keeps a back-link to each of them, so that whichever side is destroyed first unlinks
// itself from the other. No lock is taken: a listener and its broadcasters are used from one
// thread at a time.
class ZAVO_API Listener {
public:
  Listener() = default;
  // The copy takes the listening flag and is subscribed to nothing.
  Listener(const Listener& other) noexcept : listening_(other.listening_) {}
  // Links are identities, not values: a listener cannot take over another's subscriptions.
  Listener& operator=(const Listener&) = delete;
  // Unsubscribes from every broadcaster still linked.
  virtual ~Listener();

  // The entry a broadcaster delivers through: hands the message to MessageDispatch.
  void ProcessMessage(const Message& message) { MessageDispatch(message); }

  // Virtual-table order is part of the interface: the destructor, MessageDispatch, then
  // ListenToMessage.
protected:
  // Passes the message to ListenToMessage. Override to filter or reroute messages first.
  virtual void MessageDispatch(const Message& message);

public:
  // The listener's handling of a message, on the broadcasting thread.
  virtual void ListenToMessage(const Message& message) = 0;

  // True when the listener is subscribed to the broadcaster.
  bool HasBroadcaster(const Broadcaster* broadcaster) const noexcept;

  // A listener that is not listening is skipped by broadcasts but stays subscribed.
  void SetListening(bool listening) noexcept { listening_ = listening; }
  // Whether broadcasts reach the listener.
  [[nodiscard]] bool IsListening() const noexcept { return listening_; }

private:
  friend class Broadcaster;

  // Link operations of the broadcaster's side. Adding does not look for a duplicate;
  // removing erases every link to that broadcaster.
  void AddBroadcaster(Broadcaster* broadcaster);
  void RemoveBroadcaster(const Broadcaster* broadcaster) noexcept;

  std::vector<Broadcaster*> broadcasters_;  // in the order of linking
  bool listening_ = true;
};

}  // namespace Zavo
