// The in-place edits of a path: trailing separator and extension.
#include "files/path_text_rules.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {

void AddTrailingslash(String16& path) {
  if (!path.empty() && path.back() != u'\\') path += u'\\';
}

void RemoveTrailingslash(String16& path) {
  path.resize(PathText::LengthWithoutTrailingBackslash(PathText::AsCString(path)));
}

void RemoveExtension(String16& path) {
  if (path.empty()) return;
  path.resize(PathText::ExtensionStart(PathText::AsCString(path)));
}

}  // namespace Korrin::PathUtilities
