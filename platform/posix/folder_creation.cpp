// Making folders on POSIX: mkdir(2), one level or with every missing parent.
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"

namespace sys {
namespace {

constexpr mode_t kFolderMode = 0777;  // as the umask allows

Error MakeOne(const std::string& systemPath) {
  if (::mkdir(systemPath.c_str(), kFolderMode) == 0) return Error::kNone;
  if (errno == EEXIST) return WindowsErrorFromErrno(EEXIST, true);
  return posix::ErrorForPath(errno, systemPath);
}

bool IsFolder(const std::string& systemPath) {
  struct stat status {};
  return ::stat(systemPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

Error MakeFolder(const String16& path) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  return MakeOne(*systemPath);
}

// Each level from the top down: a level that exists as a folder is passed over, anything
// else that is in the way fails the creation.
Error MakeFolderWithParents(const String16& path) {
  std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  std::string& full = *systemPath;
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  if (full.empty()) return Error::kPathNotFound;
  if (IsFolder(full)) return Error::kAlreadyExists;

  std::string::size_type next = full.find_first_not_of('/');
  while (next != std::string::npos) {
    const std::string::size_type end = full.find('/', next);
    const std::string level = full.substr(0, end);
    const bool last = end == std::string::npos;
    if (!IsFolder(level)) {
      const Error error = MakeOne(level);
      // Another thread or process may make the same level meanwhile.
      if (error != Error::kNone && !(error == Error::kAlreadyExists && !last && IsFolder(level))) {
        return error;
      }
    }
    next = last ? std::string::npos : full.find_first_not_of('/', end);
  }
  return Error::kNone;
}

}  // namespace sys
