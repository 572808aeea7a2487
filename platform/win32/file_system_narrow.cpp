// The ANSI forms of the file-system services, Windows side: the system's own A functions.
#include "platform/file_system_narrow.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/win32/find_search.h"
#include "platform/win32/last_error.h"
#include "platform/win32/measured_text.h"
#include "platform/win32/windows_api.h"

namespace sys {

bool PathExistsA(const StringA& path) {
  const char* systemPath = win32::ApiPath(path);
  return systemPath != nullptr && PathFileExistsA(systemPath) != FALSE;
}

bool PathIsFolderA(const StringA& path) {
  const char* systemPath = win32::ApiPath(path);
  return systemPath != nullptr && PathIsDirectoryA(systemPath) != FALSE;
}

Error MakeFolderWithParentsA(const StringA& path) {
  const char* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  return ErrorFromNumber(
      static_cast<std::uint32_t>(SHCreateDirectoryExA(nullptr, systemPath, nullptr)));
}

Error IdentifyFolderA(const StringA& path, FolderIdentity& identity) {
  const char* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return Error::kInvalidName;
  const auto wide = SystemCodePageToUTF16(systemPath);
  return wide ? IdentifyFolder(*wide, identity) : Error::kInvalidName;
}

Error TempFolderPathA(StringA& folder) {
  return win32::MeasureThenFill(
      folder, [](char* buffer, DWORD capacity) { return GetTempPathA(capacity, buffer); });
}

Error MakeTempFileNameA(const StringA& folder, const StringA& prefix, StringA& path) {
  const char* systemFolder = win32::ApiPath(folder);
  const char* systemPrefix = win32::ApiPath(prefix);
  if (systemFolder == nullptr || systemPrefix == nullptr) return Error::kInvalidName;
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(systemFolder, systemPrefix, 0, name) == 0) return win32::LastError();
  path.assign(name);
  return Error::kNone;
}

struct FolderSearchA::State : win32::FindSearch<FoundEntryA> {};

FolderSearchA::FolderSearchA() : state_(std::make_unique<State>()) {}
FolderSearchA::~FolderSearchA() = default;

Error FolderSearchA::First(const StringA& pattern, FoundEntryA& entry) {
  return state_->First(pattern, entry);
}

bool FolderSearchA::Next(FoundEntryA& entry) { return state_->Next(entry); }

}  // namespace sys
