// Starting and killing a child process on Windows.
#include <windows.h>

#include <stdexcept>

#include "child_process.h"
#include "command_line.h"

namespace zavo_test {

// Starts a program and owns its process handle until the child has been dealt with. Kill and Wait
// each clear running_, wait for the process and close the handle, so only the first of them acts.
// The destructor kills a child that neither has handled.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::string commandLine = CommandLine(program, arguments);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    throw std::runtime_error("cannot start " + program);
  }
  CloseHandle(process.hThread);
  id_ = process.dwProcessId;
  handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  running_ = true;
}

ChildProcess::~ChildProcess() { Kill(); }

void ChildProcess::Kill() {
  if (!running_) return;
  running_ = false;
  const auto process = reinterpret_cast<HANDLE>(handle_);
  // Termination is only begun by this call; the wait after it holds Kill until the process has
  // really ended.
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
}

int ChildProcess::Wait() {
  if (!running_) return -1;
  running_ = false;
  const auto process = reinterpret_cast<HANDLE>(handle_);
  DWORD status = 0;
  const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process, &status);
  // The exit status is read through the handle, so the close has to follow it.
  CloseHandle(process);
  return ended ? static_cast<int>(status) : -1;
}

}  // namespace zavo_test
