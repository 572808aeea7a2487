// Removing chosen files from one folder on POSIX: the folder is opened once, and every check
// and removal is made relative to its descriptor with the listed name, without following a
// link. A name holding a '\' is one name here, as the system sees it.
#include "platform/folder_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"

namespace sys {
namespace {

bool IsRegularFileIn(int folder, const char* name) {
  struct stat status {};
  return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

Error RemoveRegularFilesIn(const String16& folder,
                           const std::function<bool(std::u16string_view name)>& chosen) {
  const std::optional<std::string> path = posix::ToSystemPath(folder);
  if (!path) return Error::kInvalidName;
  posix::UniqueDescriptor descriptor = posix::OpenRetrying(path->c_str(), O_RDONLY | O_DIRECTORY);
  if (!descriptor) return posix::ErrorForPath(errno, *path);
  // fdopendir takes the descriptor over only when it succeeds.
  const posix::UniqueFolderListing listing(::fdopendir(descriptor.get()));
  if (!listing) return WindowsErrorFromErrno(errno);
  static_cast<void>(descriptor.release());
  const int folderDescriptor = ::dirfd(listing.get());
  while (const dirent* entry = ::readdir(listing.get())) {
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    const std::string_view name(entry->d_name);
    if (!chosen(posix::FromSystemText(name.data(), name.size()))) continue;
    // Checked once more without following a link: the listing's type may be stale. A file
    // swapped for something else after this check is removed only as the name itself (unlinkat
    // never follows a link, and refuses a folder).
    if (IsRegularFileIn(folderDescriptor, entry->d_name)) {
      static_cast<void>(::unlinkat(folderDescriptor, entry->d_name, 0));
    }
  }
  return Error::kNone;
}

}  // namespace sys
