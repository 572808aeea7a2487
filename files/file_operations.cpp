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
  return sys::RenameFile(existingPath, newPath) == sys::Error::kNone ? 1 : 0;
}

unsigned char ZavoCopyFile(const String16& existingPath, const String16& newPath) {
  return sys::CopyFileWithProgress(existingPath, newPath, nullptr, nullptr, nullptr, 0) ==
                 sys::Error::kNone
             ? 1
             : 0;
}

unsigned char ZavoCopyFileEx(const String16& existingPath, const String16& newPath,
                             void* progressRoutine, void* progressData) {
  const auto progress = std::bit_cast<sys::CopyProgressRoutine>(progressRoutine);
  const bool cancel = false;
  return sys::CopyFileWithProgress(existingPath, newPath, progress, progressData, &cancel, 0) ==
                 sys::Error::kNone
             ? 1
             : 0;
}

unsigned char ZavoDeleteFile(const String16& path) {
  // A missing file counts as deleted, but a path holding a NUL names no file at all: the
  // system would stop at the NUL and delete the shorter path's file, so it is refused.
  if (path.find(u'\0') != String16::npos) return 0;
  if (!sys::PathExists(path)) return 1;
  return sys::RemoveFile(path) == sys::Error::kNone ? 1 : 0;
}

unsigned char ZavoMoveToTrash(const String16& path) {
  // The shell takes a list of paths, each NUL-terminated and the list ended by a second NUL:
  // the string's own terminator is that second NUL. A NUL inside the path would end the first
  // path there and make the rest a second one, so such a path is refused.
  if (path.find(u'\0') != String16::npos) return 0;
  String16 list = path;
  list += u'\0';
  const std::uint32_t flags =
      sys::kShellSilent | sys::kShellNoConfirmation | sys::kShellAllowUndo | sys::kShellNoErrorUi;
  return sys::ShellDelete(list.c_str(), flags) == sys::Error::kNone ? 1 : 0;
}

}  // namespace Korrin::PathUtilities
