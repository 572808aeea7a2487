// A helper program run as a child process, for the tests that kill a process in the middle of
// its work. Starting and killing a process is the operating system's business: the POSIX and
// Windows sides are child_process_posix.cpp and child_process_windows.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zavo_test {

class ChildProcess {
public:
  // Starts `program` with `arguments`; throws std::runtime_error when it cannot.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The child's process identifier, as the child's own GetCurrentProcessID gives it.
  [[nodiscard]] std::uint32_t id() const { return id_; }
  // Ends the child at once (it gets no chance to finish what it is doing) and waits for it.
  void Kill();
  // Waits for the child to end by itself; its exit status, or -1 when it ended otherwise.
  int Wait();

private:
  std::uint32_t id_ = 0;
  [[maybe_unused]] std::intptr_t handle_ = -1;  // the process handle on Windows; unused on POSIX
  bool running_ = false;
};

}  // namespace zavo_test
