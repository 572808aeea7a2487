// Korrin::Folder: the narrow folder listings.
#include "zavo/files/narrow_folder.h"

#include "files/folder_level.h"
#include "files/folder_walk.h"
#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file_system_narrow.h"
#include "zavo/files/narrow_path_utils.h"
#include "zavo/frame/exceptions.h"

namespace Korrin {
Folder::Folder(StringA path) : folderPath(std::move(path)) {}

Folder Folder::CreateFolderObject(StringA path) {
  if (!sys::PathIsFolderA(path)) throw ZavoNotAValidFolderPathException();
  return Folder(std::move(path));
}

StringA Folder::GetFullPath() const { return folderPath; }

bool Folder::IsFolder(const StringA& path) { return sys::PathIsFolderA(path); }

bool Folder::ExistsOnDisk(const StringA& path) {
  return sys::PathExistsA(path) && sys::PathIsFolderA(path);
}

bool Folder::CreateOnDisk(const StringA& path) {
  if (sys::PathExistsA(path)) return false;
  return sys::MakeFolderWithParentsA(path) == sys::Error::kNone;
}

void Folder::GetContainedFileAndFolderList(std::vector<StringA>& files,
                                           std::vector<Folder>& folders) const {
  if (!sys::PathIsFolderA(folderPath)) throw ZavoNotAValidFolderPathException();
  files.clear();
  folders.clear();
  // The path is used as it stands: a trailing backslash stays and is followed by another.
  const StringA entryBase = folderPath + "\\";
  folder_level::Append<sys::FolderSearchA, sys::FoundEntryA>(
      entryBase + "*", entryBase, files, folders,
      [](StringA path) { return Folder(std::move(path)); });
}

void Folder::GetContainedFileAndFolderList(const StringA& extension, std::vector<StringA>& files,
                                           std::vector<Folder>& folders) const {
  files.clear();
  folders.clear();
  std::vector<StringA> levelFiles;
  GetContainedFileAndFolderList(levelFiles, folders);
  for (StringA& file : levelFiles) {
    if (PathText::EqualIgnoringAsciiCase<char>(PathUtils::GetFileExtension(file), extension)) {
      files.push_back(std::move(file));
    }
  }
}

namespace {

// The title test folds A to Z only; the system's rules for narrow text also fold the letters
// of the code page, which a UTF-8 code page spreads over several bytes.
bool TitleContains(const StringA& file, const char* titleFilter) {
  return titleFilter == nullptr ||
         PathText::ContainsIgnoringAsciiCase<char>(PathUtils::GetFileTitleA(file), titleFilter);
}

}  // namespace

void Folder::GetContainedFileAndFolderList(const char* titleFilter, std::vector<StringA>& files,
                                           std::vector<Folder>& folders,
                                           unsigned char recursive) const {
  folder_walk::List(
      *this, [titleFilter](const StringA& file) { return TitleContains(file, titleFilter); }, files,
      folders, recursive != 0);
}

}  // namespace Korrin
