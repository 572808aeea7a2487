// Korrin::PathUtils: the textual rules on narrow text, and the narrow file-system tests.
#include "zavo/files/narrow_path_utils.h"

#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file_system_narrow.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/exceptions.h"
#include "zavo/strings/conversions.h"

namespace Korrin::PathUtils {
namespace {

using View = std::string_view;

StringA Narrow(const String16& path) { return VUtilsUnicodeToASCIIStr(path.c_str()); }

// The conversion reads a path only up to its first NUL: one that holds a NUL would be asked
// about as the shorter path, so it names nothing.
bool HoldsNul(const String16& path) { return path.find(u'\0') != String16::npos; }

}  // namespace

void SplitPath(const String16& path, char16_t* drive, char16_t* folder, char16_t* title,
               char16_t* extension) {
  PathUtilities::SplitPath(path, drive, folder, title, extension);
}

void SplitPath(const StringA& path, char* drive, char* folder, char* title, char* extension) {
  PathText::CopyComponents(PathText::SplitCString(path), drive, folder, title, extension);
}

StringA GetFileName(const StringA& path) {
  const auto parts = PathText::SplitCString(path);
  StringA name(parts.title);
  name.append(parts.extension);
  return name;
}

StringA GetFileTitleA(const StringA& path) { return StringA(PathText::SplitCString(path).title); }

StringA GetFileExtension(const StringA& path) {
  return StringA(PathText::SplitCString(path).extension);
}

StringA GetFolderPath(const StringA& path) { return StringA(PathText::SplitCString(path).folder); }

StringA GetFolderName(const StringA& path) {
  return StringA(PathText::LastFolderName(PathText::SplitCString(path).folder));
}

StringA GetRootOrVolume(const StringA& path) {
  const View text = PathText::AsCString(path);
  return StringA(text.substr(0, PathText::RootLength(text)));
}

StringA RemoveTrailingslash(const StringA& path) {
  const View text = PathText::AsCString(path);
  return StringA(text.substr(0, PathText::LengthWithoutTrailingBackslash(text)));
}

String16 RemoveTrailingslash(const String16& path) {
  String16 copy = path;
  PathUtilities::RemoveTrailingslash(copy);
  return copy;
}

StringA RemoveExtension(const StringA& path) {
  const View text = PathText::AsCString(path);
  return StringA(text.substr(0, PathText::ExtensionStart(text)));
}

String16 RemoveExtension(const String16& path) {
  String16 copy = path;
  PathUtilities::RemoveExtension(copy);
  return copy;
}

unsigned char IsFolder(const StringA& path) { return sys::PathIsFolderA(path) ? 1 : 0; }

unsigned char IsFolder(const String16& path) { return HoldsNul(path) ? 0 : IsFolder(Narrow(path)); }

unsigned char ExistsOnDisk(const StringA& path) { return sys::PathExistsA(path) ? 1 : 0; }

unsigned char ExistsOnDisk(const String16& path) {
  return HoldsNul(path) ? 0 : ExistsOnDisk(Narrow(path));
}

unsigned char IsAlias(const StringA&) { return 0; }

unsigned char IsAlias(const String16&) { return 0; }

StringA GetTempFolder() {
  StringA folder;
  if (sys::TempFolderPathA(folder) != sys::Error::kNone) folder.clear();
  if (!sys::PathExistsA(folder)) throw Korrin::ZavoNotAValidFolderPathException();
  return folder;
}

// When the system can make no name the result is empty rather than whatever a buffer held:
// an empty path names no file, so a caller cannot mistake it for a new one.
StringA GetTemporaryFileName() {
  const StringA folder = GetTempFolder();
  StringA path;
  if (sys::MakeTempFileNameA(folder, "_ZAVO_", path) != sys::Error::kNone) return {};
  return path;
}

}  // namespace Korrin::PathUtils
