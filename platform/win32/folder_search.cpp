// Searching a folder, Windows side: FindFirstFileW, FindNextFileW, FindClose. The entries come
// in the order the file system keeps them.
#include "platform/folder_search.h"

#include "platform/error.h"
#include "platform/win32/windows_api.h"

namespace sys {

struct FolderSearch::State {
  HANDLE find = INVALID_HANDLE_VALUE;

  ~State() {
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
};

namespace {

void Deliver(const WIN32_FIND_DATAW& found, FoundEntry& entry) {
  entry.name.assign(win32::Utf16(found.cFileName));
  entry.attributes = found.dwFileAttributes;
}

}  // namespace

FolderSearch::FolderSearch() : state_(std::make_unique<State>()) {}
FolderSearch::~FolderSearch() = default;

std::uint32_t FolderSearch::First(const String16& pattern, FoundEntry& entry) {
  if (state_->find != INVALID_HANDLE_VALUE) {
    FindClose(state_->find);
    state_->find = INVALID_HANDLE_VALUE;
  }
  const wchar_t* systemPattern = win32::ApiPath(pattern);
  if (systemPattern == nullptr) return kErrorInvalidName;
  WIN32_FIND_DATAW found{};
  state_->find = FindFirstFileW(systemPattern, &found);
  if (state_->find == INVALID_HANDLE_VALUE) return GetLastError();
  Deliver(found, entry);
  return kErrorNone;
}

bool FolderSearch::Next(FoundEntry& entry) {
  if (state_->find == INVALID_HANDLE_VALUE) return false;
  WIN32_FIND_DATAW found{};
  if (!FindNextFileW(state_->find, &found)) return false;
  Deliver(found, entry);
  return true;
}

}  // namespace sys
