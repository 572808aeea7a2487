// The station registry: making stations on first find, retains and deferred disposal,
// unique identifiers, termination, and factories and destructors that call back in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "tracked_station.h"
#include "zavo/messaging.h"

namespace {

namespace Registry = Zavo::StationRegistry;
using messaging_test::TrackedStation;
using testing::ElementsAre;
using testing::IsEmpty;

// The registry and TrackedStation's lists are shared by the whole process, so whatever one test
// leaves behind would show up in the next. The fixture empties both around each test body.
class StationRegistryTest : public testing::Test {
protected:
  void SetUp() override {
    // Terminate has to come before Forget: destroying a leftover TrackedStation appends to
    // Destroyed(), and Forget then clears that entry too.
    Registry::Terminate();
    TrackedStation::Forget();
  }
  void TearDown() override { Registry::Terminate(); }
};

TEST_F(StationRegistryTest, FirstFindMakesTheStationOnceThroughItsFactory) {
  Registry::RegisterStation(u8"news", &TrackedStation::Make);
  // Registering only stores the factory; nothing is made until the first find.
  EXPECT_THAT(TrackedStation::FactoryCalls(), IsEmpty());

  Zavo::Station* const station = Registry::FindStation(u8"news");
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->GetStationID(), u8"news");
  EXPECT_EQ(Registry::FindStation(u8"news"), station);
  // Two finds but one factory call, so the second find returned the stored station.
  EXPECT_THAT(TrackedStation::FactoryCalls(), ElementsAre(u8"news"));
  EXPECT_EQ(Registry::FindStation(u8"unknown"), nullptr);
}

TEST_F(StationRegistryTest, NullFactoryMakesAPlainStation) {
  Registry::RegisterStation(u8"plain", nullptr);
  Zavo::Station* const station = Registry::FindStation(u8"plain");
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->GetStationID(), u8"plain");
  // A failed cast shows that the station did not come from TrackedStation::Make.
  EXPECT_EQ(dynamic_cast<TrackedStation*>(station), nullptr);
}

// Notes the call before returning null, so a test can count how often the registry asked.
Zavo::Station* MakeNothing(const String8& identifier) {
  TrackedStation::FactoryCalls().push_back(identifier);
  return nullptr;
}

TEST_F(StationRegistryTest, FactoryReturningNullIsAskedAgainOnTheNextFind) {
  Registry::RegisterStation(u8"shy", &MakeNothing);
  EXPECT_EQ(Registry::FindStation(u8"shy"), nullptr);
  EXPECT_EQ(Registry::FindStation(u8"shy"), nullptr);
  // A null result is not remembered: the entry stays registered and each of the two finds calls
  // the factory once.
  EXPECT_THAT(TrackedStation::FactoryCalls(), ElementsAre(u8"shy", u8"shy"));
}

TEST_F(StationRegistryTest, SecondRegistrationOfAnIdentifierIsDropped) {
  Registry::RegisterStation(u8"taken", &TrackedStation::Make);
  Registry::RegisterStation(u8"taken", nullptr);
  // Had the second registration won, its null factory would have made a plain station and the cast
  // would give null.
  EXPECT_NE(dynamic_cast<TrackedStation*>(Registry::FindStation(u8"taken")), nullptr);

  auto* const latecomer = new TrackedStation(u8"taken");
  Registry::RegisterStation(latecomer);
  EXPECT_NE(Registry::FindStation(u8"taken"), latecomer);
  // If the registry had taken the latecomer as well, Terminate would destroy two stations and the
  // list would hold "taken" twice. The delete has to follow this check, because it adds a second
  // "taken" itself.
  Registry::Terminate();
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"taken")) << "only the registered one";
  delete latecomer;  // it stayed the caller's
}

TEST_F(StationRegistryTest, ReadyMadeStationIsFoundAndOwned) {
  // A null station is ignored, and the registry goes on working normally.
  Registry::RegisterStation(nullptr);
  auto* const station = new TrackedStation(u8"ready");
  Registry::RegisterStation(station);
  EXPECT_EQ(Registry::FindStation(u8"ready"), station);
  // Nothing has retained the station, so disposal destroys it within the call and drops its
  // registration.
  Registry::DisposeStation(u8"ready");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"ready"));
  EXPECT_EQ(Registry::FindStation(u8"ready"), nullptr);
}

