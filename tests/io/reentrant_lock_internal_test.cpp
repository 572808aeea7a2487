// The stream lock, biased to the first thread that takes it until a second thread revokes the
// bias. Each test checks what the lock keeps out with plain (non-atomic) data, so a lock that
// lets two threads in at once shows as torn data, not only as a report of a sanitizer. Where
// the lock cannot be biased (no process-wide barrier, or a ThreadSanitizer build) the same tests
// run on the unbiased lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "io/reentrant_lock.h"
#include "thread_watch.h"

namespace {

using Korrin::ReentrantLock;

// Two plain counters that every holder of the lock raises one after the other, so that a
// second thread inside the lock at the same time finds them unequal or loses a raise.
struct GuardedPair {
  ReentrantLock lock;
  long first = 0;
  long second = 0;

  // Raises both under the lock, `nested` times taking the lock again inside; says whether the
  // pair was equal on entry.
  bool RaiseUnderLock(int nested) {
    std::lock_guard<ReentrantLock> hold(lock);
    const bool equal = first == second;
    const long raised = first + 1;
    first = raised;
    for (int level = 0; level < nested; ++level) {
      std::lock_guard<ReentrantLock> again(lock);
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    second = raised;
    return equal;
  }
};

// A lock that lets two threads in at once can also lose a wake-up and leave a thread asleep
// for good, which cannot be joined: past the time limit the program ends with a message.
constexpr auto kTimeLimit = std::chrono::seconds(60);

void ExitIfPast(std::chrono::steady_clock::time_point deadline, const char* waitedFor,
                const std::atomic<int>& unequalEntries) {
  if (std::chrono::steady_clock::now() < deadline) return;
  std::fprintf(stderr, "%s did not finish within the time limit (%d entries found the pair torn)\n",
               waitedFor, unequalEntries.load());
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

TEST(ReentrantLock, BiasedOwnerAndLaterThreadsNeverHoldItTogether) {
  constexpr int kRounds = 1000;
  constexpr long kOwnerRaisesBeforeOthers = 2000;
  constexpr int kOthers = 3;
  constexpr int kOtherRaises = 3000;
  for (int round = 0; round < kRounds; ++round) {
    // A fresh lock each round: the bias is revoked once in a lock's life.
    auto pair = std::make_unique<GuardedPair>();
    std::atomic<bool> othersGo{false};
    std::atomic<int> othersDone{0};
    std::atomic<int> unequalEntries{0};
    std::vector<std::thread> others;
    others.reserve(static_cast<std::size_t>(kOthers));
    for (int index = 0; index < kOthers; ++index) {
      others.emplace_back([&] {
        while (!othersGo.load()) std::this_thread::yield();
        for (int step = 0; step < kOtherRaises; ++step) {
          if (!pair->RaiseUnderLock(step % 3)) unequalEntries.fetch_add(1);
        }
        othersDone.fetch_add(1);
      });
    }
    // The test's thread takes the lock first and so holds its bias; it goes on taking the lock
    // over and over until the others are done, so the revocation meets a busy owner.
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    long ownerRaises = 0;
    std::atomic<int> pauseCounter{0};
    while (ownerRaises <= kOwnerRaisesBeforeOthers || othersDone.load() < kOthers) {
      if (!pair->RaiseUnderLock(static_cast<int>(ownerRaises % 3))) unequalEntries.fetch_add(1);
      if (ownerRaises == 0) {
        ASSERT_EQ(pair->lock.IsBiased(), ReentrantLock::CanBias());
      }
      if (ownerRaises == kOwnerRaisesBeforeOthers) othersGo.store(true);
      if (++ownerRaises % 4096 == 0) ExitIfPast(deadline, "the other threads", unequalEntries);
      // A moment outside the lock, as between a program's calls, in which a revoker finds
      // the owner out.
      for (int pause = 0; pause < 200; ++pause)
        pauseCounter.store(pause, std::memory_order_relaxed);
    }
    for (std::thread& other : others) other.join();
    ASSERT_EQ(unequalEntries.load(), 0) << "round " << round;
    ASSERT_EQ(pair->first, ownerRaises + long{kOthers} * kOtherRaises) << "round " << round;
    ASSERT_EQ(pair->second, pair->first) << "round " << round;
    ASSERT_FALSE(pair->lock.IsBiased()) << "round " << round;
  }
}

// The biased owner is stopped wherever it happens to be in a tight take-and-leave loop, another
// thread revokes the bias and takes the lock meanwhile, and then the owner goes on. Wherever it
// was stopped (between looking at the revocation and announcing its take, too), it must notice
// the revocation and wait for the revoker, never come in beside it.
TEST(ReentrantLock, AnOwnerStoppedAnywhereInItsTakeNoticesTheRevocation) {
  if (!ReentrantLock::CanBias()) GTEST_SKIP() << "the lock is never biased here";
  if (!zavo_test::PausableThread::CanPause() || !zavo_test::SystemShowsSleepingThreads())
    GTEST_SKIP() << "this system cannot stop a thread or show that it sleeps";
  // An owner that misses the revocation in one place of its take is found within a few dozen
  // rounds.
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    ReentrantLock lock;
    std::atomic<bool> ownerInside{false};
    std::atomic<bool> revokerInside{false};
    std::atomic<int> together{0};
    std::atomic<bool> stop{false};
    std::atomic<zavo_test::PausableThread*> ownerHandle{nullptr};
    std::thread owner([&] {
      zavo_test::PausableThread self;
      { std::lock_guard<ReentrantLock> first(lock); }
      ownerHandle.store(&self);
      // Relaxed flags keep the loop short, so that the stop lands inside the lock's own code
      // often; the revoker holds the lock long enough for the owner to see its flag anyway.
      while (!stop.load(std::memory_order_relaxed)) {
        lock.lock();
        ownerInside.store(true, std::memory_order_relaxed);
        if (revokerInside.load(std::memory_order_relaxed)) together.fetch_add(1);
        ownerInside.store(false, std::memory_order_relaxed);
        lock.unlock();
      }
    });
    while (ownerHandle.load() == nullptr) std::this_thread::yield();
    zavo_test::PausableThread& stopped = *ownerHandle.load();
    stopped.Pause();

    std::atomic<zavo_test::SystemThreadId> revokerThread{0};
    std::atomic<bool> revokerEntered{false};
    std::atomic<bool> ownerGoesOn{false};
    std::thread revoker([&] {
      revokerThread.store(zavo_test::CurrentSystemThread());
      std::lock_guard<ReentrantLock> hold(lock);
      revokerInside.store(true);
      revokerEntered.store(true);
      if (ownerInside.load()) together.fetch_add(1);
      // Holds the lock until the owner, let go, sleeps on it (or comes in).
      while (!ownerGoesOn.load()) std::this_thread::yield();
      zavo_test::WaitUntilAsleepOr(stopped.id(), ownerInside);
      if (ownerInside.load()) together.fetch_add(1);
      revokerInside.store(false);
    });
    while (revokerThread.load() == 0) std::this_thread::yield();
    // The revoker is in, or waits for the owner, which was stopped inside the lock.
    zavo_test::WaitUntilAsleepOr(revokerThread.load(), revokerEntered);
    stopped.Resume();
    ownerGoesOn.store(true);
    revoker.join();
    if (together.load() != 0) {
      // Two threads inside at once may also have lost the owner's wake-up: it cannot be joined.
      std::fprintf(stderr, "round %d: the owner and the revoker were inside the lock together\n",
                   round);
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    }
    stop.store(true);
    owner.join();
    ASSERT_FALSE(lock.IsBiased()) << "round " << round;
  }
}

// Holds `lock`, taken `depth` times, while another thread tries to take it; checks that the
// other thread gets in only when the last take is left, and sees what was written before. Each
// check waits until the other thread has arrived and sleeps on the lock.
void ExpectOtherThreadKeptOutUntilLeft(ReentrantLock& lock, int depth) {
  for (int level = 0; level < depth; ++level) lock.lock();
  std::atomic<zavo_test::SystemThreadId> otherThread{0};
  std::atomic<bool> entered{false};
  long written = 0;  // plain: only the lock orders the write and the read
  long seen = -1;
  std::thread other([&] {
    otherThread.store(zavo_test::CurrentSystemThread());
    std::lock_guard<ReentrantLock> hold(lock);
    entered.store(true);
    seen = written;
  });
  while (otherThread.load() == 0) std::this_thread::yield();
  for (int level = depth; level > 0; --level) {
    zavo_test::WaitUntilAsleepOr(otherThread.load(), entered);
    EXPECT_FALSE(entered.load()) << "entered with " << level << " of " << depth << " takes held";
    written = level;
    lock.unlock();
  }
  other.join();
  EXPECT_TRUE(entered.load());
  EXPECT_EQ(seen, 1);
}

TEST(ReentrantLock, RevocationWaitsForTheBiasedOwnerToLeaveItsNestedTakes) {
  ReentrantLock lock;
  { std::lock_guard<ReentrantLock> first(lock); }
  ASSERT_EQ(lock.IsBiased(), ReentrantLock::CanBias());
  // The other thread revokes the bias while the owner holds the lock two deep.
  ExpectOtherThreadKeptOutUntilLeft(lock, 2);
  EXPECT_FALSE(lock.IsBiased());
  // Once revoked, the first thread's nested takes keep others out as well.
  ExpectOtherThreadKeptOutUntilLeft(lock, 3);
  ExpectOtherThreadKeptOutUntilLeft(lock, 1);
}

TEST(ReentrantLock, ARevokedOwnerWaitsForTheThreadHoldingIt) {
  ReentrantLock lock;
  { std::lock_guard<ReentrantLock> first(lock); }
  // Another thread revokes the bias and holds the lock; the first thread, its former owner,
  // must now wait like any other.
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  std::atomic<bool> ownerEntered{false};
  long written = 0;
  std::thread other([&] {
    std::lock_guard<ReentrantLock> hold(lock);
    held.store(true);
    while (!release.load()) std::this_thread::yield();
    written = 7;
  });
  while (!held.load()) std::this_thread::yield();
  const zavo_test::SystemThreadId owner = zavo_test::CurrentSystemThread();
  std::atomic<bool> trying{false};
  std::thread releaser([&] {
    while (!trying.load()) std::this_thread::yield();
    zavo_test::WaitUntilAsleepOr(owner, ownerEntered);
    EXPECT_FALSE(ownerEntered.load());
    release.store(true);
  });
  trying.store(true);
  {
    std::lock_guard<ReentrantLock> hold(lock);
    ownerEntered.store(true);
    EXPECT_EQ(written, 7);
  }
  releaser.join();
  other.join();
  EXPECT_FALSE(lock.IsBiased());
}

}  // namespace
