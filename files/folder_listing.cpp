// FileUtils::Folder's listings: one level, and filtered with optional recursion.
#include <set>

#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "zavo/files/folder.h"
#include "zavo/files/path_utilities.h"
#include "zavo/strings/conversions.h"
#include "zavo/strings/wide_cstring.h"

namespace Korrin::FileUtils {
namespace {

struct FileFilters {
  const char16_t* title;  // null: every title
  String16 extension;     // used when hasExtension
  bool hasExtension;
};

bool PassesFilters(const String16& file, const FileFilters& filters) {
  if (filters.title != nullptr && !PathText::ContainsIgnoringAsciiCase<char16_t>(
                                      PathUtilities::ZavoGetFileTitle(file), filters.title)) {
    return false;
  }
  if (filters.hasExtension &&
      !StringUtils::VWIsEqual(PathUtilities::ZavoGetFileExtension(file).c_str(),
                              filters.extension.c_str(), 0)) {
    return false;
  }
  return true;
}

// The folders a recursive listing has entered, by identity. A link back to a folder above, or
// to any folder the walk has entered already, is not entered again: a loop of links ends and no
// file is listed twice. A link to a folder not entered yet is followed, as someone who linked a
// folder into the tree expects; whichever path reaches a folder first is the one listed. A
// folder whose identity cannot be read is entered, and its own listing finds what it can.
using EnteredFolders = std::set<sys::FolderIdentity>;

bool EnterOnce(const String16& path, EnteredFolders& entered) {
  sys::FolderIdentity identity{};
  if (sys::IdentifyFolder(path, identity) != sys::kErrorNone) return true;
  return entered.insert(identity).second;
}

// One level of the filtered listing; `entered` is null when it does not recurse.
void ListFiltered(const Folder& folder, const FileFilters& filters, std::vector<String16>& files,
                  std::vector<Folder>& folders, EnteredFolders* entered) {
  std::vector<String16> levelFiles;
  std::vector<Folder> levelFolders;
  folder.GetContainedFileAndFolderList(levelFiles, levelFolders);

  if (entered != nullptr) {
    std::size_t filesBefore = files.size();
    for (const Folder& subfolder : levelFolders) {
      // A subfolder not entered has no file found under it, so it is not reported either.
      if (!EnterOnce(subfolder.GetFullPath(), *entered)) continue;
      ListFiltered(subfolder, filters, files, folders, entered);
      if (files.size() > filesBefore) {
        folders.push_back(subfolder);
        filesBefore = files.size();
      }
    }
  } else {
    folders.insert(folders.end(), levelFolders.begin(), levelFolders.end());
  }

  for (String16& file : levelFiles) {
    if (PassesFilters(file, filters)) files.push_back(std::move(file));
  }
}

}  // namespace

void Folder::GetContainedFileAndFolderList(std::vector<String16>& files,
                                           std::vector<Folder>& folders) const {
  files.clear();
  folders.clear();
  String16 pattern = folderPath;
  PathUtilities::RemoveTrailingslash(pattern);
  pattern += u"\\*";
  String16 entryBase = folderPath;
  PathUtilities::AddTrailingslash(entryBase);

  sys::FolderSearch search;
  sys::FoundEntry entry;
  if (search.First(pattern, entry) != 0) return;
  do {
    if (PathText::IsDotEntry<char16_t>(entry.name)) continue;
    String16 path = entryBase + entry.name;
    if ((entry.attributes & sys::kFileAttributeDirectory) != 0) {
      folders.push_back(Folder(std::move(path)));
    } else {
      files.push_back(std::move(path));
    }
  } while (search.Next(entry));
}

void Folder::GetContainedFileAndFolderList(const char16_t* titleFilter,
                                           const unsigned char* extensionFilter,
                                           std::vector<String16>& files,
                                           std::vector<Folder>& folders,
                                           unsigned char recursive) const {
  FileFilters filters{titleFilter, {}, extensionFilter != nullptr};
  if (filters.hasExtension) {
    filters.extension =
        StringUtils::VUTF8ToUTF16(String8(reinterpret_cast<const char8_t*>(extensionFilter)));
  }
  if (!recursive) {
    ListFiltered(*this, filters, files, folders, nullptr);
    return;
  }
  EnteredFolders entered;
  EnterOnce(folderPath, entered);
  ListFiltered(*this, filters, files, folders, &entered);
}

void Folder::GetDynamicLoadObjects(const char16_t* titleFilter,
                                   const unsigned char* extensionFilter,
                                   std::vector<String16>& files, unsigned char recursive) const {
  std::vector<Folder> folders;
  GetContainedFileAndFolderList(titleFilter, extensionFilter, files, folders, recursive);
}

}  // namespace Korrin::FileUtils
