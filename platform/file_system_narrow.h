// The ANSI forms of the file-system services, for the narrow path interface: paths in the
// system code page. On POSIX a path that does not convert from the code page names nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "ostrum/types.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace sys {

// PathFileExistsA, PathIsDirectoryA, SHCreateDirectoryExA.
bool PathExistsA(const StringA& path);
bool PathIsFolderA(const StringA& path);
[[nodiscard]] Error MakeFolderWithParentsA(const StringA& path);

// IdentifyFolder (platform/file_system.h) for a path in the code page.
[[nodiscard]] Error IdentifyFolderA(const StringA& path, FolderIdentity& identity);

// GetTempPathA and GetTempFileNameA (unique number 0).
[[nodiscard]] Error TempFolderPathA(StringA& folder);
[[nodiscard]] Error MakeTempFileNameA(const StringA& folder, const StringA& prefix, StringA& path);

struct FoundEntryA {
  StringA name;  // a character the code page lacks reads as '?'
  std::uint32_t attributes;
};

// FindFirstFileA, FindNextFileA, FindClose: the search of platform/folder_search.h.
class FolderSearchA {
public:
  FolderSearchA();
  ~FolderSearchA();
  FolderSearchA(const FolderSearchA&) = delete;
  FolderSearchA& operator=(const FolderSearchA&) = delete;

  [[nodiscard]] Error First(const StringA& pattern, FoundEntryA& entry);
  bool Next(FoundEntryA& entry);

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sys
