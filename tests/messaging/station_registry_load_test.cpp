// The station registry under load: threads registering, finding, retaining, releasing and
// disposing stations at once, with factories and destructors that call back into the
// registry, and StationUtils calls racing the disposal of the station they work on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "zavo/messaging.h"

namespace {

namespace Registry = Zavo::StationRegistry;
namespace Utils = Zavo::StationUtils;

constexpr int kThreads = 4;
constexpr int kOperationsPerThread = 20000;
constexpr int kSharedStations = 6;

String8 SharedID(int index) {
  const std::string text = "shared " + std::to_string(index);
  return String8(text.begin(), text.end());
}

String8 ThreadStationID(int thread) {
  const std::string text = "thread " + std::to_string(thread);
  return String8(text.begin(), text.end());
}

// Every station alive, so that a second destruction or a station never destroyed shows.
class Census {
public:
  void NoteBirth(const void* station) {
    const std::lock_guard guard(lock_);
    live_.insert(station);
    ++born_;
  }
  void NoteDeath(const void* station) {
    const std::lock_guard guard(lock_);
    if (live_.erase(station) == 0) ++unknownDeaths_;
  }
  std::size_t LiveCount() {
    const std::lock_guard guard(lock_);
    return live_.size();
  }
  std::size_t Births() {
    const std::lock_guard guard(lock_);
    return born_;
  }
  std::size_t UnknownDeaths() {
    const std::lock_guard guard(lock_);
    return unknownDeaths_;
  }

private:
  std::mutex lock_;
  std::set<const void*> live_;
  std::size_t born_ = 0;
  std::size_t unknownDeaths_ = 0;
};

Census& TheCensus() {
  static Census census;
  return census;
}

// Its destructor runs under the registry lock when disposed or released, and outside it
// during Terminate; either way it calls the registry again on the same thread.
class LoadStation : public Zavo::Station {
public:
  explicit LoadStation(const String8& identifier) : Station(identifier) {
    TheCensus().NoteBirth(this);
  }
  ~LoadStation() override {
    Registry::RetainStation(SharedID(1));
    Registry::ReleaseStation(SharedID(1));  // may destroy that station, nested in this one
    Registry::FindStation(SharedID(2));     // may make that station, nested in this one
    TheCensus().NoteDeath(this);
  }
};

// Runs under the registry lock and leans on it: finds (and so perhaps makes) another station,
// retains and releases one, takes a unique identifier.
Zavo::Station* MakeLoadStation(const String8& identifier) {
  Registry::FindStation(SharedID(0));
  Registry::RetainStation(SharedID(3));
  Registry::ReleaseStation(SharedID(3));
  Registry::UniqueStationID();
  return new LoadStation(identifier);
}

class CountingListener : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message&) override { ++heard; }
  std::size_t heard = 0;
};

String8 PickIdentifier(std::minstd_rand& random) {
  const auto pick = static_cast<int>(random() % (kSharedStations + kThreads));
  return pick < kSharedStations ? SharedID(pick) : ThreadStationID(pick - kSharedStations);
}

void Work(int thread, CountingListener& listener) {
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(thread + 1));
  const String8 own = ThreadStationID(thread);
  for (int operation = 0; operation < kOperationsPerThread; ++operation) {
    const String8 identifier = PickIdentifier(random);
    switch (random() % 9) {
      case 0:
        Registry::RegisterStation(identifier, &MakeLoadStation);
        break;
      case 1:
        Registry::FindStation(identifier);
        break;
      case 2:
        Registry::RetainStation(identifier);
        break;
      case 3:
        Registry::ReleaseStation(identifier);
        break;
      case 4:
        Registry::DisposeStation(identifier);
        break;
      case 5:
        Registry::RegisterStation(new LoadStation(Registry::UniqueStationID()));
        break;
      case 6:
        Registry::FindStation(Registry::RegisterUniqueStation());
        break;
      default:
        // Only this thread links its listener, and only to its own station, so the listener
        // and the stations it hears form one unit used from one thread; other threads may
        // still dispose that station at any moment.
        Registry::RegisterStation(own, &MakeLoadStation);
        Utils::AddListener(own, &listener);
        Utils::BroadcastMessage(own, Zavo::Message(static_cast<std::uint32_t>(operation)));
        Utils::RemoveListener(own, &listener);
        break;
    }
  }
}

// Fails fast instead of hanging the suite when the workers deadlock.
class Watchdog {
public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock guard(lock_);
          if (!done_condition_.wait_for(guard, limit, [this] { return done_; })) {
            std::fputs("station registry load test: workers deadlocked\n", stderr);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard guard(lock_);
      done_ = true;
    }
    done_condition_.notify_one();
    thread_.join();
  }

private:
  std::mutex lock_;
  std::condition_variable done_condition_;
  bool done_ = false;
  std::thread thread_;
};

TEST(StationRegistryLoad, ConcurrentUseNeitherDeadlocksNorLeaksNorDestroysTwice) {
  Registry::Terminate();
  std::vector<CountingListener> listeners(kThreads);
  {
    const Watchdog watchdog(std::chrono::seconds(60));
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(kThreads));
    for (int thread = 0; thread < kThreads; ++thread)
      workers.emplace_back(Work, thread, std::ref(listeners[static_cast<std::size_t>(thread)]));
    for (std::thread& worker : workers) worker.join();
  }
  Registry::Terminate();

  Census& census = TheCensus();
  EXPECT_GT(census.Births(), static_cast<std::size_t>(kThreads * kOperationsPerThread / 9));
  EXPECT_EQ(census.LiveCount(), 0u) << "every station made was destroyed";
  EXPECT_EQ(census.UnknownDeaths(), 0u) << "no station was destroyed twice";
  for (const CountingListener& listener : listeners) EXPECT_GT(listener.heard, 0u);
}

// Many threads asking for identifiers at the same moment all get different ones.
TEST(StationRegistryLoad, UniqueIdentifiersStayDistinctUnderConcurrency) {
  constexpr int kPerThread = 5000;
  std::vector<std::vector<String8>> taken(kThreads);
  std::vector<std::thread> workers;
  workers.reserve(taken.size());
  for (auto& mine : taken)
    workers.emplace_back([&mine] {
      for (int i = 0; i < kPerThread; ++i) mine.push_back(Registry::UniqueStationID());
    });
  for (std::thread& worker : workers) worker.join();

  std::set<String8> distinct;
  for (const auto& mine : taken) distinct.insert(mine.begin(), mine.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

}  // namespace