TEST_F(StationRegistryTest, DisposalWaitsForTheLastRelease) {
  Registry::RegisterStation(u8"kept", &TrackedStation::Make);
  Zavo::Station* const station = Registry::FindStation(u8"kept");
  Registry::RetainStation(u8"kept");
  Registry::RetainStation(u8"kept");
  // The count is 2 here, so disposal only marks the station. The first release brings it to 1 and
  // changes nothing visible; the second brings it to 0 and destroys the station.
  Registry::DisposeStation(u8"kept");
  Registry::ReleaseStation(u8"kept");
  EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty());
  EXPECT_EQ(Registry::FindStation(u8"kept"), station) << "pending, still registered";
  Registry::ReleaseStation(u8"kept");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"kept"));
  EXPECT_EQ(Registry::FindStation(u8"kept"), nullptr);
}

// Retains from several threads at once all count: disposal waits for exactly as many releases.
TEST_F(StationRegistryTest, RetainsFromSeveralThreadsAtOnceAreAllCounted) {
  constexpr int kThreads = 4;
  constexpr int kRetainsPerThread = 20000;
  Registry::RegisterStation(u8"shared", &TrackedStation::Make);
  // The station must exist before the releases below, since releasing one that has not been made
  // is ignored.
  ASSERT_NE(Registry::FindStation(u8"shared"), nullptr);
  // A starting gate: each thread adds itself and spins until all 4 have arrived, so that the
  // retain loops overlap instead of running one after another.
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(kThreads));
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&ready] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int retain = 0; retain < kRetainsPerThread; ++retain)
        Registry::RetainStation(u8"shared");
    });
  }
  // Joining first means that all 80000 retains are done before disposal, and that no thread still
  // refers to the local gate.
  for (std::thread& thread : threads) thread.join();

  Registry::DisposeStation(u8"shared");
  int releases = 0;
  // A lost retain would destroy the station early and leave releases below 80000. A surplus one
  // would leave it alive when the bound ends the loop, and the Destroyed() check would fail.
  while (TrackedStation::Destroyed().empty() && releases < kThreads * kRetainsPerThread) {
    Registry::ReleaseStation(u8"shared");
    ++releases;
  }
  EXPECT_EQ(releases, kThreads * kRetainsPerThread);
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"shared"))
      << "destroyed at the last release and not before";
}

TEST_F(StationRegistryTest, DisposingAStationNeverMadeLeavesItRegistered) {
  Registry::RegisterStation(u8"later", &TrackedStation::Make);
  // With no station made yet, the disposal has no effect and is not remembered: the find below
  // still makes the station, and it lives until it is disposed again.
  Registry::DisposeStation(u8"later");
  EXPECT_NE(Registry::FindStation(u8"later"), nullptr);
  Registry::DisposeStation(u8"later");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"later"));
}

TEST_F(StationRegistryTest, RetainsCountBeforeTheStationIsMadeReleasesDoNot) {
  Registry::RegisterStation(u8"early", &TrackedStation::Make);
  Registry::RetainStation(u8"early");
  Registry::ReleaseStation(u8"early");  // not made yet: ignored, the count stays 1
  ASSERT_NE(Registry::FindStation(u8"early"), nullptr);
  Registry::DisposeStation(u8"early");
  EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty()) << "the early retain still holds it";
  Registry::ReleaseStation(u8"early");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"early"));
}

TEST_F(StationRegistryTest, ReleaseAtZeroWrapsTheCountSoDisposalOnlyMarksPending) {
  Registry::RegisterStation(u8"wrapped", &TrackedStation::Make);
  ASSERT_NE(Registry::FindStation(u8"wrapped"), nullptr);
  // The count is unsigned, so 0 - 1 becomes 0xFFFFFFFF, and the disposal that follows sees a
  // station that still seems to be retained.
  Registry::ReleaseStation(u8"wrapped");
  Registry::DisposeStation(u8"wrapped");
  EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty());
  EXPECT_NE(Registry::FindStation(u8"wrapped"), nullptr);
  Registry::RetainStation(u8"wrapped");  // 0xFFFFFFFF + 1: back to 0, but only a release destroys
  // Raises the count to 1, so the release below brings it to 0 with the disposal pending, and that
  // destroys the station.
  Registry::RetainStation(u8"wrapped");
  Registry::ReleaseStation(u8"wrapped");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"wrapped"));
}

