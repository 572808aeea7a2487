// Composing a path from drive, folder, name and extension, as the runtime library's
// composition does, after taking a drive out of the folder and an extension out of the name.
// The classic 260-unit buffers are not kept: any length composes.
#include "files/path_text_rules.h"
#include "zavo/files/path_utilities.h"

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

}  // namespace Korrin::PathUtilities
