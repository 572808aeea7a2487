// Existence, folder tests and attributes on POSIX: stat(2) and statx(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/path_translation.h"

namespace sys {
namespace {

// The entry a path names, its link followed, as the Windows tests see it.
bool StatPath(const String16& path, struct stat& status) {
  // A path that does not translate and a stat that fails both give false, so callers cannot tell a
  // missing entry from an unreachable one.
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  return systemPath && ::stat(systemPath->c_str(), &status) == 0;
}

// The result is in UTC, and the nanoseconds are cut to whole milliseconds, not rounded: tv_sec 0
// with tv_nsec 999999999 gives 1970-01-01 00:00:00.999.
SystemTime ToSystemTime(const struct statx_timestamp& stamp) {
  const auto seconds = static_cast<std::time_t>(stamp.tv_sec);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions; tm_wday already starts at
  // Sunday as 0.
  return SystemTime{static_cast<std::uint16_t>(utc.tm_year + 1900),
                    static_cast<std::uint16_t>(utc.tm_mon + 1),
                    static_cast<std::uint16_t>(utc.tm_wday),
                    static_cast<std::uint16_t>(utc.tm_mday),
                    static_cast<std::uint16_t>(utc.tm_hour),
                    static_cast<std::uint16_t>(utc.tm_min),
                    static_cast<std::uint16_t>(utc.tm_sec),
                    static_cast<std::uint16_t>(stamp.tv_nsec / 1000000)};
}

// Windows' read-only attribute: nobody may write the file.
std::uint32_t AttributesOf(std::uint16_t mode) {
  std::uint32_t attributes = 0;
  if (S_ISDIR(mode)) attributes |= kFileAttributeDirectory;
  // Mode 0444 has no write bit and is read-only; 0644 keeps the owner's bit and is not. A folder
  // with mode 0555 gets both attributes.
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= kFileAttributeReadOnly;
  // The normal attribute stands alone, given only when no other bit was set.
  return attributes == 0 ? kFileAttributeNormal : attributes;
}

}  // namespace

bool PathExists(const String16& path) {
  struct stat status {};
  return StatPath(path, status);
}

bool PathIsFolder(const String16& path) {
  struct stat status {};
  return StatPath(path, status) && S_ISDIR(status.st_mode);
}

Error IdentifyFolder(const String16& path, FolderIdentity& identity) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  struct stat status {};
  if (::stat(systemPath->c_str(), &status) != 0) return posix::ErrorForPath(errno, *systemPath);
  if (!S_ISDIR(status.st_mode)) return Error::kDirectory;
  // An inode number is unique only within its device, so both are needed to tell two folders
  // apart. The identity is written only on success.
  identity = FolderIdentity{static_cast<std::uint64_t>(status.st_dev), 0,
                            static_cast<std::uint64_t>(status.st_ino)};
  return Error::kNone;
}

Error ReadFileAttributes(const String16& path, FileAttributeData& data) {
  const std::optional<std::string> systemPath = posix::ToSystemPath(path);
  if (!systemPath) return Error::kInvalidName;
  struct statx status {};
  // The mask is a request: statx can succeed without a birth time, so stx_mask is tested below
  // before stx_btime is used.
  const unsigned int wanted =
      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
  if (::statx(AT_FDCWD, systemPath->c_str(), 0, wanted, &status) != 0) {
    return posix::ErrorForPath(errno, *systemPath);
  }
  data.attributes = AttributesOf(status.stx_mode);
  // Not every file system keeps a birth time; the modification time is the nearest stand-in.
  const bool hasBirthTime = (status.stx_mask & STATX_BTIME) != 0;
  data.creationTime = ToSystemTime(hasBirthTime ? status.stx_btime : status.stx_mtime);
  data.lastAccessTime = ToSystemTime(status.stx_atime);
  data.lastWriteTime = ToSystemTime(status.stx_mtime);
  // A folder's stx_size measures its own listing, not the files in it, so folders report 0.
  data.size = S_ISDIR(status.stx_mode) ? 0 : status.stx_size;
  return Error::kNone;
}

}  // namespace sys
