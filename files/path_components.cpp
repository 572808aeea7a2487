// Taking a path apart: the split and the component getters.
#include "files/path_text_rules.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {

void SplitPath(const String16& path, char16_t* drive, char16_t* folder, char16_t* title,
               char16_t* extension) {
  PathText::CopyComponents(PathText::SplitCString(path), drive, folder, title, extension);
}

String16 ZavoGetFileName(const String16& path) {
  const auto parts = PathText::SplitCString(path);
  String16 name;
  name.reserve(parts.title.size() + parts.extension.size());
  name.append(parts.title).append(parts.extension);
  return name;
}

String16 ZavoGetFileTitle(const String16& path) {
  return String16(PathText::SplitCString(path).title);
}

String16 ZavoGetFileExtension(const String16& path) {
  return String16(PathText::SplitCString(path).extension);
}

String16 ZavoGetFolderPath(const String16& path) {
  return String16(PathText::SplitCString(path).folder);
}

String16 ZavoGetFullFolderPath(const String16& path) {
  const auto parts = PathText::SplitCString(path);
  const String16 drive(parts.drive);
  const String16 folder(parts.folder);
  return MakePath(drive.c_str(), folder.c_str(), nullptr, nullptr);
}

String16 ZavoGetFolderName(const String16& path) {
  return String16(PathText::LastFolderName(PathText::SplitCString(path).folder));
}

}  // namespace Korrin::PathUtilities
