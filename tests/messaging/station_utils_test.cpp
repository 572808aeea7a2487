// Working with stations by identifier: broadcasting, subscribing, flags, switching, the
// retaining post, and stations disposed while a call is using them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recording_listener.h"
#include "test_support.h"
#include "tracked_station.h"
#include "zavo/messaging.h"

namespace {

namespace Registry = Zavo::StationRegistry;
namespace Utils = Zavo::StationUtils;
using messaging_test::Log;
using messaging_test::RecordingListener;
using messaging_test::TrackedStation;
using testing::ElementsAre;
using testing::IsEmpty;

// Both stations are registered but not made, so FactoryCalls() shows which ones a test really
// used. TearDown runs before the fixture's members are destroyed, so the stations still registered
// go while the listeners are alive.
class StationUtilsTest : public testing::Test {
protected:
  void SetUp() override {
    Registry::Terminate();
    TrackedStation::Forget();
    Registry::RegisterStation(u8"news", &TrackedStation::Make);
    Registry::RegisterStation(u8"sports", &TrackedStation::Make);
  }
  void TearDown() override { Registry::Terminate(); }

  // Declared before the listeners that are built with it, so it is constructed first and destroyed
  // last.
  Log log;
  RecordingListener first{"first", log};
  RecordingListener second{"second", log};
};

TEST_F(StationUtilsTest, ComponentsTalkThroughANamedStationMadeOnFirstUse) {
  Utils::AddListener(u8"news", &first);
  Utils::AddListener(u8"news", &second);
  Utils::BroadcastMessage(u8"news", Zavo::Message(1));
  // The listener added last hears the message first.
  EXPECT_THAT(log, ElementsAre("second:1", "first:1"));
  EXPECT_THAT(TrackedStation::FactoryCalls(), ElementsAre(u8"news"));
  EXPECT_TRUE(first.HasBroadcaster(Registry::FindStation(u8"news")));
}

TEST_F(StationUtilsTest, UnregisteredIdentifierMakesEveryCallDoNothing) {
  const String8 unknown = u8"unknown";
  Utils::StartBroadcasting(unknown);
  Utils::StopBroadcasting(unknown);
  Utils::AddListener(unknown, &first);
  Utils::BroadcastMessage(unknown, Zavo::Message(1));
  Utils::RemoveListener(unknown, &first);
  Utils::RetainStation(unknown);
  Utils::ReleaseStation(unknown);
  Utils::PostMessageToUIThread(unknown, Zavo::Message(1));
  Utils::SwitchStation(unknown, u8"news", &first);  // leaves nothing, joins news
  EXPECT_EQ(Registry::FindStation(unknown), nullptr);
  EXPECT_THAT(log, IsEmpty());
  // Not finding the station to leave does not stop the switch: the listener still joins the new
  // one.
  EXPECT_TRUE(Registry::FindStation(u8"news")->HasListener(&first));
}

TEST_F(StationUtilsTest, StopAndStartBroadcastingSwitchTheStationsFlag) {
  Utils::AddListener(u8"news", &first);
  Utils::StopBroadcasting(u8"news");
  EXPECT_FALSE(Registry::FindStation(u8"news")->IsBroadcasting());
  // Dropped rather than held back: only message 2 arrives after broadcasting is switched on again.
  Utils::BroadcastMessage(u8"news", Zavo::Message(1));
  Utils::StartBroadcasting(u8"news");
  Utils::BroadcastMessage(u8"news", Zavo::Message(2));
  EXPECT_THAT(log, ElementsAre("first:2"));
}

TEST_F(StationUtilsTest, RemoveListenerUnlinksBothSidesAndIgnoresNull) {
  Utils::AddListener(u8"news", &first);
  Utils::RemoveListener(u8"news", nullptr);
  Zavo::Station* const news = Registry::FindStation(u8"news");
  EXPECT_TRUE(news->HasListener(&first));
  Utils::RemoveListener(u8"news", &first);
  EXPECT_FALSE(news->HasListener(&first));
  EXPECT_FALSE(first.HasBroadcaster(news));
}

TEST_F(StationUtilsTest, PostMessageToUIThreadDeliversNothingAndRetains) {
  Utils::AddListener(u8"news", &first);
  const Zavo::Station* const news = Registry::FindStation(u8"news");
  // Nothing reaches the listener, but the retain count goes up to 1. The disposal below therefore
  // waits until the caller releases the station.
  Utils::PostMessageToUIThread(u8"news", Zavo::Message(1));
  EXPECT_THAT(log, IsEmpty());
  Registry::DisposeStation(u8"news");
  EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty()) << "the post retained the station";
  Utils::ReleaseStation(u8"news");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"news"));
  // Destroying the station also removed it from the listener's side.
  EXPECT_FALSE(first.HasBroadcaster(news));
}

