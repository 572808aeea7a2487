// Starting and killing a child process on POSIX.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "child_process.h"

// Spawns a program and reaps it at most once. The constructor keeps the process id, and running_
// stays true until Kill or Wait takes on the reaping. Whichever runs first does the waitpid; the
// other, and the destructor, then return at once.
extern char** environ;

namespace zavo_test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into words, which must stay unchanged until the spawn returns.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  id_ = static_cast<std::uint32_t>(child);
  running_ = true;
}

ChildProcess::~ChildProcess() { Kill(); }

void ChildProcess::Kill() {
  // Once reaped, the id may belong to another process, so it must not be signalled again.
  if (!running_) return;
  running_ = false;
  const auto child = static_cast<pid_t>(id_);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

int ChildProcess::Wait() {
  if (!running_) return -1;
  running_ = false;
  int status = 0;
  while (::waitpid(static_cast<pid_t>(id_), &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zavo_test
