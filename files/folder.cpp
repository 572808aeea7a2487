// FileUtils::Folder: the tests, creation and free space of a folder path.
#include "zavo/files/folder.h"

#include "frame/windows_error_translation.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::FileUtils {

Folder::Folder(String16 path) : folderPath(std::move(path)) {}

Folder Folder::CreateFolderObject(const String16& path) { return Folder(path); }

String16 Folder::GetFullPath() const { return folderPath; }

unsigned char Folder::IsFolder(const String16& path) {
  return PathUtilities::ExistsOnDisk(path) && PathUtilities::IsFolder(path) ? 1 : 0;
}

unsigned char Folder::ExistsOnDisk(const String16& path) { return IsFolder(path); }

unsigned char Folder::CreateOnDisk(const String16& path) {
  if (sys::PathExists(path)) return 0;
  return sys::MakeFolderWithParents(path) == sys::Error::kNone ? 1 : 0;
}

unsigned long long Folder::GetFreeSpaceOnDisk(const String16& folder, std::uint32_t* errorCode) {
  unsigned long long freeBytes = 0;
  const sys::Error error = sys::FreeBytesForCaller(folder, freeBytes);
  if (error == sys::Error::kNone) return freeBytes;
  if (errorCode != nullptr) *errorCode = Zavo::ResultCodeFromWindowsError(sys::ErrorNumber(error));
  return 0;
}

}  // namespace Korrin::FileUtils
