// The identity of a directory entry on POSIX, and the Windows error for a failed call on a path.
#include "platform/posix/file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/posix/path_translation.h"
#include "platform/posix/system_io.h"

namespace sys::posix {
namespace {

bool ParentFolderExists(const std::string& systemPath) {
  if (systemPath.find('/') == std::string::npos) return true;  // the current directory
  struct stat status {};
  return ::stat(ParentFolder(systemPath).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

Error IdentityOfEntry(const std::string& systemPath, FileIdentity* identity, bool* isFolder) {
  struct stat status {};
  if (::lstat(systemPath.c_str(), &status) != 0) return ErrorForPath(errno, systemPath);
  *identity = FileIdentity{status.st_dev, status.st_ino};
  *isFolder = S_ISDIR(status.st_mode);
  return Error::kNone;
}

Error IdentifyEntry(const String16& path, NamedEntry& entry) {
  std::optional<std::string> systemPath = ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  entry.systemPath = std::move(*systemPath);
  return IdentityOfEntry(entry.systemPath, &entry.identity, &entry.isFolder);
}

Error ErrorForPath(int error, const std::string& systemPath) {
  if (error == EISDIR) return Error::kAccessDenied;
  if (error == ENOENT) return WindowsErrorFromErrno(error, false, !ParentFolderExists(systemPath));
  return WindowsErrorFromErrno(error);
}

}  // namespace sys::posix
