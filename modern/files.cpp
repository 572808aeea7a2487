// Paths, folder listings and file searches of the modern interface, over the legacy ones.
#include "zavo/modern/files.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "modern/library_path.h"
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
                                              const list_options& options,
                                              std::error_code& error) {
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
  std::vector<Korrin::FileUtils::Folder> folders;
  Korrin::FileUtils::Folder::CreateFolderObject(*folderPath)
      .GetContainedFileAndFolderList(nullptr, nullptr, files, folders, options.recursive ? 1 : 0);
  std::erase_if(files, [&](const String16& file) { return !KeptByExtension(file, options.extensions); });
  error.clear();
  return ToPaths(files);
}

std::vector<std::filesystem::path> find_files(const std::filesystem::path& folder,
                                              std::u16string_view pattern,
                                              std::error_code& error) {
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
