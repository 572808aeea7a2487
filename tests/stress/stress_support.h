// Running several threads at once for the stress tests, which are written for
// ThreadSanitizer: every thread is started before any begins, so their work overlaps.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace stress_test {

template <class Work>
void RunTogether(int threads, Work work) {
  std::atomic<int> waiting{threads};
  std::vector<std::thread> running;
  running.reserve(static_cast<std::size_t>(threads));
  for (int index = 0; index < threads; ++index) {
    running.emplace_back([&, index] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      work(index);
    });
  }
  for (std::thread& thread : running) thread.join();
}

}  // namespace stress_test