TEST_F(StationRegistryTest, UniqueIdentifiersCountOnAndRegisterNothing) {
  // Other tests in the same process may already have taken numbers, so only the steps from this
  // first one are checked. If it is "Station #5", the next ones must be 6, 7 and 8.
  const String8 first = Registry::UniqueStationID();
  const String8 second = Registry::UniqueStationID();
  const std::string prefix = "Station #";
  // The prefix is 9 characters long; what follows must be the number alone. This is an ASSERT
  // because the parsing below relies on it.
  ASSERT_EQ(std::string(first.begin(), first.begin() + 9), prefix);
  const unsigned long number = std::stoul(std::string(first.begin() + 9, first.end()));
  EXPECT_EQ(std::string(second.begin(), second.end()), prefix + std::to_string(number + 1));
  EXPECT_EQ(Registry::FindStation(first), nullptr);

  const String8 registered = Registry::RegisterUniqueStation();
  EXPECT_EQ(std::string(registered.begin(), registered.end()), prefix + std::to_string(number + 2));
  Zavo::Station* const station = Registry::FindStation(registered);
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->GetStationID(), registered);

  // Emptying the registry does not restart the numbering, so an identifier given out earlier is
  // not repeated.
  Registry::Terminate();
  const String8 afterTerminate = Registry::UniqueStationID();
  EXPECT_EQ(std::string(afterTerminate.begin(), afterTerminate.end()),
            prefix + std::to_string(number + 3));
}

