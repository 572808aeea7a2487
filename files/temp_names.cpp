// The temporary folder and the system's temporary file names.
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/system_folders.h"
#include "zavo/files/file_names.h"
#include "zavo/frame/exceptions.h"

namespace Korrin::PathUtilities {

String16 ZavoGetTempFolder() {
  String16 folder;
  if (sys::TempFolderPath(folder) != sys::kErrorNone || folder.empty() ||
      !sys::PathExists(folder)) {
    throw NotAValidFolderPath();
  }
  return folder;
}

String16 ZavoGetTempFileName() {
  const String16 folder = ZavoGetTempFolder();
  String16 path;
  if (sys::MakeTempFileName(folder, u"_ZAVO_", path) != sys::kErrorNone) {
    throw UnableToGetTempFileName();
  }
  return path;
}

void ZavoGetTempFileName(const String16& folder, String16& prefixAndPath) {
  if (!sys::PathExists(folder)) throw NotAValidFolderPath();
  String16 path;
  if (sys::MakeTempFileName(folder, prefixAndPath, path) != sys::kErrorNone) {
    throw UnableToGetTempFileName();
  }
  prefixAndPath = std::move(path);
}

}  // namespace Korrin::PathUtilities
