// Two children of other users on POSIX: fork, then each drops to its user (BecomeUser). The
// waiting child says on a pipe that it runs as its user, and waits until the test closes
// another; the asker tells what it found in its exit status.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "child_faults.h"
#include "process_of_another_user.h"

namespace zavo_test {
namespace {

// The asker's exit status: these bits, or kCannotBecomeUser alone.
constexpr int kAsked = 8;
constexpr int kSignalRefused = 4;
constexpr int kAnsweredRunning = 1;
constexpr int kCannotBecomeUser = 2;

// Both ends of a pipe, closed when it goes.
struct Pipe {
  Pipe() { made = ::pipe(ends) == 0; }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void CloseRead() { Close(ends[0]); }
  void CloseWrite() { Close(ends[1]); }
  static void Close(int& end) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  bool made = false;
  int ends[2] = {-1, -1};
};

int ExitStatusOf(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

[[noreturn]] void WaitAs(const std::string& user, Pipe& ready, Pipe& release) {
  ready.CloseRead();
  release.CloseWrite();
  if (!BecomeUser(user)) ::_exit(kCannotBecomeUser);
  const char byte = 1;
  if (::write(ready.ends[1], &byte, 1) != 1) ::_exit(1);
  char ignored = 0;
  while (::read(release.ends[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::_exit(0);
}

[[noreturn]] void AskAs(const std::string& user, pid_t other, bool (*ask)(std::uint32_t)) {
  if (!BecomeUser(user)) ::_exit(kCannotBecomeUser);
  const bool refused = ::kill(other, 0) != 0 && errno == EPERM;
  const bool running = ask(static_cast<std::uint32_t>(other));
  ::_exit(kAsked | (refused ? kSignalRefused : 0) | (running ? kAnsweredRunning : 0));
}

}  // namespace

AnswerAcrossUsers AskAboutAnotherUsersProcess(const std::string& ownerId,
                                              const std::string& askerId,
                                              bool (*ask)(std::uint32_t processId)) {
  AnswerAcrossUsers result;
  if (::geteuid() != 0) {
    result.notRun = "dropping to another user needs root";
    return result;
  }
  Pipe ready;
  Pipe release;
  if (!ready.made || !release.made) {
    result.notRun = "no pipe";
    return result;
  }
  const pid_t owner = ::fork();
  if (owner == 0) WaitAs(ownerId, ready, release);
  ready.CloseWrite();
  release.CloseRead();
  if (owner < 0) {
    result.notRun = "cannot start the waiting child";
    return result;
  }
  char byte = 0;
  if (::read(ready.ends[0], &byte, 1) != 1) {
    result.notRun = "the waiting child did not become user " + ownerId;
  } else if (const pid_t asker = ::fork(); asker == 0) {
    AskAs(askerId, owner, ask);
  } else {
    const int status = asker < 0 ? -1 : ExitStatusOf(asker);
    if (status < 0 || (status & kAsked) == 0) {
      result.notRun = "the asking child did not ask as user " + askerId;
    } else {
      result.signalRefused = (status & kSignalRefused) != 0;
      result.answer = (status & kAnsweredRunning) != 0;
    }
  }
  release.CloseWrite();
  ExitStatusOf(owner);
  return result;
}

}  // namespace zavo_test
