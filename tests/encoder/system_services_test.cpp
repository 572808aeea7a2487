// The encoder's system services: identifiers, the system time and the waitable object.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "thread_watch.h"
#include "zavo/encoder.h"
#include "zavo/frame/result_codes.h"

namespace {

using Korrin::WaitableObject;

TEST(VGenerateGUID, MakesDifferentIdentifiers) {
  Korrin::_VGUID first{};
  Korrin::_VGUID second{};
  ASSERT_EQ(Korrin::VGenerateGUID(&first), 0u);
  ASSERT_EQ(Korrin::VGenerateGUID(&second), 0u);
  EXPECT_NE(std::memcmp(&first, &second, sizeof first), 0);
  EXPECT_EQ(Korrin::VGenerateGUID(nullptr), kErr_BadParameter);
}

TEST(GetSystemTime, FillsTheRecordInUtc) {
  Korrin::TimeUtils::GetSystemTime(nullptr);  // no effect, no crash
  Korrin::VDateTime time;
  std::memset(&time, 0xAB, sizeof time);
  const std::time_t before = std::time(nullptr);
  Korrin::TimeUtils::GetSystemTime(&time);
  std::tm expected{};
  gmtime_r(&before, &expected);
  EXPECT_EQ(time.kind, 2);
  EXPECT_EQ(time.year, expected.tm_year + 1900);
  EXPECT_GE(time.month, 1);
  EXPECT_LE(time.month, 12);
  EXPECT_GE(time.day, 1);
  EXPECT_LE(time.day, 31);
  EXPECT_LT(time.hour, 24);
  EXPECT_LT(time.minute, 60);
  EXPECT_LT(time.second, 60);
  EXPECT_LT(time.milliseconds, 1000);
  // Within a minute of the calendar read just before (the hour may roll over in between).
  const int minutes = time.hour * 60 + time.minute;
  const int expectedMinutes = expected.tm_hour * 60 + expected.tm_min;
  EXPECT_LE((minutes - expectedMinutes + 1440) % 1440, 1);
}

TEST(GetSystemTimeAsString, GivesTheTimeOfDayAlone) {
  const String16 text = Korrin::TimeUtils::GetSystemTimeAsString();
  ASSERT_FALSE(text.empty());
  EXPECT_LT(text.size(), 40u);
  int digits = 0;
  for (const char16_t unit : text) digits += unit >= u'0' && unit <= u'9' ? 1 : 0;
  EXPECT_GE(digits, 4);  // hours and minutes at least, whatever the locale's form
  // No date: the year does not appear.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string year = std::to_string(local.tm_year + 1900);
  EXPECT_EQ(text.find(String16(year.begin(), year.end())), String16::npos);
}

TEST(WaitableObject, ASignalBeforeTheWaitIsKeptForOneWait) {
  WaitableObject object;
  object.Signal();
  object.Signal();  // two signals without a wait release one wait only
  EXPECT_EQ(object.WaitForSignal(0), Korrin::kWaitResult_Signaled);
  EXPECT_EQ(object.WaitForSignal(0), Korrin::kWaitResult_TimedOut);
}

TEST(WaitableObject, TimesOutAfterTheTimeOut) {
  WaitableObject object;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(object.WaitForSignal(10), Korrin::kWaitResult_TimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(10));
  EXPECT_LT(waited, std::chrono::seconds(2));
}

TEST(WaitableObject, ReleasesAWaiterOnAnotherThread) {
  WaitableObject object;
  std::atomic<zavo_test::SystemThreadId> waiterThread{0};
  std::atomic<bool> waiterDone{false};
  int result = -1;
  std::thread waiter([&] {
    waiterThread.store(zavo_test::CurrentSystemThread());
    result = object.WaitForSignal(-1);
    waiterDone.store(true);
  });
  while (waiterThread.load() == 0) std::this_thread::yield();
  // Signals only once the waiter sleeps in its wait, so that the signal wakes it rather than
  // being kept for a wait still to come.
  zavo_test::WaitUntilAsleepOr(waiterThread.load(), waiterDone);
  EXPECT_FALSE(waiterDone.load()) << "the wait returned without a signal";
  object.Signal();
  waiter.join();
  EXPECT_EQ(result, Korrin::kWaitResult_Signaled);
  EXPECT_EQ(object.WaitForSignal(0), Korrin::kWaitResult_TimedOut);  // the event reset itself
}

}  // namespace
