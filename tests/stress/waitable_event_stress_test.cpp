// The auto-reset event under several threads: a signal releases one waiter at a time, and a
// token passed round a ring of events is never lost.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "stress_support.h"
#include "zavo/encoder/system_services.h"

namespace {

using Korrin::WaitableObject;

constexpr std::int32_t kPatience = 10000;  // ms: only a lost signal waits this long

TEST(WaitableEventStress, EachSignalReleasesOneOfManyWaiters) {
  constexpr int kWaiters = 8;
  WaitableObject event;
  std::atomic<int> released{0};
  std::atomic<int> signals{0};
  std::thread signaller([&] {
    for (int signal = 1; signal <= kWaiters; ++signal) {
      signals.store(signal);
      event.Signal();
      // The next signal only once this one has released its waiter.
      while (released.load() < signal) std::this_thread::yield();
    }
  });
  stress_test::RunTogether(kWaiters, [&](int) {
    EXPECT_EQ(event.WaitForSignal(kPatience), Korrin::kWaitResult_Signaled);
    EXPECT_LE(released.fetch_add(1) + 1, signals.load()) << "one signal released two waiters";
  });
  signaller.join();
  EXPECT_EQ(released.load(), kWaiters);
  EXPECT_EQ(event.WaitForSignal(0), Korrin::kWaitResult_TimedOut) << "a signal was left over";
}

TEST(WaitableEventStress, ATokenPassedRoundARingIsNeverLost) {
  constexpr int kThreads = 5;
  constexpr int kRounds = 400;
  std::vector<std::unique_ptr<WaitableObject>> events;
  events.reserve(static_cast<std::size_t>(kThreads));
  for (int index = 0; index < kThreads; ++index) {
    events.push_back(std::make_unique<WaitableObject>());
  }
  std::vector<int> passes(kThreads, 0);  // each written by its own thread only
  events[0]->Signal();
  stress_test::RunTogether(kThreads, [&](int thread) {
    const auto slot = static_cast<std::size_t>(thread);
    for (int round = 0; round < kRounds; ++round) {
      ASSERT_EQ(events[slot]->WaitForSignal(kPatience), Korrin::kWaitResult_Signaled)
          << "thread " << thread << " round " << round;
      ++passes[slot];
      events[(slot + 1) % kThreads]->Signal();
    }
  });
  for (const int count : passes) EXPECT_EQ(count, kRounds);
  EXPECT_EQ(events[0]->WaitForSignal(0), Korrin::kWaitResult_Signaled) << "the token came home";
}

}  // namespace
