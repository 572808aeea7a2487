// Paths, folder listings and file searches for new code: std::filesystem::path in and out,
// errors as std::error_code (see errors.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "zavo/export.h"
#include "zavo/modern/errors.h"

namespace zavo {

// --- Paths ---
// The library's own functions take paths in Windows form on every platform: UTF-16 with '\'
// separators. These convert, through the same translation the file functions use, so a
// converted path names the same file.

// The library form of a path: on POSIX "/tmp/media/a.wav" becomes "\tmp\media\a.wav".
[[nodiscard]] ZAVO_API std::u16string to_library_path(const std::filesystem::path& path);

// The system path of a library path. Fails with kErr_BadParameter for a path that names no
// file of the system (one holding a NUL; on POSIX also one holding an unpaired surrogate).
// Every function of this interface that takes a path fails with kErr_BadParameter for one that
// holds a NUL.
[[nodiscard]] ZAVO_API std::filesystem::path to_path(std::u16string_view libraryPath,
                                                     std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline std::filesystem::path to_path(std::u16string_view libraryPath) {
  std::error_code error;
  std::filesystem::path path = to_path(libraryPath, error);
  detail::ThrowIfFailed(error, "zavo::to_path");
  return path;
}

// --- Folder listings and file searches ---

// How list_files chooses and finds the files.
struct list_options {
  // Also the files below the subfolders, at any depth.
  bool recursive = false;
  // Keep only files with one of these extensions, '.' included (".wav"), compared without
  // regard to the case of A-Z; empty keeps every file.
  std::vector<std::u16string> extensions;
};

// The files in a folder (not its subfolders), as the folder listing of the legacy interface
// gives them. Fails with kErr_PathNotFound when the folder does not exist or is no folder, and
// with kErr_AccessDenied when it cannot be read; a recursive listing fails in the same way for
// any folder below that it cannot read, or that is gone when it gets there.
[[nodiscard]] ZAVO_API std::vector<std::filesystem::path> list_files(
    const std::filesystem::path& folder, const list_options& options,
    std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline std::vector<std::filesystem::path> list_files(
    const std::filesystem::path& folder, const list_options& options = {}) {
  std::error_code error;
  auto files = list_files(folder, options, error);
  detail::ThrowIfFailed(error, "zavo::list_files");
  return files;
}

// The entries of one folder whose names match the wildcard pattern ('*' and '?', as the
// Windows find functions match them), files and subfolders alike. Fails with
// kErr_PathNotFound when the folder does not exist or cannot be read.
[[nodiscard]] ZAVO_API std::vector<std::filesystem::path> find_files(
    const std::filesystem::path& folder, std::u16string_view pattern,
    std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline std::vector<std::filesystem::path> find_files(
    const std::filesystem::path& folder, std::u16string_view pattern) {
  std::error_code error;
  auto files = find_files(folder, pattern, error);
  detail::ThrowIfFailed(error, "zavo::find_files");
  return files;
}

}  // namespace zavo
