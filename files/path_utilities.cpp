// PathUtilities' rules on the text of a path: taking it apart, composing it, editing it and
// finding its root. None of them asks the system. Paths compose as the runtime library's
// composition does, after taking a drive out of the folder and an extension out of the name;
// the classic 260-unit buffers are not kept: any length composes.
#include "zavo/files/path_utilities.h"

#include "files/path_text_rules.h"

namespace Korrin::PathUtilities {
namespace {

using View = std::u16string_view;

View ViewOf(const char16_t* text) { return text == nullptr ? View() : View(text); }

void AppendDrive(String16& path, View drive) {
  if (drive.empty()) return;
  path += drive[0];
  path += u':';
}

void AppendFolder(String16& path, View folder) {
  if (folder.empty()) return;
  path.append(folder);
  if (!PathText::IsSeparator(folder.back())) path += u'\\';
}

void AppendExtension(String16& path, View extension) {
  if (extension.empty()) return;
  if (extension[0] != u'.') path += u'.';
  path.append(extension);
}

}  // namespace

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

String16 MakePath(const char16_t* drive, const char16_t* folder, const char16_t* name,
                  const char16_t* extension) {
  View driveText = ViewOf(drive);
  View folderText = ViewOf(folder);
  View nameText = ViewOf(name);
  View extensionText = ViewOf(extension);

  // A folder given without a drive may carry one ("C:\Media"). The copy with a trailing
  // backslash only decides whether it does; the folder used is the split's.
  String16 folderWithSlash;
  if (folder != nullptr && drive == nullptr) {
    folderWithSlash.assign(folderText);
    AddTrailingslash(folderWithSlash);
    const auto parts = PathText::Split(View(folderWithSlash));
    if (!parts.drive.empty()) {
      driveText = parts.drive;
      folderText = parts.folder;
    }
  }
  // A name given without an extension may carry one ("sub\clip.mov"): then only its title and
  // extension are used.
  if (extension == nullptr && name != nullptr) {
    const auto parts = PathText::Split(nameText);
    if (!parts.extension.empty()) {
      nameText = parts.title;
      extensionText = parts.extension;
    }
  }

  String16 path;
  path.reserve(2 + folderText.size() + 1 + nameText.size() + 1 + extensionText.size());
  AppendDrive(path, driveText);
  AppendFolder(path, folderText);
  path.append(nameText);
  AppendExtension(path, extensionText);
  return path;
}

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

String16 ZavoGetRootOrVolume(const String16& path) {
  const std::u16string_view text = PathText::AsCString(path);
  return String16(text.substr(0, PathText::RootLength(text)));
}

}  // namespace Korrin::PathUtilities
