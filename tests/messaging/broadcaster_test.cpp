// Broadcasters and listeners: delivery order, removal and addition during a broadcast, nested
// broadcasts, the two flags, exceptions, and the links left when either side goes away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "recording_listener.h"
#include "zavo/messaging.h"

namespace {

using messaging_test::Log;
using messaging_test::RecordingListener;
using testing::ElementsAre;
using testing::IsEmpty;

// Subscribes recording listeners to a broadcaster, sends numbered messages and compares the shared
// log with the expected order of "name:id" entries. Listeners act from inside their onMessage
// hook, which is how a test changes the subscriptions in the middle of a walk. Links are kept on
// both sides, so tests ask HasListener on the broadcaster and HasBroadcaster on the listener.
// HasListener(nullptr) tells whether an entry emptied by a removal is still in the broadcaster's
// list.
class BroadcasterTest : public testing::Test {
protected:
  // Declared before the listeners, which hold a reference to it, so it is destroyed after them.
  // The listeners in turn go before the broadcaster.
  Log log;
  Zavo::Broadcaster broadcaster;
  RecordingListener first{"first", log};
  RecordingListener second{"second", log};
  RecordingListener third{"third", log};

  void SubscribeAllThree() {
    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    broadcaster.AddListener(&third);
  }
  void Broadcast(std::uint32_t id) { broadcaster.BroadcastMessage(Zavo::Message(id)); }
};

TEST_F(BroadcasterTest, DeliversToTheNewestSubscriberFirst) {
  SubscribeAllThree();
  Broadcast(1);
  EXPECT_THAT(log, ElementsAre("third:1", "second:1", "first:1"));
}

// A second entry for the same listener would show as "first:1" twice in the log.
TEST_F(BroadcasterTest, SubscribesAListenerOnceAndIgnoresNull) {
  broadcaster.AddListener(&first);
  broadcaster.AddListener(&first);
  broadcaster.AddListener(nullptr);
  EXPECT_TRUE(broadcaster.HasListener(&first));
  EXPECT_TRUE(first.HasBroadcaster(&broadcaster));
  Broadcast(1);
  EXPECT_THAT(log, ElementsAre("first:1"));
}

// The walk goes third, second, first, so third removes second just before its turn. The removal
// empties the entry, the walk passes over it, and it is gone once the broadcast has ended.
TEST_F(BroadcasterTest, ListenerRemovedBeforeItsTurnMissesTheMessageAndItsEntryIsErased) {
  SubscribeAllThree();
  third.onMessage = [&](const Zavo::Message&) { broadcaster.RemoveListener(&second, true); };
  Broadcast(1);
  EXPECT_THAT(log, ElementsAre("third:1", "first:1"));
  EXPECT_FALSE(second.HasBroadcaster(&broadcaster));
  EXPECT_FALSE(broadcaster.HasListener(&second));
  EXPECT_FALSE(broadcaster.HasListener(nullptr)) << "the emptied entry was erased";
}

// With false as the second argument only the broadcaster's side of the link is dropped. The
// broadcaster must still clear the listener's side when it is destroyed, although the listener is
// no longer subscribed.
TEST_F(BroadcasterTest, RemovingWithoutUnlinkKeepsTheBackLinkUntilTheBroadcasterGoes) {
  auto own = std::make_unique<Zavo::Broadcaster>();
  own->AddListener(&first);
  own->RemoveListener(&first, false);
  EXPECT_FALSE(own->HasListener(&first));
  EXPECT_TRUE(first.HasBroadcaster(own.get()));

  // Kept only as an address to ask about once the object is gone.
  const Zavo::Broadcaster* gone = own.get();
  own.reset();
  // The broadcaster died first: the listener must not keep (and later follow) its back-link.
  EXPECT_FALSE(first.HasBroadcaster(gone));
}

// The second removal finds no subscription left, yet it still has to clear the back-link that the
// first one kept.
TEST_F(BroadcasterTest, RemovingWithUnlinkAfterRemovingWithoutDropsTheRememberedBackLink) {
  auto listener = std::make_unique<RecordingListener>("late", log);
  broadcaster.AddListener(listener.get());
  broadcaster.RemoveListener(listener.get(), false);
  broadcaster.RemoveListener(listener.get(), true);
  EXPECT_FALSE(listener->HasBroadcaster(&broadcaster));
  listener.reset();  // the broadcaster's destructor must not reach the destroyed listener
  Broadcast(1);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(BroadcasterTest, ListenerThatRemovesAndAddsItselfHearsOnceThenComesFirst) {
  SubscribeAllThree();
  second.onMessage = [&](const Zavo::Message& message) {
    // Limits the change to the first broadcast; otherwise second would remove and add itself again
    // on message 2.
    if (message.GetID() != 1) return;
    broadcaster.RemoveListener(&second, true);
    broadcaster.AddListener(&second);
  };
  Broadcast(1);
  Broadcast(2);
  // Adding itself again makes second the newest, but the walk under way does not go back for it.
  // It hears message 1 once and leads the broadcast of message 2.
  EXPECT_THAT(log, ElementsAre("third:1", "second:1", "first:1", "second:2", "third:2", "first:2"));
  EXPECT_TRUE(second.HasBroadcaster(&broadcaster));
}

TEST_F(BroadcasterTest, ListenerAddedDuringABroadcastHearsFromTheNextOneOnFirst) {
  broadcaster.AddListener(&first);
  broadcaster.AddListener(&second);
  // The hook runs on message 2 as well, where third is already subscribed and the repeated add
  // changes nothing.
  first.onMessage = [&](const Zavo::Message&) { broadcaster.AddListener(&third); };
  Broadcast(1);
  Broadcast(2);
  EXPECT_THAT(log, ElementsAre("second:1", "first:1", "third:2", "second:2", "first:2"));
}

// The doomed listener stands between third and first in the walk. Third is called first and
// destroys it, so its entry must be emptied before the walk gets there, and first must still be
// reached.
TEST_F(BroadcasterTest, ListenerDestroyedByAnotherDuringTheBroadcastIsSkippedSafely) {
  auto doomed = std::make_unique<RecordingListener>("doomed", log);
  broadcaster.AddListener(&first);
  broadcaster.AddListener(doomed.get());
  broadcaster.AddListener(&third);
  third.onMessage = [&](const Zavo::Message&) { doomed.reset(); };
  Broadcast(1);
  EXPECT_THAT(log, ElementsAre("third:1", "first:1"));
}

// The middle listener answers message 1 by removing a listener and sending message 2 from within
// the walk. In the second case the order is third, second, first, zeroth: the outer walk stops at
// second, the nested one runs to its end without first, and the outer one then goes on to zeroth.
// Each remaining listener must hear each message exactly once, despite the emptied entry between
// them.
TEST_F(BroadcasterTest, NestedBroadcastOnTheSameBroadcasterLetsTheOuterWalkGoOn) {
  struct Case {
    const char* what;
    bool removeSelf;  // else the current listener removes the oldest one
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"current listener removes itself, then broadcasts",
       true,
       {"third:1", "second:1", "third:2", "first:2", "first:1"}},
      {"current listener removes an older one, then broadcasts",
       false,
       {"third:1", "second:1", "third:2", "second:2", "zeroth:2", "zeroth:1"}},
  };
  for (const Case& c : cases) {
    // Fresh objects for each case, so that no subscription or log entry carries over. The log
    // comes first because the listeners refer to it.
    Log heard;
    Zavo::Broadcaster hub;
    RecordingListener zeroth("zeroth", heard), oldest("first", heard), middle("second", heard),
        newest("third", heard);
    hub.AddListener(&zeroth);
    hub.AddListener(&oldest);
    hub.AddListener(&middle);
    hub.AddListener(&newest);
    middle.onMessage = [&](const Zavo::Message& message) {
      // Without this check the second case would never end, since middle stays subscribed and
      // would answer each message 2 with another.
      if (message.GetID() != 1) return;
      hub.RemoveListener(c.removeSelf ? &middle : &oldest, true);
      hub.BroadcastMessage(Zavo::Message(2));
    };
    // This removal happens outside a broadcast, so the first case starts with an emptied entry
    // already in the oldest place.
    if (c.removeSelf) hub.RemoveListener(&zeroth, true);
    hub.BroadcastMessage(Zavo::Message(1));
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_FALSE(hub.HasListener(nullptr)) << c.what << ": emptied entries erased at the end";
  }
}

// Second keeps its place while switched off: on message 2 it is heard between third and first
// again, with no new subscription.
TEST_F(BroadcasterTest, ListenerNotListeningIsSkippedButStaysSubscribed) {
  SubscribeAllThree();
  second.SetListening(false);
  Broadcast(1);
  EXPECT_TRUE(broadcaster.HasListener(&second));
  second.SetListening(true);
  Broadcast(2);
  EXPECT_THAT(log, ElementsAre("third:1", "first:1", "third:2", "second:2", "first:2"));
}

// Removing a listener empties its entry even when no broadcast runs, and a later broadcast does
// the erasing. A broadcaster that is switched off does not walk, so the entry stays until message
// 2 is sent.
TEST_F(BroadcasterTest, BroadcasterNotBroadcastingDeliversNothingAndErasesNothing) {
  SubscribeAllThree();
  broadcaster.RemoveListener(&second, true);
  broadcaster.SetBroadcasting(false);
  EXPECT_FALSE(broadcaster.IsBroadcasting());
  Broadcast(1);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(broadcaster.HasListener(nullptr)) << "the emptied entry is still there";
  broadcaster.SetBroadcasting(true);
  Broadcast(2);
  EXPECT_THAT(log, ElementsAre("third:2", "first:2"));
  EXPECT_FALSE(broadcaster.HasListener(nullptr));
}

// The log is written before the hook throws, so second appears for messages 1 and 2. After the
// std::runtime_error the walk goes on to first; after the int it stops, and "first:2" is absent.
TEST_F(BroadcasterTest, StandardExceptionsAreDroppedPerListenerOthersEndTheBroadcast) {
  SubscribeAllThree();
  second.onMessage = [](const Zavo::Message& message) {
    if (message.GetID() == 1) throw std::runtime_error("listener failed");
    if (message.GetID() == 2) throw 2;
  };
  EXPECT_NO_THROW(Broadcast(1));
  EXPECT_THROW(Broadcast(2), int);
  Broadcast(3);  // the broadcaster is left in working order
  EXPECT_THAT(log, ElementsAre("third:1", "second:1", "first:1", "third:2", "second:2", "third:3",
                               "second:3", "first:3"));
}

// Both listeners hear both broadcasters. Destroying one broadcaster must clear its link in each
// listener and leave the other link alone; destroying a listener must then take it out of the
// remaining broadcaster.
TEST_F(BroadcasterTest, EitherSideMayGoFirstWithoutLeavingALink) {
  auto other = std::make_unique<Zavo::Broadcaster>();
  auto listener = std::make_unique<RecordingListener>("gone", log);
  broadcaster.AddListener(listener.get());
  broadcaster.AddListener(&first);
  other->AddListener(listener.get());
  other->AddListener(&first);

  const Zavo::Broadcaster* otherAddress = other.get();
  other.reset();
  EXPECT_FALSE(first.HasBroadcaster(otherAddress));
  EXPECT_FALSE(listener->HasBroadcaster(otherAddress));
  EXPECT_TRUE(first.HasBroadcaster(&broadcaster));

  const Zavo::Listener* listenerAddress = listener.get();
  listener.reset();
  EXPECT_FALSE(broadcaster.HasListener(listenerAddress));
  Broadcast(1);
  EXPECT_THAT(log, ElementsAre("first:1"));
}

// A copied link would be one-sided, because the other side has no entry for the copy. Both flags
// are set to false beforehand so that a copy with default flags would be noticed.
TEST_F(BroadcasterTest, CopiesTakeTheFlagsButNoLinks) {
  broadcaster.AddListener(&first);
  broadcaster.SetBroadcasting(false);
  first.SetListening(false);

  const Zavo::Broadcaster broadcasterCopy(broadcaster);
  const RecordingListener listenerCopy(first);
  EXPECT_FALSE(broadcasterCopy.IsBroadcasting());
  EXPECT_FALSE(broadcasterCopy.HasListener(&first));
  EXPECT_FALSE(listenerCopy.IsListening());
  EXPECT_FALSE(listenerCopy.HasBroadcaster(&broadcaster));
  EXPECT_FALSE(broadcaster.HasListener(&listenerCopy));
}

// Reroutes messages before they reach ListenToMessage.
class EvenOnlyListener : public RecordingListener {
public:
  using RecordingListener::RecordingListener;

protected:
  // Passes even identifiers to the base version, which leads to ListenToMessage and so to the log.
  // Odd ones are dropped here.
  void MessageDispatch(const Zavo::Message& message) override {
    if (message.GetID() % 2 == 0) Listener::MessageDispatch(message);
  }
};

TEST_F(BroadcasterTest, DeliveryGoesThroughMessageDispatch) {
  EvenOnlyListener even("even", log);
  broadcaster.AddListener(&even);
  for (std::uint32_t id = 1; id <= 4; ++id) Broadcast(id);
  EXPECT_THAT(log, ElementsAre("even:2", "even:4"));
}

}  // namespace
