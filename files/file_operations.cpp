// Moving, copying, deleting and recycling files: each a single system call that answers
// success or failure.
#include "zavo/files/file_operations.h"

#include <bit>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/recycle_bin.h"

namespace Korrin::PathUtilities {

unsigned char ZavoMoveFile(const String16& existingPath, const String16& newPath) {
  return sys::RenameFile(existingPath, newPath) == sys::kErrorNone ? 1 : 0;
}

unsigned char ZavoCopyFile(const String16& existingPath, const String16& newPath) {
  return sys::CopyFileWithProgress(existingPath, newPath, nullptr, nullptr, nullptr, 0) ==
                 sys::kErrorNone
             ? 1
             : 0;
}

unsigned char ZavoCopyFileEx(const String16& existingPath, const String16& newPath,
                             void* progressRoutine, void* progressData) {
  const auto progress = std::bit_cast<sys::CopyProgressRoutine>(progressRoutine);
  const bool cancel = false;
  return sys::CopyFileWithProgress(existingPath, newPath, progress, progressData, &cancel, 0) ==
                 sys::kErrorNone
             ? 1
             : 0;
}

unsigned char ZavoDeleteFile(const String16& path) {
  if (!sys::PathExists(path)) return 1;
  return sys::RemoveFile(path) == sys::kErrorNone ? 1 : 0;
}

unsigned char ZavoMoveToTrash(const String16& path) {
  // The shell takes a list of paths, each NUL-terminated and the list ended by a second NUL:
  // the string's own terminator is that second NUL.
  String16 list = path;
  list += u'\0';
  const std::uint32_t flags =
      sys::kShellSilent | sys::kShellNoConfirmation | sys::kShellAllowUndo | sys::kShellNoErrorUi;
  return sys::ShellDelete(list.c_str(), flags) == sys::kErrorNone ? 1 : 0;
}

}  // namespace Korrin::PathUtilities
