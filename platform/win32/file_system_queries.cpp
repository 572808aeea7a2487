// Existence, attributes and times of files and folders, Windows side: PathFileExistsW,
// PathIsDirectoryW, GetFileAttributesExW with FileTimeToSystemTime.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/windows_api.h"

#include <shlwapi.h>

namespace sys {
namespace {

SystemTime ToSystemTime(const FILETIME& time) {
  SYSTEMTIME calendar{};
  FileTimeToSystemTime(&time, &calendar);
  return SystemTime{calendar.wYear, calendar.wMonth,  calendar.wDayOfWeek, calendar.wDay,
                    calendar.wHour, calendar.wMinute, calendar.wSecond,    calendar.wMilliseconds};
}

}  // namespace

bool PathExists(const String16& path) { return PathFileExistsW(win32::Wide(path.c_str())) != FALSE; }

bool PathIsFolder(const String16& path) {
  return PathIsDirectoryW(win32::Wide(path.c_str())) != FALSE;
}

std::uint32_t ReadFileAttributes(const String16& path, FileAttributeData& data) {
  WIN32_FILE_ATTRIBUTE_DATA found{};
  if (!GetFileAttributesExW(win32::Wide(path.c_str()), GetFileExInfoStandard, &found)) {
    return GetLastError();
  }
  data.attributes = found.dwFileAttributes;
  data.creationTime = ToSystemTime(found.ftCreationTime);
  data.lastAccessTime = ToSystemTime(found.ftLastAccessTime);
  data.lastWriteTime = ToSystemTime(found.ftLastWriteTime);
  data.size = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return kErrorNone;
}

}  // namespace sys
