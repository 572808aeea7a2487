// Wine reports every thread's state as 0, asleep or not, so the Windows side tells nothing and
// stops no thread: the tests rest on their flags there, and those that must stop a thread skip.
#include <windows.h>

#include <cstdlib>

#include "thread_watch.h"

namespace zavo_test {

SystemThreadId CurrentSystemThread() { return GetCurrentThreadId(); }

bool SystemShowsSleepingThreads() { return false; }

bool WaitUntilAsleepOr(SystemThreadId, const std::atomic<bool>&) { return false; }

PausableThread::PausableThread() : id_(GetCurrentThreadId()), handle_(0) {}

bool PausableThread::CanPause() { return false; }

void PausableThread::Pause() { std::abort(); }

void PausableThread::Resume() { std::abort(); }

}  // namespace zavo_test
