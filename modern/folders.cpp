// The folder registry of the modern interface, over the folder registrar.
#include "zavo/modern/folders.h"

#include <optional>

#include "modern/library_path.h"
#include "zavo/folders/folder_registrar.h"
#include "zavo/frame/result_codes.h"
#include "zavo/modern/files.h"

namespace zavo {
namespace {

using RegistrarCall = ResultCode (*)(const String16&, const String16&, String16&);

// Runs one registrar call on the library forms of the arguments; the cache file as a path.
std::filesystem::path AskRegistrar(RegistrarCall call, const std::filesystem::path& folder,
                                   std::u16string_view qualifier, std::error_code& error) noexcept {
  try {
    const std::optional<String16> folderPath = detail::LibraryPathToUse(folder);
    if (!folderPath || qualifier.find(u'\0') != std::u16string_view::npos) {
      error = make_error_code(kErr_BadParameter);
      return {};
    }
    String16 cacheFile;
    if (detail::Failed(call(*folderPath, String16(qualifier), cacheFile), error)) return {};
    return to_path(cacheFile, error);
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}

}  // namespace

std::filesystem::path register_folder(const std::filesystem::path& folder,
                                      std::u16string_view qualifier,
                                      std::error_code& error) noexcept {
  return AskRegistrar(&FolderRegistrar::RegisterFolder, folder, qualifier, error);
}

std::filesystem::path find_folder(const std::filesystem::path& folder,
                                  std::u16string_view qualifier, std::error_code& error) noexcept {
  return AskRegistrar(&FolderRegistrar::FindFolder, folder, qualifier, error);
}

}  // namespace zavo