TEST_F(StationUtilsTest, SwitchStationMovesTheListener) {
  Utils::AddListener(u8"news", &first);
  Utils::SwitchStation(u8"news", u8"sports", &first);
  EXPECT_FALSE(Registry::FindStation(u8"news")->HasListener(&first));
  EXPECT_TRUE(Registry::FindStation(u8"sports")->HasListener(&first));
  EXPECT_FALSE(first.HasBroadcaster(Registry::FindStation(u8"news")));
}

TEST_F(StationUtilsTest, SwitchStationWithAnEmptyIdentifierOrNoListenerChangesNothing) {
  // Registered so that a lookup of the empty identifier would succeed and leave a trace in
  // FactoryCalls().
  Registry::RegisterStation(Zavo::kNoStation, &TrackedStation::Make);
  Utils::AddListener(u8"news", &first);
  Utils::SwitchStation(u8"news", Zavo::kNoStation, &first);
  Utils::SwitchStation(Zavo::kNoStation, u8"sports", &first);
  Utils::SwitchStation(u8"news", u8"sports", nullptr);
  // Must be checked before the finds below, which make "sports" and the station with the empty
  // identifier themselves.
  EXPECT_THAT(TrackedStation::FactoryCalls(), ElementsAre(u8"news"))
      << "nothing else was looked up";
  EXPECT_TRUE(Registry::FindStation(u8"news")->HasListener(&first));
  EXPECT_FALSE(Registry::FindStation(u8"sports")->HasListener(&first));
  EXPECT_FALSE(Registry::FindStation(Zavo::kNoStation)->HasListener(&first));
}

TEST_F(StationUtilsTest, SwitchingToTheSameStationMakesTheListenerFirst) {
  Utils::AddListener(u8"news", &first);
  Utils::AddListener(u8"news", &second);
  // The listener is removed and added again even though both names are equal. The order was
  // second, first; being newest again puts first in front.
  Utils::SwitchStation(u8"news", u8"news", &first);
  Utils::BroadcastMessage(u8"news", Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("first:1", "second:1"));
}

TEST_F(StationUtilsTest, StationDisposedByItsOwnListenerLivesUntilTheBroadcastEnds) {
  Utils::AddListener(u8"news", &first);
  const Zavo::Station* const news = Registry::FindStation(u8"news");
  Utils::AddListener(u8"news", &second);
  // The second listener was added last, so it runs first and disposes the station while the first
  // one is still waiting for its turn.
  second.onMessage = [](const Zavo::Message&) {
    Registry::DisposeStation(u8"news");
    EXPECT_EQ(Registry::FindStation(u8"news"), nullptr) << "unregistered at once";
    EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty()) << "but not destroyed under the walk";
  };
  Utils::BroadcastMessage(u8"news", Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("second:1", "first:1"));
  // The deferred destruction has taken place by the time the broadcast returns to its caller.
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"news"));
  EXPECT_FALSE(first.HasBroadcaster(news));
}

TEST_F(StationUtilsTest, TerminateFromAListenerDefersOnlyTheStationInUse) {
  Utils::AddListener(u8"sports", &second);  // makes sports
  Utils::AddListener(u8"news", &first);
  const Zavo::Station* const news = Registry::FindStation(u8"news");
  // Runs inside a broadcast of "news", so Terminate can destroy "sports" at once but must leave
  // "news" until that broadcast has ended.
  first.onMessage = [](const Zavo::Message& message) {
    Registry::Terminate();
    EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"sports"));
    // If "news" could still be found, this would call the same handler again from within itself.
    Utils::BroadcastMessage(u8"news", message);  // unregistered now: nothing
  };
  Utils::BroadcastMessage(u8"news", Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("first:1"));
  // Terminate goes in ascending order, which would put "news" first; its place after "sports"
  // shows that it was deferred.
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"sports", u8"news"));
  EXPECT_FALSE(first.HasBroadcaster(news));
}

}  // namespace
