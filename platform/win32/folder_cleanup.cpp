// Removing chosen files from one folder, Windows side. A Windows file name holds no '\', so
// the listed name joined to the folder names that entry and no other; reparse points (links,
// junctions) and folders are left.
#include "platform/folder_cleanup.h"

#include "platform/error.h"
#include "platform/win32/handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

constexpr DWORD kNotAPlainFile =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

}  // namespace

Error RemoveRegularFilesIn(const String16& folder,
                           const std::function<bool(std::u16string_view name)>& chosen) {
  const String16 prefix = folder + u'\\';
  WIN32_FIND_DATAW found{};
  const win32::FindHandle search(FindFirstFileExW(win32::Wide((prefix + u'*').c_str()),
                                                  FindExInfoBasic, &found, FindExSearchNameMatch,
                                                  nullptr, 0));
  if (!search.valid()) {
    const Error error = win32::LastError();
    return error == Error::kFileNotFound ? Error::kNone : error;
  }
  do {
    if ((found.dwFileAttributes & kNotAPlainFile) != 0) continue;
    const std::u16string_view name(win32::Utf16(found.cFileName));
    if (chosen(name)) DeleteFileW(win32::Wide((prefix + String16(name)).c_str()));
  } while (FindNextFileW(search.get(), &found));
  return Error::kNone;
}

}  // namespace sys
