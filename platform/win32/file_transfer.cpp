// Moving and copying files, Windows side: MoveFileW and CopyFileExW.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

// The caller's routine and cancel flag behind CopyFileExW's routine. The flag is a bool, which
// CopyFileExW cannot watch (it takes a BOOL), so the routine reads it at every call instead:
// the system calls it at the start and after every chunk, when it would look at its own flag.
struct CopyObserver {
  CopyProgressRoutine progress;
  void* data;
  const bool* cancel;
};

DWORD CALLBACK ObserveCopy(LARGE_INTEGER totalSize, LARGE_INTEGER transferred,
                           LARGE_INTEGER streamSize, LARGE_INTEGER streamTransferred,
                           DWORD streamNumber, DWORD reason, HANDLE source, HANDLE destination,
                           LPVOID context) {
  const auto& observer = *static_cast<const CopyObserver*>(context);
  if (observer.cancel != nullptr && *observer.cancel) return PROGRESS_CANCEL;
  if (observer.progress == nullptr) return PROGRESS_CONTINUE;
  return observer.progress(totalSize.QuadPart, transferred.QuadPart, streamSize.QuadPart,
                           streamTransferred.QuadPart, streamNumber, reason, source, destination,
                           observer.data);
}

}  // namespace

Error RenameFile(const String16& existing, const String16& target) {
  const wchar_t* systemExisting = win32::ApiPath(existing);
  const wchar_t* systemTarget = win32::ApiPath(target);
  if (systemExisting == nullptr || systemTarget == nullptr) return Error::kInvalidName;
  if (!MoveFileW(systemExisting, systemTarget)) {
    return win32::LastError();
  }
  return Error::kNone;
}

Error CopyFileWithProgress(const String16& existing, const String16& target,
                           CopyProgressRoutine progress, void* data, const bool* cancel,
                           std::uint32_t flags) {
  static_assert(kCopyFailIfExists == COPY_FILE_FAIL_IF_EXISTS);
  static_assert(kProgressContinue == PROGRESS_CONTINUE && kProgressCancel == PROGRESS_CANCEL &&
                kProgressStop == PROGRESS_STOP && kProgressQuiet == PROGRESS_QUIET);
  const wchar_t* systemExisting = win32::ApiPath(existing);
  const wchar_t* systemTarget = win32::ApiPath(target);
  if (systemExisting == nullptr || systemTarget == nullptr) return Error::kInvalidName;
  CopyObserver observer{progress, data, cancel};
  const bool observed = progress != nullptr || cancel != nullptr;
  if (!CopyFileExW(systemExisting, systemTarget, observed ? ObserveCopy : nullptr,
                   observed ? &observer : nullptr, nullptr, flags)) {
    return win32::LastError();
  }
  return Error::kNone;
}

}  // namespace sys
