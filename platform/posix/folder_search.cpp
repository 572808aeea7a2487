// The folder search on POSIX: the folder is read once with readdir(3), the names matched by
// the Windows wildcard rule and handed out sorted.
#include "platform/folder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"
#include "platform/posix/wildcard_match.h"

namespace sys {

struct FolderSearch::State {
  std::vector<FoundEntry> entries;
  std::size_t next = 0;
};

namespace {

// A link counts as what it points to, as a Windows folder link carries the folder attribute.
bool EntryIsFolder(DIR* folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat status {};
  return ::fstatat(::dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// Windows gives "." and ".." in every folder but the root of a volume, which has neither.
bool IsRootFolder(DIR* folder) {
  struct stat opened {};
  struct stat root {};
  return ::fstat(::dirfd(folder), &opened) == 0 && ::stat("/", &root) == 0 &&
         opened.st_dev == root.st_dev && opened.st_ino == root.st_ino;
}

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Splits "folder\pattern" at its last separator; a pattern without one searches the current
// folder.
void SplitPattern(const String16& pattern, String16& folder, String16& namePattern) {
  const std::size_t separator = pattern.find_last_of(u"\\/");
  if (separator == String16::npos) {
    folder = u".";
    namePattern = pattern;
    return;
  }
  folder = separator == 0 ? String16(u"\\") : pattern.substr(0, separator + 1);
  namePattern = pattern.substr(separator + 1);
}

Error ReadMatchingEntries(const String16& pattern, std::vector<FoundEntry>& entries) {
  String16 folder;
  String16 namePattern;
  SplitPattern(pattern, folder, namePattern);
  const std::optional<std::string> systemFolder = posix::ToSystemPath(folder);
  if (!systemFolder) return Error::kInvalidName;
  const posix::UniqueFolderListing reader(::opendir(systemFolder->c_str()));
  if (!reader) {
    if (errno == ENOENT || errno == ENOTDIR) return Error::kPathNotFound;
    return posix::ErrorForPath(errno, *systemFolder);
  }
  const bool root = IsRootFolder(reader.get());
  errno = 0;
  while (const dirent* entry = ::readdir(reader.get())) {
    if (root && IsDotEntry(entry->d_name)) continue;
    String16 name = posix::FromSystemPath(entry->d_name);
    if (posix::WildcardMatches(namePattern, name)) {
      const bool isFolder = EntryIsFolder(reader.get(), *entry);
      entries.push_back(
          FoundEntry{std::move(name), isFolder ? kFileAttributeDirectory : kFileAttributeNormal});
    }
    errno = 0;
  }
  if (errno != 0) return WindowsErrorFromErrno(errno);
  if (entries.empty()) return Error::kFileNotFound;
  std::sort(entries.begin(), entries.end(),
            [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  return Error::kNone;
}

}  // namespace

FolderSearch::FolderSearch() = default;
FolderSearch::~FolderSearch() = default;

Error FolderSearch::First(const String16& pattern, FoundEntry& entry) {
  try {
    state_ = std::make_unique<State>();
    const Error error = ReadMatchingEntries(pattern, state_->entries);
    if (error != Error::kNone) {
      state_.reset();
      return error;
    }
  } catch (const std::bad_alloc&) {
    state_.reset();
    return Error::kNotEnoughMemory;
  }
  return Next(entry) ? Error::kNone : Error::kNoMoreFiles;
}

bool FolderSearch::Next(FoundEntry& entry) {
  if (!state_ || state_->next == state_->entries.size()) return false;
  entry = std::move(state_->entries[state_->next++]);
  return true;
}

}  // namespace sys
