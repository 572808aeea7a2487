// Process and thread identifiers, Windows side.
#include "platform/process.h"
#include "platform/win32/windows_api.h"

namespace sys {

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

std::uint32_t CurrentThreadId() { return GetCurrentThreadId(); }

// OpenProcess answers ERROR_INVALID_PARAMETER for an identifier that names no process; a
// process that has ended but is still held open by someone is signalled.
bool ProcessIsRunning(std::uint32_t processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace sys
