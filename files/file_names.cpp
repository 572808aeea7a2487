// The temporary folder, the system's temporary file names and the user's preferences folder.
// The automatic file names of the same header, with their lock, are in auto_file_name.cpp.
#include "zavo/files/file_names.h"

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/system_folders.h"
#include "platform/user_profile.h"
#include "zavo/frame/exceptions.h"

namespace Korrin::PathUtilities {

String16 ZavoGetTempFolder() {
  String16 folder;
  if (sys::TempFolderPath(folder) != sys::Error::kNone || folder.empty() ||
      !sys::PathExists(folder)) {
    throw NotAValidFolderPath();
  }
  return folder;
}

String16 ZavoGetTempFileName() {
  const String16 folder = ZavoGetTempFolder();
  String16 path;
  if (sys::MakeTempFileName(folder, u"_ZAVO_", path) != sys::Error::kNone) {
    throw UnableToGetTempFileName();
  }
  return path;
}

void ZavoGetTempFileName(const String16& folder, String16& prefixAndPath) {
  if (!sys::PathExists(folder)) throw NotAValidFolderPath();
  String16 path;
  if (sys::MakeTempFileName(folder, prefixAndPath, path) != sys::Error::kNone) {
    throw UnableToGetTempFileName();
  }
  prefixAndPath = std::move(path);
}

// The home drive followed by the home path, joined as they stand, with no separator added or
// removed, and used at any length (the classic 260-unit limit would cut a long home path).
String16 ZavoGetPreferencesFolder() {
  String16 folder = sys::HomeDrive();
  folder += sys::HomePath();
  if (!sys::PathExists(folder)) throw Korrin::ZavoNotAValidFolderPathException();
  return folder;
}

}  // namespace Korrin::PathUtilities
