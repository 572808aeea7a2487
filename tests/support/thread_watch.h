// Another thread of the test program as the system sees it, so that a test can wait for the
// event it is about (the thread has arrived where it must block, and sleeps there) rather than
// for time; and a thread stopped wherever it happens to be, for the tests of what a lock does
// when its holder is interrupted. The POSIX side reads Linux's /proc and stops a thread with a
// signal; Wine shows no thread states and the Windows side stops no threads (see each call).
#pragma once

#include <atomic>
#include <cstdint>

namespace zavo_test {

// The system's number of the calling thread.
using SystemThreadId = std::uint64_t;
SystemThreadId CurrentSystemThread();

// Whether the system shows which threads sleep. Where it does not, WaitUntilAsleepOr returns
// at once: the test then rests on the flag that the thread set before it blocked.
bool SystemShowsSleepingThreads();

// Waits until `thread` sleeps in the system (blocked on a lock, a wait or an event) or `passed`
// turns true (the thread went on where it should have blocked). True when it saw it asleep.
// Past a minute it ends the program with a message, as a thread that never blocks nor passes
// has hung the test.
bool WaitUntilAsleepOr(SystemThreadId thread, const std::atomic<bool>& passed);

// The calling thread, for another thread to stop and let go again.
class PausableThread {
public:
  PausableThread();
  PausableThread(const PausableThread&) = delete;
  PausableThread& operator=(const PausableThread&) = delete;

  // Whether this system can stop a thread of the process (POSIX: yes; Windows: not here).
  static bool CanPause();
  // Stops the thread wherever it is, and returns once it has stopped. One pause at a time in
  // the process; the thread must not itself wait for the one that pauses it.
  void Pause();
  // Lets the paused thread go on.
  void Resume();
  [[nodiscard]] SystemThreadId id() const { return id_; }

private:
  SystemThreadId id_;
  std::uintptr_t handle_;  // the system's handle of the thread
};

}  // namespace zavo_test
