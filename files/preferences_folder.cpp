// The user's preferences folder: the home drive followed by the home path.
#include "platform/file_system.h"
#include "platform/user_profile.h"
#include "zavo/files/file_names.h"
#include "zavo/frame/exceptions.h"

namespace Korrin::PathUtilities {

// The two values are joined as they stand, with no separator added or removed, and used at
// any length (the classic 260-unit limit would cut a long home path).
String16 ZavoGetPreferencesFolder() {
  String16 folder = sys::HomeDrive();
  folder += sys::HomePath();
  if (!sys::PathExists(folder)) throw Korrin::ZavoNotAValidFolderPathException();
  return folder;
}

}  // namespace Korrin::PathUtilities
