// The exclusive file lock, Windows side: LockFileEx with LOCKFILE_EXCLUSIVE_LOCK over the lock
// file's first byte, waiting for any other holder. The system releases the lock when the handle
// closes or the process ends. The lock file shares reading, writing and deleting, so that the
// lock alone decides who goes first; a lock file the process may only read is opened for
// reading.
#include "platform/file_lock.h"

#include "platform/win32/handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

HANDLE SystemHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

HANDLE OpenLockFile(const String16& path, DWORD access, DWORD disposition) {
  return CreateFileW(win32::Wide(path.c_str()), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void ExclusiveFileLock::LockFileTraits::Close(Value handle) {
  OVERLAPPED start{};
  UnlockFileEx(SystemHandle(handle), 0, 1, 0, &start);
  CloseHandle(SystemHandle(handle));
}

ExclusiveFileLock::ExclusiveFileLock(const String16& lockFilePath) {
  if (win32::ApiPath(lockFilePath) == nullptr) {
    error_ = Error::kInvalidName;
    return;
  }
  win32::Handle file(OpenLockFile(lockFilePath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS));
  if (!file) {
    const Error openError = win32::LastError();
    // A lock file this process may not write still locks: LockFileEx takes a handle opened
    // for reading alone.
    if (openError == Error::kAccessDenied) {
      file.reset(OpenLockFile(lockFilePath, GENERIC_READ, OPEN_EXISTING));
    }
    if (!file) {
      error_ = openError;
      return;
    }
  }
  OVERLAPPED start{};
  if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start)) {
    error_ = win32::LastError();
    return;
  }
  handle_.reset(reinterpret_cast<std::intptr_t>(file.release()));
}

}  // namespace sys
