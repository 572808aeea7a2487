// Korrin::Folder: the narrow folder listings.
#include "zavo/files/narrow_folder.h"

#include <set>

#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file_system.h"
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
  return sys::MakeFolderWithParentsA(path) == 0;
}

void Folder::GetContainedFileAndFolderList(std::vector<StringA>& files,
                                           std::vector<Folder>& folders) const {
  if (!sys::PathIsFolderA(folderPath)) throw ZavoNotAValidFolderPathException();
  files.clear();
  folders.clear();
  // The path is used as it stands: a trailing backslash stays and is followed by another.
  const StringA entryBase = folderPath + "\\";
  sys::FolderSearchA search;
  sys::FoundEntryA entry;
  if (search.First(entryBase + "*", entry) != 0) return;
  do {
    if (PathText::IsDotEntry<char>(entry.name)) continue;
    StringA path = entryBase + entry.name;
    if ((entry.attributes & sys::kFileAttributeDirectory) != 0) {
      folders.push_back(Folder(std::move(path)));
    } else {
      files.push_back(std::move(path));
    }
  } while (search.Next(entry));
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

// The folders a recursive listing has entered, by identity, as in the wide listing
// (files/folder_listing.cpp): a link to a folder entered already is not entered again, a link
// to a folder not entered yet is followed, and a folder whose identity cannot be read is
// entered.
using EnteredFolders = std::set<sys::FolderIdentity>;

bool EnterOnce(const StringA& path, EnteredFolders& entered) {
  sys::FolderIdentity identity{};
  if (sys::IdentifyFolderA(path, identity) != sys::kErrorNone) return true;
  return entered.insert(identity).second;
}

// The title test folds A to Z only; the system's rules for narrow text also fold the letters
// of the code page, which a UTF-8 code page spreads over several bytes.
void ListByTitle(const Folder& folder, const char* titleFilter, std::vector<StringA>& files,
                 std::vector<Folder>& folders, EnteredFolders* entered) {
  std::vector<StringA> levelFiles;
  std::vector<Folder> levelFolders;
  folder.GetContainedFileAndFolderList(levelFiles, levelFolders);

  if (entered != nullptr) {
    std::size_t filesBefore = files.size();
    for (const Folder& subfolder : levelFolders) {
      if (!EnterOnce(subfolder.GetFullPath(), *entered)) continue;
      ListByTitle(subfolder, titleFilter, files, folders, entered);
      if (files.size() > filesBefore) {
        folders.push_back(subfolder);
        filesBefore = files.size();
      }
    }
  } else {
    folders.insert(folders.end(), levelFolders.begin(), levelFolders.end());
  }

  for (StringA& file : levelFiles) {
    if (titleFilter == nullptr ||
        PathText::ContainsIgnoringAsciiCase<char>(PathUtils::GetFileTitleA(file), titleFilter)) {
      files.push_back(std::move(file));
    }
  }
}

}  // namespace

void Folder::GetContainedFileAndFolderList(const char* titleFilter, std::vector<StringA>& files,
                                           std::vector<Folder>& folders,
                                           unsigned char recursive) const {
  if (!recursive) {
    ListByTitle(*this, titleFilter, files, folders, nullptr);
    return;
  }
  EnteredFolders entered;
  EnterOnce(folderPath, entered);
  ListByTitle(*this, titleFilter, files, folders, &entered);
}

}  // namespace Korrin
