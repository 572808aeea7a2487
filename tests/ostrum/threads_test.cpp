// The process and thread identifiers.
#include "ostrum/threads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

TEST(Threads, ThreadsOfOneProcessShareItsIdentifierAndHaveTheirOwn) {
  const std::uint32_t process = ostrum::threads::GetCurrentProcessID();
  const std::uint32_t thread = ostrum::threads::GetCurrentThreadID();
  EXPECT_NE(process, 0u);
  EXPECT_EQ(ostrum::threads::GetCurrentThreadID(), thread);

  std::uint32_t otherProcess = 0;
  std::uint32_t otherThread = 0;
  // The lambda writes to the locals by reference, so they may be read only after join. The calling
  // thread is still running meanwhile, so its identifier cannot have been reused for the other
  // one.
  std::thread other([&] {
    otherProcess = ostrum::threads::GetCurrentProcessID();
    otherThread = ostrum::threads::GetCurrentThreadID();
  });
  other.join();
  EXPECT_EQ(otherProcess, process);
  EXPECT_NE(otherThread, thread);
}

}  // namespace
