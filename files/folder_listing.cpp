// FileUtils::Folder's listings: one level, and filtered with optional recursion.
#include "files/folder_level.h"
#include "files/folder_walk.h"
#include "files/path_text_rules.h"
#include "platform/error.h"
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

}  // namespace

void Folder::GetContainedFileAndFolderList(std::vector<String16>& files,
                                           std::vector<Folder>& folders) const {
  files.clear();
  folders.clear();
  // The path rules read a path up to its first NUL: a folder path holding one would list the
  // shorter path's folder. It names no folder, so nothing is listed.
  if (folderPath.find(u'\0') != String16::npos) return;
  String16 pattern = folderPath;
  PathUtilities::RemoveTrailingslash(pattern);
  pattern += u"\\*";
  String16 entryBase = folderPath;
  PathUtilities::AddTrailingslash(entryBase);

  folder_level::Append<sys::FolderSearch, sys::FoundEntry>(
      pattern, entryBase, files, folders, [](String16 path) { return Folder(std::move(path)); });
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
  folder_walk::List(
      *this, [&filters](const String16& file) { return PassesFilters(file, filters); }, files,
      folders, recursive != 0);
}

void Folder::GetDynamicLoadObjects(const char16_t* titleFilter,
                                   const unsigned char* extensionFilter,
                                   std::vector<String16>& files, unsigned char recursive) const {
  std::vector<Folder> folders;
  GetContainedFileAndFolderList(titleFilter, extensionFilter, files, folders, recursive);
}

}  // namespace Korrin::FileUtils
