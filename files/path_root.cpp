// The root of a path, and the user's home drive.
#include "files/path_text_rules.h"
#include "platform/user_profile.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {

String16 ZavoGetRootOrVolume(const String16& path) {
  const std::u16string_view text = PathText::AsCString(path);
  return String16(text.substr(0, PathText::RootLength(text)));
}

String16 ZavoGetRootOrVolume() { return sys::HomeDrive(); }

}  // namespace Korrin::PathUtilities
