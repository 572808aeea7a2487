// The folder registry for new code: one cache file for each folder of media (optionally under
// a qualifier), kept across runs of the application in the cache folder of the library's
// session (see library.h).
//
// A registration's key is the folder in the library's path form (to_library_path, files.h)
// without one trailing separator, then, when the qualifier is not empty, "#" and the
// qualifier. Nothing else is normalized: no case is folded, "." and ".." stay, and a relative
// path is not made absolute, so give a folder the same way every time (absolute and lexically
// normal, say). "/media/day1" and "/media/day1/" are one registration; "/media/day1" under the
// qualifier "proxy" and "/media/day1#proxy" under none are one too. Saved registries hold keys
// made by this rule.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "zavo/export.h"
#include "zavo/modern/errors.h"

namespace zavo {

// The cache file of `folder` under `qualifier` (empty for none): an empty file in the cache
// folder, made on the first request and the same one on every later request, in this run and
// the next. The answer is given only once the registration is saved. Fails with
// kErr_FolderNotCreated when no cache file could be made or the registration could not be
// saved (no session, no cache folder, a full volume and the like), and with kErr_BadParameter
// for a folder or qualifier that holds a NUL.
[[nodiscard]] ZAVO_API std::filesystem::path register_folder(const std::filesystem::path& folder,
                                                             std::u16string_view qualifier,
                                                             std::error_code& error) noexcept;
// As above, without a qualifier.
[[nodiscard]] inline std::filesystem::path register_folder(const std::filesystem::path& folder,
                                                           std::error_code& error) noexcept {
  return register_folder(folder, {}, error);
}
// As above, throwing std::system_error on failure.
[[nodiscard]] inline std::filesystem::path register_folder(const std::filesystem::path& folder,
                                                           std::u16string_view qualifier = {}) {
  std::error_code error;
  std::filesystem::path cacheFile = register_folder(folder, qualifier, error);
  detail::ThrowIfFailed(error, "zavo::register_folder");
  return cacheFile;
}

// The cache file registered for `folder` under `qualifier`, without making one; the file
// itself is not checked. Fails with kErr_FolderNotRegistered when there is none (or no
// session, or the saved registry cannot be read now), and with kErr_BadParameter for a folder
// or qualifier that holds a NUL.
[[nodiscard]] ZAVO_API std::filesystem::path find_folder(const std::filesystem::path& folder,
                                                         std::u16string_view qualifier,
                                                         std::error_code& error) noexcept;
// As above, without a qualifier.
[[nodiscard]] inline std::filesystem::path find_folder(const std::filesystem::path& folder,
                                                       std::error_code& error) noexcept {
  return find_folder(folder, {}, error);
}
// As above, throwing std::system_error on failure.
[[nodiscard]] inline std::filesystem::path find_folder(const std::filesystem::path& folder,
                                                       std::u16string_view qualifier = {}) {
  std::error_code error;
  std::filesystem::path cacheFile = find_folder(folder, qualifier, error);
  detail::ThrowIfFailed(error, "zavo::find_folder");
  return cacheFile;
}

}  // namespace zavo
