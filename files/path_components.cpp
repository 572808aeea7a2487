// Taking a path apart: the split and the component getters.
#include <algorithm>

#include "files/path_text_rules.h"
#include "zavo/files/path_utilities.h"

namespace Korrin::PathUtilities {
namespace {

using View = std::u16string_view;

PathText::PathParts<char16_t> PartsOf(const String16& path) {
  return PathText::Split(PathText::AsCString(path));
}

void CopyComponent(View component, char16_t* buffer) {
  if (buffer == nullptr) return;
  *std::copy(component.begin(), component.end(), buffer) = u'\0';
}

}  // namespace

void SplitPath(const String16& path, char16_t* drive, char16_t* folder, char16_t* title,
               char16_t* extension) {
  const auto parts = PartsOf(path);
  CopyComponent(parts.drive, drive);
  CopyComponent(parts.folder, folder);
  CopyComponent(parts.title, title);
  CopyComponent(parts.extension, extension);
}

String16 ZavoGetFileName(const String16& path) {
  const auto parts = PartsOf(path);
  String16 name;
  name.reserve(parts.title.size() + parts.extension.size());
  name.append(parts.title).append(parts.extension);
  return name;
}

String16 ZavoGetFileTitle(const String16& path) { return String16(PartsOf(path).title); }

String16 ZavoGetFileExtension(const String16& path) { return String16(PartsOf(path).extension); }

String16 ZavoGetFolderPath(const String16& path) { return String16(PartsOf(path).folder); }

String16 ZavoGetFullFolderPath(const String16& path) {
  const auto parts = PartsOf(path);
  const String16 drive(parts.drive);
  const String16 folder(parts.folder);
  return MakePath(drive.c_str(), folder.c_str(), nullptr, nullptr);
}

String16 ZavoGetFolderName(const String16& path) {
  const View folder = PartsOf(path).folder;
  const View trimmed = folder.substr(0, PathText::LengthWithoutTrailingBackslash(folder));
  return String16(trimmed.substr(PathText::FileNameStart(trimmed)));
}

}  // namespace Korrin::PathUtilities
