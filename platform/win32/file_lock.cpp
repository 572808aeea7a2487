// The exclusive file lock, Windows side: LockFileEx with LOCKFILE_EXCLUSIVE_LOCK over the lock
// file's first byte, waiting for any other holder. The system releases the lock when the handle
// closes or the process ends. The lock file shares reading, writing and deleting, so that the
// lock alone decides who goes first.
#include "platform/file_lock.h"

#include "platform/win32/windows_api.h"

namespace sys {
namespace {

HANDLE SystemHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const String16& lockFilePath) {
  HANDLE file = CreateFileW(win32::Wide(lockFilePath.c_str()), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = GetLastError();
    return;
  }
  OVERLAPPED start{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start)) {
    error_ = GetLastError();
    CloseHandle(file);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (handle_ == -1) return;
  OVERLAPPED start{};
  UnlockFileEx(SystemHandle(handle_), 0, 1, 0, &start);
  CloseHandle(SystemHandle(handle_));
}

}  // namespace sys
