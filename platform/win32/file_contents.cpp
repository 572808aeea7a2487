// Whole-file reading and atomic replacement, Windows side. The sibling is written, flushed to
// the disk and closed, then moved over the target with MoveFileExW, which replaces a file in
// one step on one volume.
#include "platform/file_contents.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/win32/handle.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

// The most one ReadFile or WriteFile call moves: the calls count in 32 bits.
constexpr std::size_t kLargestTransfer = 1u << 30;

std::uint32_t ReadAll(HANDLE file, std::string& contents) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    contents.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[64 * 1024];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) return GetLastError();
    if (count == 0) return kErrorNone;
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

std::uint32_t WriteDurably(const String16& path, std::string_view contents) {
  win32::Handle file(CreateFileW(win32::Wide(path.c_str()), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError();
  if (!WriteAll(file.get(), contents) || !FlushFileBuffers(file.get()) || !file.Close()) {
    const std::uint32_t error = GetLastError();
    file.Close();
    DeleteFileW(win32::Wide(path.c_str()));
    return error;
  }
  return kErrorNone;
}

}  // namespace

std::uint32_t ReadFileContents(const String16& path, std::string& contents) {
  contents.clear();
  win32::Handle file(CreateFileW(win32::Wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return GetLastError();
  // Only files on a disk are read: a pipe or a device could keep the read waiting.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return kErrorAccessDenied;
  const std::uint32_t error = ReadAll(file.get(), contents);
  if (error != kErrorNone) contents.clear();
  return error;
}

std::uint32_t ReplaceFileContents(const String16& target, const String16& sibling,
                                  std::string_view contents) {
  if (const std::uint32_t error = WriteDurably(sibling, contents); error != kErrorNone) {
    return error;
  }
  if (!MoveFileExW(win32::Wide(sibling.c_str()), win32::Wide(target.c_str()),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const std::uint32_t error = GetLastError();
    DeleteFileW(win32::Wide(sibling.c_str()));
    return error;
  }
  return kErrorNone;
}

}  // namespace sys
