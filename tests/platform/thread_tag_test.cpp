// The thread tags that the stream lock compares: never 0, the same on every call in one thread,
// different in every thread alive at the same time, whichever of the two ways it is read.
#include "platform/thread_tag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(ThreadTag, TellsLivingThreadsApart) {
  using ReadTag = sys::ThreadTag (*)();
  const ReadTag ways[] = {&sys::CurrentThreadTag, &sys::CurrentThreadTagByVariable};
  for (const ReadTag readTag : ways) {
    constexpr std::size_t kThreads = 8;
    std::vector<sys::ThreadTag> tags(kThreads + 1);
    std::vector<char> steady(kThreads + 1, 0);  // not vector<bool>: each thread writes its own
    std::atomic<std::size_t> tagged{0};
    std::vector<std::thread> threads;
    // The main thread reads its tag before any other thread starts, and every thread stays
    // alive until all have read theirs, so none can be given the tag of one that has ended
    // (with emulated thread-local storage, a variable's first use in a thread allocates it,
    // and may reuse the memory of an ended thread's copy).
    tags[kThreads] = readTag();
    for (std::size_t index = 0; index < kThreads; ++index) {
      threads.emplace_back([&, index] {
        tags[index] = readTag();
        tagged.fetch_add(1);
        while (tagged.load() < kThreads) std::this_thread::yield();
        steady[index] = readTag() == tags[index] ? 1 : 0;
      });
    }
    steady[kThreads] = readTag() == tags[kThreads] ? 1 : 0;
    for (std::thread& thread : threads) thread.join();
    const std::set<sys::ThreadTag> distinct(tags.begin(), tags.end());
    EXPECT_EQ(distinct.size(), tags.size());
    EXPECT_EQ(distinct.count(sys::kNoThread), 0u);
    for (const char same : steady) EXPECT_TRUE(same);
  }
}

}  // namespace
