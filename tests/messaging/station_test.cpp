// Stations as relays between broadcasters, and their unlinking when they go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "recording_listener.h"
#include "zavo/messaging.h"

namespace {

using messaging_test::Log;
using messaging_test::RecordingListener;
using testing::ElementsAre;

TEST(Station, SubscribedToAnotherStationRelaysDuringItsBroadcast) {
  Log log;
  Zavo::Station upstream(u8"upstream");
  Zavo::Station relay(u8"relay");
  RecordingListener before("before", log), after("after", log), older("older", log),
      newer("newer", log);
  relay.AddListener(&older);
  relay.AddListener(&newer);
  upstream.AddListener(&before);
  upstream.AddListener(&relay);
  upstream.AddListener(&after);

  upstream.BroadcastMessage(Zavo::Message(7));
  // The listener added last is called first. The relay stands between "after" and "before", and
  // its own listeners run, newest first, before upstream moves on.
  EXPECT_THAT(log, ElementsAre("after:7", "newer:7", "older:7", "before:7"));
}

TEST(Station, RelayFollowsTheRelayStationsOwnFlags) {
  Log log;
  Zavo::Station upstream(u8"upstream");
  Zavo::Station relay(u8"relay");
  RecordingListener listener("listener", log);
  relay.AddListener(&listener);
  upstream.AddListener(&relay);

  // Either flag alone stops the relay: message 1 is lost with broadcasting off, message 2 with
  // listening off. Neither is kept for later, so only 3 arrives.
  relay.SetBroadcasting(false);
  upstream.BroadcastMessage(Zavo::Message(1));
  relay.SetBroadcasting(true);
  relay.SetListening(false);
  upstream.BroadcastMessage(Zavo::Message(2));
  relay.SetListening(true);
  upstream.BroadcastMessage(Zavo::Message(3));
  EXPECT_THAT(log, ElementsAre("listener:3"));
}

TEST(Station, DestroyedStationLeavesNoLinkOnEitherSide) {
  Log log;
  Zavo::Station upstream(u8"upstream");
  RecordingListener listener("listener", log);
  auto relay = std::make_unique<Zavo::Station>(u8"relay");
  EXPECT_EQ(relay->GetStationID(), u8"relay");
  upstream.AddListener(relay.get());
  relay->AddListener(&listener);

  // Kept only as an address to ask about once the station is destroyed.
  const Zavo::Station* gone = relay.get();
  // The relay is linked both ways, as a listener of upstream and as a broadcaster to the listener,
  // so its destruction must clear both.
  relay.reset();
  EXPECT_FALSE(upstream.HasListener(gone));
  EXPECT_FALSE(listener.HasBroadcaster(gone));
  // A link left behind would make this call into the destroyed relay.
  upstream.BroadcastMessage(Zavo::Message(1));
  EXPECT_TRUE(log.empty());
}

}  // namespace
