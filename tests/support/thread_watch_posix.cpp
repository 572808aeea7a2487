// Threads as Linux's /proc shows them, and a thread stopped by a signal whose handler sleeps
// until it is let go.
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "thread_watch.h"

namespace zavo_test {
namespace {

constexpr auto kHangLimit = std::chrono::minutes(1);
constexpr int kPauseSignal = SIGUSR2;

// The state letter of /proc/self/task/<thread>/stat, after the parenthesised name (which may
// hold spaces and parentheses itself); 0 when the thread or the file is not there.
char ThreadStateLetter(SystemThreadId thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= line.size()) return 0;
  return line[nameEnd + 2];
}

// 'S' is an interruptible sleep, 'D' an uninterruptible one (a wait inside the file system).
bool Sleeps(char state) { return state == 'S' || state == 'D'; }

// Ends the program with a message: a test that cannot go on has no other way out, as its
// threads cannot be joined.
[[noreturn]] void EndTest(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// The paused thread sleeps in its signal handler reading a pipe (read is safe in a handler),
// so that it takes no processor time from the threads the test runs meanwhile; Resume writes
// the byte that lets it go.
struct PausePipe {
  int readEnd = -1;
  int writeEnd = -1;
};

PausePipe& ThePausePipe() {
  static PausePipe pipe = [] {
    int ends[2];
    if (::pipe(ends) != 0) EndTest("cannot make the pause pipe");
    return PausePipe{ends[0], ends[1]};
  }();
  return pipe;
}

std::atomic<bool> pauseHeld{false};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs lock-free flags");

void HoldWhilePaused(int) {
  const int savedErrno = errno;
  pauseHeld.store(true);
  char letGo = 0;
  while (::read(ThePausePipe().readEnd, &letGo, 1) != 1) {
  }
  pauseHeld.store(false);
  errno = savedErrno;
}

void InstallPauseHandler() {
  static const bool installed = [] {
    ThePausePipe();
    struct sigaction action {};
    action.sa_handler = HoldWhilePaused;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(kPauseSignal, &action, nullptr) == 0;
  }();
  if (!installed) EndTest("cannot install the pause signal's handler");
}

}  // namespace

SystemThreadId CurrentSystemThread() { return static_cast<SystemThreadId>(::gettid()); }

bool SystemShowsSleepingThreads() {
  static const bool shows = ThreadStateLetter(CurrentSystemThread()) != 0;
  return shows;
}

bool WaitUntilAsleepOr(SystemThreadId thread, const std::atomic<bool>& passed) {
  if (!SystemShowsSleepingThreads()) return false;
  const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
  while (!passed.load()) {
    if (Sleeps(ThreadStateLetter(thread))) return true;
    if (std::chrono::steady_clock::now() > giveUp)
      EndTest("the thread neither slept nor went on within a minute");
    std::this_thread::yield();
  }
  return false;
}

PausableThread::PausableThread()
    : id_(CurrentSystemThread()), handle_(static_cast<std::uintptr_t>(pthread_self())) {}

bool PausableThread::CanPause() { return true; }

void PausableThread::Pause() {
  InstallPauseHandler();
  if (pthread_kill(static_cast<pthread_t>(handle_), kPauseSignal) != 0)
    EndTest("cannot send the pause signal");
  const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
  while (!pauseHeld.load()) {
    if (std::chrono::steady_clock::now() > giveUp)
      EndTest("the thread did not stop within a minute");
    std::this_thread::yield();
  }
}

void PausableThread::Resume() {
  const char letGo = 1;
  if (::write(ThePausePipe().writeEnd, &letGo, 1) != 1) EndTest("cannot let the paused thread go");
  // The next pause must find this one over: the handler has returned to the thread.
  while (pauseHeld.load()) std::this_thread::yield();
}

}  // namespace zavo_test
