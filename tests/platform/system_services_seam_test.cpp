// The seam's tick count, calendar time, identifiers and events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/current_directory.h"
#include "platform/error.h"
#include "platform/event.h"
#include "platform/guid.h"
#include "platform/process.h"
#include "process_of_another_user.h"
#include "seam_error_printer.h"
#include "test_platform.h"
#include "test_support.h"
#include "thread_watch.h"

namespace {

// The subtraction is unsigned, so a count that wraps between the two readings still gives the time
// passed: 0xFFFFFFF8 before and 0x0000000C after make 20. The lower bound leaves one millisecond
// of slack under the sleep, the upper one leaves room for a busy machine.
TEST(TickCount, CountsMilliseconds) {
  const std::uint32_t before = sys::TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::uint32_t elapsed = sys::TickCount() - before;  // wraps like the count itself
  EXPECT_GE(elapsed, 19u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(CurrentUtcTime, AgreesWithTheCalendar) {
  const std::time_t now = std::time(nullptr);
  std::tm expected{};
  gmtime_r(&now, &expected);
  const sys::CalendarTime time = sys::CurrentUtcTime();
  // std::tm counts years from 1900 and months from 0, so January is 0 there and 1 in the seam's
  // time. The finer fields are only checked for their range, because the clock moves on between
  // the two readings.
  EXPECT_EQ(time.year, expected.tm_year + 1900);
  EXPECT_EQ(time.month, expected.tm_mon + 1);
  EXPECT_GE(time.day, 1);
  EXPECT_LE(time.day, 31);
  EXPECT_LT(time.hour, 24);
  EXPECT_LT(time.minute, 60);
  EXPECT_LT(time.second, 60);
  EXPECT_LT(time.milliseconds, 1000);
}

TEST(NewGuid, MakesRandomVersionFourIdentifiers) {
  sys::Guid first{};
  sys::Guid second{};
  ASSERT_EQ(sys::NewGuid(&first), sys::Error::kNone);
  ASSERT_EQ(sys::NewGuid(&second), sys::Error::kNone);
  // The top four bits of data3 hold the version and the top two bits of data4[0] the variant,
  // which must be binary 10: a data3 of 0x4A1B gives 4, and a first byte of 0xA3 gives 0x80.
  EXPECT_EQ(first.data3 >> 12, 4);
  EXPECT_EQ(first.data4[0] & 0xC0, 0x80);
  EXPECT_FALSE(first.data1 == second.data1 && first.data2 == second.data2 &&
               first.data3 == second.data3);
}

TEST(AutoResetEvent, ReleasesOneWaitASignal) {
  sys::EventHandle event = sys::NewAutoResetEvent();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(sys::WaitForEvent(event, 0), sys::EventWaitResult::kTimedOut);
  sys::SignalEvent(event);
  // Signals do not add up: the second one finds the event already set, so only one of the waits
  // below succeeds.
  sys::SignalEvent(event);
  EXPECT_EQ(sys::WaitForEvent(event, 0), sys::EventWaitResult::kSignaled);
  EXPECT_EQ(sys::WaitForEvent(event, 0), sys::EventWaitResult::kTimedOut);

  // Two threads asleep on the event: a signal releases one of them and no more.
  std::atomic<int> released{0};
  // 0 means that the waiter has not yet published its thread; the loop below spins until it has,
  // and only then can its sleep be watched.
  std::atomic<zavo_test::SystemThreadId> waiterThreads[2]{};
  std::atomic<bool> waiterDone[2]{};
  std::vector<std::thread> waiters;
  waiters.reserve(2);
  for (int index = 0; index < 2; ++index) {
    waiters.emplace_back([&, index] {
      waiterThreads[index].store(zavo_test::CurrentSystemThread());
      if (sys::WaitForEvent(event, sys::kWaitWithoutLimit) == sys::EventWaitResult::kSignaled)
        released.fetch_add(1);
      // Set after the count, so a waiter seen as done has already been counted in released.
      waiterDone[index].store(true);
    });
  }
  for (int index = 0; index < 2; ++index) {
    while (waiterThreads[index].load() == 0) std::this_thread::yield();
    zavo_test::WaitUntilAsleepOr(waiterThreads[index].load(), waiterDone[index]);
  }
  EXPECT_EQ(released.load(), 0);
  sys::SignalEvent(event);
  while (!waiterDone[0].load() && !waiterDone[1].load()) std::this_thread::yield();
  // Either waiter may be the one released. If waiter 0 is done, index 1 is the one that must still
  // sleep, otherwise index 0.
  const int stillAsleep = waiterDone[0].load() ? 1 : 0;
  // The wait's result counts only where the system shows sleeping threads; elsewhere the second
  // operand lets the check pass.
  EXPECT_TRUE(
      zavo_test::WaitUntilAsleepOr(waiterThreads[stillAsleep].load(), waiterDone[stillAsleep]) ||
      !zavo_test::SystemShowsSleepingThreads())
      << "the second waiter was released by the same signal";
  sys::SignalEvent(event);
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(released.load(), 2);
  // Each waiter used up its signal, so none is left over.
  EXPECT_EQ(sys::WaitForEvent(event, 0), sys::EventWaitResult::kTimedOut);
  sys::CloseEvent(event);
  EXPECT_EQ(sys::WaitForEvent(nullptr, 0), sys::EventWaitResult::kFailed);
  sys::SignalEvent(nullptr);
  sys::CloseEvent(nullptr);
}

// An ended process is checked by the folder registrar's tests, which start real children.
TEST(ProcessIsRunning, KnowsThisProcessAndNoneForNumbersNoProcessHas) {
  EXPECT_TRUE(sys::ProcessIsRunning(sys::CurrentProcessId()));
  // POSIX kill() takes 0 as the caller's process group and -1, which 0xFFFFFFFF becomes as a
  // signed process number, as every process it may signal. A bare kill(number, 0) could thus
  // succeed for both, though neither names a process.
  EXPECT_FALSE(sys::ProcessIsRunning(0));
  EXPECT_FALSE(sys::ProcessIsRunning(0xFFFFFFFFu));
}

// A process that this one may not signal (the system answers EPERM) is there: the folder
// registry keeps the save in progress of such a process, which another user runs.
TEST(ProcessIsRunning, KnowsALiveProcessOfAnotherUser) {
  ZAVO_SKIP_ON_WINDOWS("a test cannot start a process as another user here");
  const zavo_test::AnswerAcrossUsers asked =
      zavo_test::AskAboutAnotherUsersProcess("65534", "65533", sys::ProcessIsRunning);
  // The text must match the helper's word for word. Only the lack of root skips the test; any
  // other reason for not running fails at the next line.
  if (asked.notRun == "dropping to another user needs root") GTEST_SKIP() << asked.notRun;
  ASSERT_EQ(asked.notRun, "");
  // Without a refused signal the answer would say nothing about the EPERM case.
  ASSERT_TRUE(asked.signalRefused) << "the asker was allowed to signal the other user's process";
  EXPECT_TRUE(asked.answer);
}

TEST(CurrentDirectory, IsInLibraryForm) {
  zavo_test::TempFolder folder;
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::optional<String16> current = sys::CurrentDirectory();
  // Restored before the first assertion, which may leave the test early: the process must not stay
  // in a folder that is about to go.
  std::filesystem::current_path(saved);
  ASSERT_TRUE(current.has_value());
  // The system may report the folder with symbolic links resolved, so the expected path is made
  // canonical too.
  EXPECT_EQ(*current + u"\\",
            zavo_test::ToLibraryPath(std::filesystem::canonical(folder.path())) + u"\\");
}

}  // namespace
