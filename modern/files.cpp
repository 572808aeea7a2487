// Paths, folder listings and file searches of the modern interface, over the legacy ones.
#include "zavo/modern/files.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "files/folder_walk.h"
#include "frame/windows_error_translation.h"
#include "modern/library_path.h"
#include "platform/error.h"
#include "platform/folder_search.h"
#include "platform/native_path.h"
#include "zavo/encoder/file_search.h"
#include "zavo/files/folder.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/result_codes.h"

namespace zavo {
namespace {

char16_t FoldAsciiCase(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool SameIgnoringAsciiCase(std::u16string_view left, std::u16string_view right) {
  return std::ranges::equal(left, right, {}, FoldAsciiCase, FoldAsciiCase);
}

bool KeptByExtension(const String16& file, const std::vector<std::u16string>& extensions) {
  if (extensions.empty()) return true;
  const String16 extension = Korrin::PathUtilities::ZavoGetFileExtension(file);
  return std::ranges::any_of(extensions, [&](const std::u16string& wanted) {
    return SameIgnoringAsciiCase(extension, wanted);
  });
}

std::vector<std::filesystem::path> ToPaths(const std::vector<String16>& libraryPaths) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(libraryPaths.size());
  for (const String16& path : libraryPaths) {
    std::optional<std::filesystem::path> native = sys::NativePathFromLibrary(path);
    // Every name the system listed has a system path again; none is dropped in between.
    if (native) paths.push_back(std::move(*native));
  }
  return paths;
}

// Releases the arrays of a UTF-16 file search on every way out.
struct SearchResults {
  std::vector<char16_t*> paths;
  ~SearchResults() {
    for (char16_t* path : paths) delete[] path;
  }
};

struct FolderLevel {
  std::vector<String16> files;
  std::vector<String16> folders;
};

// One level of `folder`, as the legacy listing reads it; unlike that listing, a folder that
// cannot be read is an error (kErr_AccessDenied, or kErr_PathNotFound when it is gone), not a
// folder without files.
ResultCode ReadLevel(const String16& folder, FolderLevel& level) {
  String16 pattern = folder;
  Korrin::PathUtilities::RemoveTrailingslash(pattern);
  pattern += u"\\*";
  String16 entryBase = folder;
  Korrin::PathUtilities::AddTrailingslash(entryBase);

  sys::FolderSearch search;
  sys::FoundEntry entry;
  const sys::Error error = search.First(pattern, entry);
  // Only the root of an empty volume has no entry at all, not even "." and "..".
  if (error == sys::Error::kFileNotFound) return 0;
  if (error != sys::Error::kNone) return Zavo::ResultCodeFromWindowsError(sys::ErrorNumber(error));
  do {
    if (entry.name == u"." || entry.name == u"..") continue;
    const bool isFolder = (entry.attributes & sys::kFileAttributeDirectory) != 0;
    (isFolder ? level.folders : level.files).push_back(entryBase + entry.name);
  } while (search.Next(entry));
  return 0;
}

// Appends the files of `folder` and, with `entered` (a recursive listing), those below its
// subfolders first, in the legacy listing's order; each folder is entered once, as there.
ResultCode ListFolder(const String16& folder, Korrin::folder_walk::EnteredFolders* entered,
                      std::vector<String16>& files) {
  FolderLevel level;
  if (const ResultCode result = ReadLevel(folder, level)) return result;
  if (entered != nullptr) {
    for (const String16& subfolder : level.folders) {
      if (!Korrin::folder_walk::EnterOnce(subfolder, *entered)) continue;
      if (const ResultCode result = ListFolder(subfolder, entered, files)) return result;
    }
  }
  files.insert(files.end(), std::make_move_iterator(level.files.begin()),
               std::make_move_iterator(level.files.end()));
  return 0;
}

}  // namespace

namespace detail {

std::optional<String16> LibraryPathToUse(const std::filesystem::path& path) {
  String16 libraryPath = to_library_path(path);
  if (libraryPath.find(u'\0') != String16::npos) return std::nullopt;
  return libraryPath;
}

}  // namespace detail

std::u16string to_library_path(const std::filesystem::path& path) {
  return sys::LibraryPathFromNative(path);
}

std::filesystem::path to_path(std::u16string_view libraryPath, std::error_code& error) {
  std::optional<std::filesystem::path> native = sys::NativePathFromLibrary(String16(libraryPath));
  if (!native) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  error.clear();
  return std::move(*native);
}

std::vector<std::filesystem::path> list_files(const std::filesystem::path& folder,
                                              const list_options& options, std::error_code& error) {
  const std::optional<String16> folderPath = detail::LibraryPathToUse(folder);
  if (!folderPath) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  if (!Korrin::FileUtils::Folder::IsFolder(*folderPath)) {
    error = make_error_code(kErr_PathNotFound);
    return {};
  }
  std::vector<String16> files;
  Korrin::folder_walk::EnteredFolders entered;
  if (options.recursive) Korrin::folder_walk::EnterOnce(*folderPath, entered);
  if (detail::Failed(ListFolder(*folderPath, options.recursive ? &entered : nullptr, files),
                     error)) {
    return {};
  }
  std::erase_if(files,
                [&](const String16& file) { return !KeptByExtension(file, options.extensions); });
  return ToPaths(files);
}

std::vector<std::filesystem::path> find_files(const std::filesystem::path& folder,
                                              std::u16string_view pattern, std::error_code& error) {
  const std::optional<String16> folderPath = detail::LibraryPathToUse(folder);
  const String16 patternText(pattern);
  if (!folderPath || patternText.find(u'\0') != String16::npos) {
    error = make_error_code(kErr_BadParameter);
    return {};
  }
  SearchResults results;
  if (detail::Failed(Korrin::VUtilsFindFilesFromName(results.paths, folderPath->c_str(),
                                                     patternText.c_str(), nullptr, 1),
                     error)) {
    return {};
  }
  std::vector<String16> found(results.paths.begin(), results.paths.end());
  return ToPaths(found);
}

}  // namespace zavo
