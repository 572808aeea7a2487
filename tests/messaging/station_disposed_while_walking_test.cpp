// A registry station whose own listener disposes it while the station is walking its listeners:
// unregistered at once, destroyed only when its outermost walk ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
using testing::ElementsAreArray;
using testing::IsEmpty;

// Station "relay" has two listeners: "disposer", the newer, which ends the station while it
// handles a message, and "witness", the older, which hears the rest of that walk and notes
// whether the station was already destroyed.
class StationDisposedWhileWalkingTest : public testing::Test {
protected:
  // Terminate comes before Forget, so stations destroyed by the clean-up do not stay in the record
  // of destroyed ones. FindStation makes relay through its registered factory. The witness is
  // added first because delivery starts with the newest listener, which has to be the disposer.
  void SetUp() override {
    Registry::Terminate();
    TrackedStation::Forget();
    Registry::RegisterStation(u8"relay", &TrackedStation::Make);
    Registry::RegisterStation(u8"upstream", &TrackedStation::Make);
    relay = Registry::FindStation(u8"relay");
    relay->AddListener(&witness);
    relay->AddListener(&disposer);
    // Notes how many stations had been destroyed at each message the witness hears; 0 means that
    // relay was still alive.
    witness.onMessage = [this](const Zavo::Message&) {
      destroyedWhenWitnessHeard.push_back(TrackedStation::Destroyed().size());
    };
  }
  // Runs before the fixture's members are destroyed, so the remaining stations end while both
  // listeners still exist.
  void TearDown() override { Registry::Terminate(); }

  Log log;
  RecordingListener witness{"witness", log};
  RecordingListener disposer{"disposer", log};
  // Not owned. Once a test has ended the station, the pointer serves only as an address to
  // compare.
  Zavo::Station* relay = nullptr;
  std::vector<std::size_t> destroyedWhenWitnessHeard;
};

struct EndingCase {
  const char* name;
  void (*prepare)();  // before the broadcast
  void (*end)();      // run by the disposer
  // In the expected order of destruction.
  std::vector<String8> destroyed;
};

void Nothing() {}
// The extra hold makes DisposeStation wait: relay stays alive to hear the broadcast, and the
// release made by the disposer is what ends it.
void RetainAndMarkForDisposal() {
  Registry::RetainStation(u8"relay");
  Registry::DisposeStation(u8"relay");
}
void Dispose() { Registry::DisposeStation(u8"relay"); }
void ReleaseLast() { Registry::ReleaseStation(u8"relay"); }
void Terminate() { Registry::Terminate(); }

const EndingCase kEndings[] = {
    {"DisposeStation", &Nothing, &Dispose, {u8"relay"}},
    {"LastReleaseStation", &RetainAndMarkForDisposal, &ReleaseLast, {u8"relay"}},
    // Upstream is held by the StationUtils call, so it goes when that call ends.
    {"Terminate", &Nothing, &Terminate, {u8"relay", u8"upstream"}},
};

class RelayEndedByItsListener : public StationDisposedWhileWalkingTest,
                                public testing::WithParamInterface<EndingCase> {};

// Upstream calls relay before tail, as relay was added later. Relay passes the message to its own
// listeners, so the disposer ends relay while two walks are under way: its own and that of
// upstream. The witness must still hear from a living relay, and tail must be reached after relay
// is gone.
TEST_P(RelayEndedByItsListener, LivesUntilItsRelayWalkEnds) {
  RecordingListener tail("tail", log);
  Zavo::Station* const upstream = Registry::FindStation(u8"upstream");
  upstream->AddListener(&tail);
  upstream->AddListener(relay);
  GetParam().prepare();
  disposer.onMessage = [](const Zavo::Message&) { GetParam().end(); };

  Utils::BroadcastMessage(u8"upstream", Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("disposer:1", "witness:1", "tail:1"));
  EXPECT_THAT(destroyedWhenWitnessHeard, ElementsAre(0u)) << "destroyed under its own walk";
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAreArray(GetParam().destroyed));
  // The factory must be gone too, or this lookup would make a new relay.
  EXPECT_EQ(Registry::FindStation(u8"relay"), nullptr);
  // The destroyed station must have removed itself from the listener that outlives it.
  EXPECT_FALSE(witness.HasBroadcaster(relay));
}