// Runs in a fresh process (the threadsafe style starts the test program anew), where no
// identifier has been given out yet.
TEST(StationRegistryDeathTest, FirstUniqueIdentifiersOfAProcessAreOneAndTwo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process reports through its exit code. The two calls are separate statements because
  // their order decides which one gets number 1.
  EXPECT_EXIT(
      {
        const bool firstIsOne = Registry::UniqueStationID() == u8"Station #1";
        const bool secondIsTwo = Registry::UniqueStationID() == u8"Station #2";
        std::exit(firstIsOne && secondIsTwo ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Reports its destruction on stderr, which the death test can match; a list in memory would be
// lost with the child process.
class LoudStation : public Zavo::Station {
public:
  using Station::Station;
  ~LoudStation() override { std::fputs("station destroyed\n", stderr); }
};

TEST(StationRegistryDeathTest, ExitWithoutTerminateLeavesStationsUndestroyed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit still runs the destructors of static objects, so a registry that destroyed its
  // stations there would print the line.
  EXPECT_EXIT(
      {
        Registry::RegisterStation(new LoudStation(u8"left"));
        std::exit(0);
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("station destroyed")));
}

TEST_F(StationRegistryTest, TerminateDestroysEveryMadeStationInAscendingIdentifierOrder) {
  // Deliberately out of order, so that neither the order of registration nor its reverse can pass
  // for the sorted one. With signed bytes, 0xC3 would count as -61 and sort before "B".
  const String8 identifiers[] = {u8"b", u8"\u00e9", u8"ab", Zavo::kNoStation, u8"a", u8"B"};
  for (const String8& identifier : identifiers) {
    Registry::RegisterStation(identifier, &TrackedStation::Make);
    ASSERT_NE(Registry::FindStation(identifier), nullptr);
  }
  Registry::RegisterStation(u8"never made", &TrackedStation::Make);
  // Neither a retain (on "b") nor a retain with a pending disposal (on "a") holds a station back
  // from Terminate.
  Registry::RetainStation(u8"b");
  Registry::RetainStation(u8"a");
  Registry::DisposeStation(u8"a");

  Registry::Terminate();
  // Unsigned byte order: the empty identifier first, a prefix before what it starts, the
  // two-byte letter (0xC3 0xA9) last.
  EXPECT_THAT(TrackedStation::Destroyed(),
              ElementsAre(u8"", u8"B", u8"a", u8"ab", u8"b", u8"\u00e9"));
  for (const String8& identifier : identifiers)
    EXPECT_EQ(Registry::FindStation(identifier), nullptr);
  EXPECT_EQ(Registry::FindStation(u8"never made"), nullptr);
  // Six made stations, six calls: "never made" was dropped without its factory being run, and the
  // finds after Terminate called none.
  EXPECT_THAT(TrackedStation::FactoryCalls(), testing::SizeIs(6));
}

// What the factories below do with the registry while they run, under the registry lock.
void UseTheRegistryWhileMaking(const String8& identifier) {
  // These calls come from the thread that is already inside FindStation, so the lock must let its
  // holder take it again.
  Registry::RegisterStation(u8"helper", &TrackedStation::Make);
  EXPECT_NE(Registry::FindStation(u8"helper"), nullptr);
  // The nested find returns null instead of calling the factory again, which would recurse without
  // end.
  EXPECT_EQ(Registry::FindStation(identifier), nullptr) << "its own station is not made yet";
  // Counts although the station is still being made, so whoever finds the station must release it
  // once before a disposal can destroy it.
  Registry::RetainStation(identifier);
}

Zavo::Station* MakeWithHelpers(const String8& identifier) {
  UseTheRegistryWhileMaking(identifier);
  return TrackedStation::Make(identifier);
}

// A station whose destructor, run under the registry lock, disposes its helper.
class StationWithHelper : public TrackedStation {
public:
  using TrackedStation::TrackedStation;
  // This body runs before the base destructor notes its own identifier, so "helper" is listed
  // ahead of the owner.
  ~StationWithHelper() override { Registry::DisposeStation(u8"helper"); }
};

Zavo::Station* MakeStationWithHelper(const String8& identifier) {
  UseTheRegistryWhileMaking(identifier);
  return new StationWithHelper(identifier);
}

TEST_F(StationRegistryTest, FactoriesAndDestructorsMayCallBackIntoTheRegistry) {
  Registry::RegisterStation(u8"main", &MakeWithHelpers);
  ASSERT_NE(Registry::FindStation(u8"main"), nullptr);
  // The helper is found while the outer factory is still running, before that factory calls Make
  // for "main".
  EXPECT_THAT(TrackedStation::FactoryCalls(), ElementsAre(u8"helper", u8"main"));
  Registry::DisposeStation(u8"main");
  EXPECT_THAT(TrackedStation::Destroyed(), IsEmpty()) << "the factory's retain holds it";
  Registry::ReleaseStation(u8"main");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"main"));
}

TEST_F(StationRegistryTest, DestructorRunUnderTheLockMayDisposeAnotherStation) {
  Registry::RegisterStation(u8"owner", &MakeStationWithHelper);
  ASSERT_NE(Registry::FindStation(u8"owner"), nullptr);
  ASSERT_NE(Registry::FindStation(u8"helper"), nullptr);
  // Brings the count back to 0, so that the disposal below acts at once instead of waiting.
  Registry::ReleaseStation(u8"owner");  // the factory's retain
  Registry::DisposeStation(u8"owner");
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"helper", u8"owner"));
  EXPECT_EQ(Registry::FindStation(u8"helper"), nullptr);
}

// Removes its own entry while the registry is in the middle of making the station for it.
Zavo::Station* MakeAfterTerminating(const String8& identifier) {
  Registry::Terminate();
  return TrackedStation::Make(identifier);
}

TEST_F(StationRegistryTest, StationOfAFactoryThatEmptiedTheRegistryIsNotLeaked) {
  Registry::RegisterStation(u8"reckless", &MakeAfterTerminating);
  // With the entry gone there is nowhere to keep the new station, so the find destroys it and
  // returns null.
  EXPECT_EQ(Registry::FindStation(u8"reckless"), nullptr);
  EXPECT_THAT(TrackedStation::Destroyed(), ElementsAre(u8"reckless"));
}

}  // namespace
