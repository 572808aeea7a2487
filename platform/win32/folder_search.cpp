// Searching a folder, Windows side: FindFirstFileW, FindNextFileW, FindClose. The entries come
// in the order the file system keeps them.
#include "platform/folder_search.h"

#include "platform/error.h"
#include "platform/win32/handle.h"
#include "platform/win32/windows_api.h"

namespace sys {

struct FolderSearch::State {
  win32::FindHandle find;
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
  state_->find.reset();
  const wchar_t* systemPattern = win32::ApiPath(pattern);
  if (systemPattern == nullptr) return kErrorInvalidName;
  WIN32_FIND_DATAW found{};
  state_->find.reset(FindFirstFileW(systemPattern, &found));
  if (!state_->find) return GetLastError();
  Deliver(found, entry);
  return kErrorNone;
}

bool FolderSearch::Next(FoundEntry& entry) {
  if (!state_->find) return false;
  WIN32_FIND_DATAW found{};
  if (!FindNextFileW(state_->find.get(), &found)) return false;
  Deliver(found, entry);
  return true;
}

}  // namespace sys