INSTANTIATE_TEST_SUITE_P(Endings, RelayEndedByItsListener, testing::ValuesIn(kEndings),
                         [](const auto& parameter) { return std::string(parameter.param.name); });

// No StationUtils call holds the station here, so only the station's own walk can delay its
// destruction.
TEST_F(StationDisposedWhileWalkingTest, DirectBroadcastThroughAFoundPointerDefersTheDestruction) {
  disposer.onMessage = [](const Zavo::Message&) {
    Registry::DisposeStation(u8"relay");
    EXPECT_EQ(Registry::FindStation(u8"relay"), nullptr) << "unregistered at once";
  };
  relay->BroadcastMessage(Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("disposer:1", "witness:1"));
  EXPECT_THAT(destroyedWhenWitnessHeard, ElementsAre(0u));
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"relay"));
}

struct NestingCase {
  const char* name;
  void (*broadcastAgain)(Zavo::Station& relay, const Zavo::Message& message);
};

void AgainThroughThePointer(Zavo::Station& station, const Zavo::Message& message) {
  station.BroadcastMessage(message);
}
// Finds the station by identifier and leaves the reference unused; the parameter is there to fit
// the function pointer in NestingCase. It needs relay to be registered still, which holds because
// the disposal comes only with message 2.
void AgainThroughStationUtils(Zavo::Station& /*station*/, const Zavo::Message& message) {
  Utils::BroadcastMessage(u8"relay", message);
}

const NestingCase kNestings[] = {
    {"ThroughThePointer", &AgainThroughThePointer},
    // The nested call's hold ends while the outer walk is still under way.
    {"ThroughStationUtils", &AgainThroughStationUtils},
};

class RelayDisposedInANestedWalk : public StationDisposedWhileWalkingTest,
                                   public testing::WithParamInterface<NestingCase> {};

// Message 1 makes the disposer start the nested walk with message 2, and on message 2 it disposes
// relay. The nested walk then goes on to "witness:2" and ends, which must not destroy the station,
// because the outer walk still has "witness:1" to deliver. Hence both of the witness's counts are
// 0.
TEST_P(RelayDisposedInANestedWalk, LivesUntilTheOutermostWalkEnds) {
  disposer.onMessage = [this](const Zavo::Message& message) {
    if (message.GetID() == 1) {
      GetParam().broadcastAgain(*relay, Zavo::Message(2));
      EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty()) << "the outer walk is still under way";
    } else {
      Registry::DisposeStation(u8"relay");
    }
  };
  relay->BroadcastMessage(Zavo::Message(1));
  EXPECT_THAT(log, ElementsAre("disposer:1", "disposer:2", "witness:2", "witness:1"));
  EXPECT_THAT(destroyedWhenWitnessHeard, ElementsAre(0u, 0u));
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"relay"));
}

INSTANTIATE_TEST_SUITE_P(Nestings, RelayDisposedInANestedWalk, testing::ValuesIn(kNestings),
                         [](const auto& parameter) { return std::string(parameter.param.name); });

// The witness hears nothing, because the int leaves the walk before its turn. The delayed
// destruction must therefore happen while the exception passes through, not only on a normal
// return.
TEST_F(StationDisposedWhileWalkingTest, WalkEndedByAnEscapingExceptionStillDestroysTheStation) {
  disposer.onMessage = [](const Zavo::Message&) {
    Registry::DisposeStation(u8"relay");
    throw 7;  // not a std::exception: it ends the walk
  };
  EXPECT_THROW(relay->BroadcastMessage(Zavo::Message(1)), int);
  EXPECT_THAT(log, ElementsAre("disposer:1"));
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"relay"));
}

// With no walk under way there is nothing to wait for, so relay is destroyed before DisposeStation
// returns.
TEST_F(StationDisposedWhileWalkingTest, StationNotWalkingIsStillDestroyedAtOnce) {
  Registry::DisposeStation(u8"relay");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"relay"));
  EXPECT_FALSE(witness.HasBroadcaster(relay));
}

}  // namespace
