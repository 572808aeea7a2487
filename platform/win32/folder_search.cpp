// Searching a folder, Windows side: FindFirstFileW, FindNextFileW, FindClose. The entries come
// in the order the file system keeps them.
#include "platform/folder_search.h"

#include "platform/win32/find_search.h"

namespace sys {

struct FolderSearch::State : win32::FindSearch<FoundEntry> {};

FolderSearch::FolderSearch() : state_(std::make_unique<State>()) {}
FolderSearch::~FolderSearch() = default;

Error FolderSearch::First(const String16& pattern, FoundEntry& entry) {
  return state_->First(pattern, entry);
}

bool FolderSearch::Next(FoundEntry& entry) { return state_->Next(entry); }

}  // namespace sys
