// The stream lock in a process whose sandbox refuses the process-wide barrier after locks were
// biased: a seccomp filter installed once the process runs, as a host that sandboxes itself
// after start-up installs one. Each case runs in a child process of its own, since a filter
// lasts for the life of the process; the child checks with plain (non-atomic) data that no
// two threads are ever inside at once, and exits 0 only when every check held.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/membarrier.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

#include "io/reentrant_lock.h"

namespace {

using Korrin::ReentrantLock;

// Two plain counters that every holder of the lock raises one after the other: a second
// thread inside at the same time finds them unequal, or a raise is lost.
struct GuardedPair {
  ReentrantLock lock;
  long first = 0;
  long second = 0;
  std::atomic<int> tornEntries{0};

  void RaiseUnderLock(int nested) {
    std::lock_guard<ReentrantLock> hold(lock);
    if (first != second) tornEntries.fetch_add(1);
    const long raised = first + 1;
    first = raised;
    for (int level = 0; level < nested; ++level) {
      std::lock_guard<ReentrantLock> again(lock);
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    second = raised;
  }

  // True when `raises` raises in all left the pair whole.
  [[nodiscard]] bool Whole(long raises) const {
    return tornEntries.load() == 0 && first == raises && second == raises;
  }
};

constexpr int kRaises = 20000;
// A revocation that never ends would hang the child: past this it ends by SIGALRM instead.
constexpr unsigned kTimeLimitSeconds = 60;

bool failed = false;

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "failed: %s\n", what);
  failed = true;
}

[[noreturn]] void ExitWithTheChecks() { ::_exit(failed ? 1 : 0); }

// From now on the calls answer EPERM, in this thread and every thread it starts.
bool Deny(std::initializer_list<unsigned> calls) {
  std::vector<sock_filter> program;
  program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  for (const unsigned call : calls) {
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
  }
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// Whether this process may install a filter at all: tried in a child of its own, since a filter
// cannot be taken off again. An emulator running the process may refuse the call.
bool FiltersCanBeInstalled() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(Deny({}) ? 0 : 1);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MembarrierRefused() {
  return ::syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0U, 0) == -1 && errno == EPERM;
}

// Two locks biased to this thread, as a running program's streams are, before the sandbox.
void TakeFirst(GuardedPair& idle, GuardedPair& busy) {
  idle.RaiseUnderLock(1);
  busy.RaiseUnderLock(1);
  Check(idle.lock.IsBiased() == ReentrantLock::CanBias(), "the idle lock biased as it may be");
  Check(busy.lock.IsBiased() == ReentrantLock::CanBias(), "the busy lock biased as it may be");
}

// The owner does not take the lock again while another thread takes it over and over.
void TakenWhileTheOwnerWaits(GuardedPair& pair) {
  std::thread other([&] {
    for (int raise = 0; raise < kRaises; ++raise) pair.RaiseUnderLock(raise % 3);
  });
  other.join();
  Check(pair.Whole(1 + kRaises), "the lock taken while its owner waited");
  Check(!pair.lock.IsBiased(), "the lock taken by a second thread is not biased");
}

// The owner and another thread take the lock at once, the owner until the other is done.
void TakenByTheOwnerAndAnother(GuardedPair& pair) {
  std::atomic<bool> otherDone{false};
  std::thread other([&] {
    for (int raise = 0; raise < kRaises; ++raise) pair.RaiseUnderLock(raise % 3);
    otherDone.store(true);
  });
  long ownerRaises = 0;
  for (; !otherDone.load(); ++ownerRaises) pair.RaiseUnderLock(static_cast<int>(ownerRaises % 2));
  other.join();
  Check(pair.Whole(1 + kRaises + ownerRaises), "the lock taken by its owner and another at once");
  Check(!pair.lock.IsBiased(), "the lock taken by two threads is not biased");
}

// Only membarrier refused: the bias is revoked through the barrier's slow way, so even an
// owner that never comes back to the lock lets the other thread in.
[[noreturn]] void RunWithMembarrierDenied() {
  ::alarm(kTimeLimitSeconds);
  GuardedPair idle;
  GuardedPair busy;
  TakeFirst(idle, busy);
  if (!Deny({SYS_membarrier})) {
    std::perror("seccomp");
    ::_exit(2);
  }
  Check(MembarrierRefused(), "membarrier refused by the filter");
  TakenWhileTheOwnerWaits(idle);
  TakenByTheOwnerAndAnother(busy);

  GuardedPair later;
  later.RaiseUnderLock(0);
  Check(!later.lock.IsBiased(), "no lock biased once the barrier was refused");
  ExitWithTheChecks();
}

// Every barrier refused: the other thread waits for the owner to hand the bias over at its
// next take or release.
[[noreturn]] void RunWithEveryBarrierDenied() {
  ::alarm(kTimeLimitSeconds);
  GuardedPair idle;
  GuardedPair busy;
  TakeFirst(idle, busy);
  if (!Deny({SYS_membarrier, SYS_sched_setaffinity})) {
    std::perror("seccomp");
    ::_exit(2);
  }
  cpu_set_t processors;
  CPU_ZERO(&processors);
  Check(::sched_getaffinity(0, sizeof processors, &processors) == 0 &&
            ::sched_setaffinity(0, sizeof processors, &processors) == -1 && errno == EPERM,
        "moving between processors refused by the filter");
  TakenByTheOwnerAndAnother(busy);
  ExitWithTheChecks();
}

class SandboxedLock : public ::testing::Test {
protected:
  // A fresh process for each case: the barrier is set up in the child, not inherited.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!FiltersCanBeInstalled()) GTEST_SKIP() << "this process cannot install a seccomp filter";
  }
};

TEST_F(SandboxedLock, BiasedLocksStayExclusiveWhenMembarrierIsDeniedLater) {
  EXPECT_EXIT(RunWithMembarrierDenied(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SandboxedLock, BiasedLocksStayExclusiveWhenEveryBarrierIsDeniedLater) {
  EXPECT_EXIT(RunWithEveryBarrierDenied(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
