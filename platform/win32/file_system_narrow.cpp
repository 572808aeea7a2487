// The ANSI forms of the file-system services, Windows side: the system's own A functions.
#include "platform/file_system_narrow.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/win32/handle.h"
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

std::uint32_t MakeFolderWithParentsA(const StringA& path) {
  const char* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return kErrorInvalidName;
  return static_cast<std::uint32_t>(SHCreateDirectoryExA(nullptr, systemPath, nullptr));
}

std::uint32_t IdentifyFolderA(const StringA& path, FolderIdentity& identity) {
  const char* systemPath = win32::ApiPath(path);
  if (systemPath == nullptr) return kErrorInvalidName;
  const auto wide = SystemCodePageToUTF16(systemPath);
  return wide ? IdentifyFolder(*wide, identity) : kErrorInvalidName;
}

std::uint32_t TempFolderPathA(StringA& folder) {
  return win32::MeasureThenFill(
      folder, [](char* buffer, DWORD capacity) { return GetTempPathA(capacity, buffer); });
}

std::uint32_t MakeTempFileNameA(const StringA& folder, const StringA& prefix, StringA& path) {
  const char* systemFolder = win32::ApiPath(folder);
  const char* systemPrefix = win32::ApiPath(prefix);
  if (systemFolder == nullptr || systemPrefix == nullptr) return kErrorInvalidName;
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(systemFolder, systemPrefix, 0, name) == 0) return GetLastError();
  path.assign(name);
  return kErrorNone;
}

struct FolderSearchA::State {
  win32::FindHandle find;
};

namespace {

void Deliver(const WIN32_FIND_DATAA& found, FoundEntryA& entry) {
  entry.name.assign(found.cFileName);
  entry.attributes = found.dwFileAttributes;
}

}  // namespace

FolderSearchA::FolderSearchA() : state_(std::make_unique<State>()) {}
FolderSearchA::~FolderSearchA() = default;

std::uint32_t FolderSearchA::First(const StringA& pattern, FoundEntryA& entry) {
  state_->find.reset();
  const char* systemPattern = win32::ApiPath(pattern);
  if (systemPattern == nullptr) return kErrorInvalidName;
  WIN32_FIND_DATAA found{};
  state_->find.reset(FindFirstFileA(systemPattern, &found));
  if (!state_->find) return GetLastError();
  Deliver(found, entry);
  return kErrorNone;
}

bool FolderSearchA::Next(FoundEntryA& entry) {
  if (!state_->find) return false;
  WIN32_FIND_DATAA found{};
  if (!FindNextFileA(state_->find.get(), &found)) return false;
  Deliver(found, entry);
  return true;
}

}  // namespace sys
