// PathUtilities' functions that ask the system: the file-system tests of a path, the user's
// home drive and the running program's name.
#include "platform/file_system.h"
#include "platform/process_paths.h"
#include "platform/user_profile.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {

unsigned char IsFolder(const String16& path) { return sys::PathIsFolder(path) ? 1 : 0; }

unsigned char ExistsOnDisk(const String16& path) { return sys::PathExists(path) ? 1 : 0; }

unsigned char IsAlias(const String16&) { return 0; }

String16 ZavoGetRootOrVolume() { return sys::HomeDrive(); }

// Between the last backslash of the executable's path and the last '.' of its file name.
String16 GetModuleName() {
  const String16 path = sys::ExecutablePath();
  std::size_t nameStart = 0;
  std::size_t nameEnd = path.size();
  for (std::size_t i = path.size(); i > 0; --i) {
    const char16_t unit = path[i - 1];
    if (unit == u'\\') {
      nameStart = i;
      break;
    }
    if (unit == u'.' && nameEnd == path.size()) nameEnd = i - 1;
  }
  return path.substr(nameStart, nameEnd - nameStart);
}

}  // namespace Korrin::PathUtilities
