// Existence, attributes and times of files and folders, Windows side: PathFileExistsW,
// PathIsDirectoryW, GetFileAttributesExW with FileTimeToSystemTime.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/win32/handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

// After <windows.h>, which the header above brings in.
#include <shlwapi.h>

#include <cstring>

namespace sys {
namespace {

SystemTime ToSystemTime(const FILETIME& time) {
  SYSTEMTIME calendar{};
  FileTimeToSystemTime(&time, &calendar);
  return SystemTime{calendar.wYear, calendar.wMonth,  calendar.wDayOfWeek, calendar.wDay,
                    calendar.wHour, calendar.wMinute, calendar.wSecond,    calendar.wMilliseconds};
}

// The 128-bit file ID, where the file system keeps one (ReFS numbers files beyond 64 bits).
bool ReadFileId(HANDLE folder, FolderIdentity& identity) {
  FILE_ID_INFO id{};
  if (!GetFileInformationByHandleEx(folder, FileIdInfo, &id, sizeof id)) return false;
  std::uint64_t halves[2] = {};
  static_assert(sizeof halves == sizeof id.FileId.Identifier);
  std::memcpy(halves, id.FileId.Identifier, sizeof halves);
  if (halves[0] == 0 && halves[1] == 0) return false;
  identity = FolderIdentity{id.VolumeSerialNumber, halves[1], halves[0]};
  return true;
}

}  // namespace

bool PathExists(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  return systemPath != nullptr && PathFileExistsW(systemPath) != FALSE;
}

bool PathIsFolder(const String16& path) {
  const wchar_t* systemPath = win32::ApiPath(path);
  return systemPath != nullptr && PathIsDirectoryW(systemPath) != FALSE;
}

// A folder opens only with backup semantics; asking for no access leaves every other handle's
// sharing alone.
Error IdentifyFolder(const String16& path, FolderIdentity& identity) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  const win32::Handle folder(
      CreateFileW(systemPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder.valid()) return win32::LastError();
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(folder.get(), &information)) return win32::LastError();
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return Error::kDirectory;
  if (ReadFileId(folder.get(), identity)) return Error::kNone;
  // Else the 64-bit file index; a volume that answers 0 numbers no files.
  const std::uint64_t index =
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  if (index == 0) return Error::kNotSupported;
  identity = FolderIdentity{information.dwVolumeSerialNumber, 0, index};
  return Error::kNone;
}

Error ReadFileAttributes(const String16& path, FileAttributeData& data) {
  const wchar_t* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  WIN32_FILE_ATTRIBUTE_DATA found{};
  if (!GetFileAttributesExW(systemPath, GetFileExInfoStandard, &found)) {
    return win32::LastError();
  }
  data.attributes = found.dwFileAttributes;
  data.creationTime = ToSystemTime(found.ftCreationTime);
  data.lastAccessTime = ToSystemTime(found.ftLastAccessTime);
  data.lastWriteTime = ToSystemTime(found.ftLastWriteTime);
  data.size = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return Error::kNone;
}

}  // namespace sys
