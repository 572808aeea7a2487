// Whole-file reading and atomic replacement, Windows side. The sibling is written, flushed to
// the disk and closed, then moved over the target with MoveFileExW, which replaces a file in
// one step on one volume.
//
// A file that is open cannot be replaced: while a reader holds the target, or another save's
// move holds it for a moment, MoveFileExW fails with access denied or a sharing violation.
// These files are small and read in one piece, so the move is tried again for a while. The
// moves of one process take turns, so that its own saves queue rather than keep each other
// out.
#include "platform/file_contents.h"

#include <algorithm>
#include <mutex>

#include "platform/error.h"
#include "platform/save_sibling.h"
#include "platform/win32/handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

// The most one ReadFile or WriteFile call moves: the calls count in 32 bits.
constexpr std::size_t kLargestTransfer = 1u << 30;

// How long a save waits for the target to be let go before it fails, and the longest pause
// between two tries.
constexpr ULONGLONG kReplaceWaitMilliseconds = 2000;
constexpr DWORD kLongestReplacePause = 1;

// A name is taken only when someone made a file there first; with names nobody can guess,
// that happens when another user plants files, and each try draws a new name.
constexpr int kMostSiblingNames = 8;

Error ReadAll(HANDLE file, std::string& contents) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    contents.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[64 * 1024];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) return win32::LastError();
    if (count == 0) return Error::kNone;
    contents.append(buffer, count);
  }
}

bool WriteAll(HANDLE file, std::string_view contents) {
  while (!contents.empty()) {
    const auto chunk = static_cast<DWORD>(std::min(contents.size(), kLargestTransfer));
    DWORD written = 0;
    if (!WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
    contents.remove_prefix(written);
  }
  return true;
}

// Makes the file new: a file, or a link, already at `path` fails the call with kFileExists.
Error WriteDurably(const String16& path, std::string_view contents) {
  win32::Handle file(CreateFileW(win32::Wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return win32::LastError();
  if (!WriteAll(file.get(), contents) || !FlushFileBuffers(file.get()) ||
      file.Close() != Error::kNone) {
    const Error error = win32::LastError();
    file.reset();
    DeleteFileW(win32::Wide(path.c_str()));
    return error;
  }
  return Error::kNone;
}

// Whether a failed move may succeed once others close the target. Access denied is also the
// answer for a target that can never be replaced, a folder or a read-only file: that one is
// not waited for.
bool TargetMayBeHeldOpen(Error error, const String16& target) {
  if (error == Error::kSharingViolation) return true;
  if (error != Error::kAccessDenied) return false;
  const DWORD attributes = GetFileAttributesW(win32::Wide(target.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

Error MoveOverTarget(const String16& sibling, const String16& target) {
  static std::mutex turns;
  const std::lock_guard turn(turns);
  const ULONGLONG deadline = GetTickCount64() + kReplaceWaitMilliseconds;
  for (DWORD pause = 0;; pause = std::min(pause + 1, kLongestReplacePause)) {
    if (MoveFileExW(win32::Wide(sibling.c_str()), win32::Wide(target.c_str()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return Error::kNone;
    }
    const Error error = win32::LastError();
    if (!TargetMayBeHeldOpen(error, target) || GetTickCount64() >= deadline) return error;
    Sleep(pause);
  }
}

}  // namespace

Error ReadFileContents(const String16& path, std::string& contents) {
  contents.clear();
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  // Delete sharing lets a save's rename replace the file while it is read, and lets the read
  // open the file while a rename holds it: a load then never fails for a save under way.
  win32::Handle file(CreateFileW(systemPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return win32::LastError();
  // Only files on a disk are read: a pipe or a device could keep the read waiting.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Error::kAccessDenied;
  const Error error = ReadAll(file.get(), contents);
  if (error != Error::kNone) contents.clear();
  return error;
}

Error ReplaceFileContents(const String16& target, std::string_view contents) {
  if (win32::ApiPath(target) == nullptr) return Error::kInvalidName;
  String16 sibling;
  for (int attempt = 1;; ++attempt) {
    sibling = NewSavingSiblingPath(target);
    if (sibling.empty()) return Error::kGenFailure;
    const Error error = WriteDurably(sibling, contents);
    if (error == Error::kNone) break;
    if ((error != Error::kFileExists && error != Error::kAlreadyExists) ||
        attempt == kMostSiblingNames) {
      return error;
    }
  }
  const Error error = MoveOverTarget(sibling, target);
  if (error != Error::kNone) DeleteFileW(win32::Wide(sibling.c_str()));
  return error;
}

// A folder has no flush here. Its names are kept in the volume's journal, which is written in
// order, so the write-through move of a replacement also commits the name changes that came
// before it: the folder it was made in, and a file moved aside ahead of it.
Error FlushFolder(const String16& /*folder*/) { return Error::kNone; }

}  // namespace sys
