// Searching a folder by a wildcard pattern: FindFirstFileW, FindNextFileW, FindClose.
#pragma once

#include <cstdint>
#include <memory>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

struct FoundEntry {
  String16 name;             // the entry's name alone
  std::uint32_t attributes;  // kFileAttributeDirectory (platform/file_system.h) and friends
};

// One search. The pattern is a folder, '\', and a name that may hold '*' and '?': they match
// over the whole name, ASCII letters without regard to case, and "*.*" matches every name.
// "." and ".." are entries like any other, in every folder but a volume's root, which has
// neither. On POSIX the entries come sorted by name; callers must not rely on an order, which
// Windows does not promise.
class FolderSearch {
public:
  FolderSearch();
  ~FolderSearch();
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  // Starts the search and gives the first entry: kNone, kFileNotFound when nothing matches,
  // kPathNotFound when the folder does not exist, or another Windows error.
  [[nodiscard]] Error First(const String16& pattern, FoundEntry& entry);
  // The next entry; false when there are no more.
  bool Next(FoundEntry& entry);

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sys
