// The ANSI forms of the file-system services, Windows side: the system's own A functions.
#include "platform/file_system_narrow.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/win32/windows_api.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace sys {

bool PathExistsA(const StringA& path) { return PathFileExistsA(path.c_str()) != FALSE; }

bool PathIsFolderA(const StringA& path) { return PathIsDirectoryA(path.c_str()) != FALSE; }

std::uint32_t MakeFolderWithParentsA(const StringA& path) {
  return static_cast<std::uint32_t>(SHCreateDirectoryExA(nullptr, path.c_str(), nullptr));
}

std::uint32_t IdentifyFolderA(const StringA& path, FolderIdentity& identity) {
  const auto wide = SystemCodePageToUTF16(path.c_str());
  return wide ? IdentifyFolder(*wide, identity) : kErrorInvalidName;
}

std::uint32_t TempFolderPathA(StringA& folder) {
  StringA path;
  DWORD capacity = 0;
  for (;;) {
    const DWORD answer = GetTempPathA(capacity, path.data());
    if (answer == 0) return GetLastError();
    if (answer < capacity) {
      path.resize(answer);
      folder = std::move(path);
      return kErrorNone;
    }
    capacity = answer;
    path.resize(capacity);
  }
}

std::uint32_t MakeTempFileNameA(const StringA& folder, const StringA& prefix, StringA& path) {
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name) == 0) return GetLastError();
  path.assign(name);
  return kErrorNone;
}

struct FolderSearchA::State {
  HANDLE find = INVALID_HANDLE_VALUE;

  ~State() {
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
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
  if (state_->find != INVALID_HANDLE_VALUE) {
    FindClose(state_->find);
    state_->find = INVALID_HANDLE_VALUE;
  }
  WIN32_FIND_DATAA found{};
  state_->find = FindFirstFileA(pattern.c_str(), &found);
  if (state_->find == INVALID_HANDLE_VALUE) return GetLastError();
  Deliver(found, entry);
  return kErrorNone;
}

bool FolderSearchA::Next(FoundEntryA& entry) {
  if (state_->find == INVALID_HANDLE_VALUE) return false;
  WIN32_FIND_DATAA found{};
  if (!FindNextFileA(state_->find, &found)) return false;
  Deliver(found, entry);
  return true;
}

}  // namespace sys
