// The text under which the registry stores a folder's cache file.
#include "folders/registration_key.h"

#include <utility>

#include "zavo/files/path_utilities.h"
#include "zavo/strings/conversions.h"

namespace FolderRegistrar {

String8 MakeRegistrationKey(const String16& folder, const String16& qualifier) {
  String16 folderText = folder;
  Korrin::PathUtilities::RemoveTrailingslash(folderText);
  String8 key = Korrin::StringUtils::VUTF16ToUTF8(std::move(folderText));
  if (!qualifier.empty()) {
    key += u8'#';
    key += Korrin::StringUtils::VUTF16ToUTF8(qualifier);
  }
  return key;
}

}  // namespace FolderRegistrar
