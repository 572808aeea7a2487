// Files and folders by path: existence, attributes and times, move, copy, making folders and
// free space (deleting a file is in platform/file.h). Paths are library-form UTF-16; results
// are Windows errors (Error::kNone for success). The names stay clear of the Windows headers'
// macros (MoveFile, CopyFileEx, ...).
#pragma once

#include <compare>
#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

inline constexpr std::uint32_t kFileAttributeReadOnly = 0x1;
inline constexpr std::uint32_t kFileAttributeDirectory = 0x10;
inline constexpr std::uint32_t kFileAttributeNormal = 0x80;

// A UTC calendar time, as FileTimeToSystemTime gives it.
struct SystemTime {
  std::uint16_t year;
  std::uint16_t month;      // 1 to 12
  std::uint16_t dayOfWeek;  // 0 is Sunday
  std::uint16_t day;
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t milliseconds;
};

// What GetFileAttributesExW reports at its standard level, the times converted.
struct FileAttributeData {
  std::uint32_t attributes;
  SystemTime creationTime;
  SystemTime lastAccessTime;
  SystemTime lastWriteTime;
  unsigned long long size;
};

// PathFileExistsW: a file or folder of that name exists.
bool PathExists(const String16& path);
// PathIsDirectoryW: the path names an existing folder.
bool PathIsFolder(const String16& path);
// What tells one folder from every other while both exist: its volume and its number there
// (device and inode on POSIX; on Windows the volume serial number and the 128-bit file ID of
// GetFileInformationByHandleEx, or the 64-bit file index where the file system has no file ID).
struct FolderIdentity {
  std::uint64_t volume;
  std::uint64_t indexHigh;
  std::uint64_t indexLow;
  // The defaulted comparison holds a synthesized "<=> 0", which clang-tidy takes for a null
  // pointer constant.
  // NOLINTNEXTLINE(modernize-use-nullptr)
  friend auto operator<=>(const FolderIdentity&, const FolderIdentity&) = default;
};
// The identity of the folder a path names, links followed: kNone, or the Windows error
// (kNotSupported where the file system numbers no files, as some network volumes do).
[[nodiscard]] Error IdentifyFolder(const String16& path, FolderIdentity& identity);

// GetFileAttributesExW. On POSIX the creation time is the birth time where the file system
// keeps one, else the modification time.
[[nodiscard]] Error ReadFileAttributes(const String16& path, FileAttributeData& data);

// MoveFileW: renames a file or folder; an existing target fails (kAlreadyExists). A file may move
// to another volume; a folder may not (kNotSameDevice). Every open handle must share delete (else
// kSharingViolation).
[[nodiscard]] Error RenameFile(const String16& existing, const String16& target);

// The copy-progress routine of CopyFileExW (LPPROGRESS_ROUTINE on x64).
using CopyProgressRoutine = std::uint32_t (*)(long long totalSize, long long transferred,
                                              long long streamSize, long long streamTransferred,
                                              std::uint32_t streamNumber, std::uint32_t reason,
                                              void* source, void* destination, void* data);
inline constexpr std::uint32_t kProgressContinue = 0;
inline constexpr std::uint32_t kProgressCancel = 1;
inline constexpr std::uint32_t kProgressStop = 2;
inline constexpr std::uint32_t kProgressQuiet = 3;
inline constexpr std::uint32_t kCallbackChunkFinished = 0;
inline constexpr std::uint32_t kCallbackStreamSwitch = 1;
inline constexpr std::uint32_t kCopyFailIfExists = 0x1;

// CopyFileExW: copies the file's bytes, its modification time and permissions; an existing
// target is overwritten unless `flags` holds kCopyFailIfExists (then kFileExists). The routine (may
// be null) is told of the start and of every chunk; cancelling or stopping it, or setting
// `*cancel` (may be null), ends the copy with kRequestAborted and removes the partial target.
[[nodiscard]] Error CopyFileWithProgress(const String16& existing, const String16& target,
                                         CopyProgressRoutine progress, void* data,
                                         const bool* cancel, std::uint32_t flags);

// CreateDirectoryW: one folder; its parent must exist (kPathNotFound); an existing name fails
// (kAlreadyExists).
[[nodiscard]] Error MakeFolder(const String16& path);
// SHCreateDirectoryExW: the folder and every missing folder above it; kAlreadyExists when it
// exists.
[[nodiscard]] Error MakeFolderWithParents(const String16& path);

// GetDiskFreeSpaceExW: the bytes free to the calling user on the folder's volume.
[[nodiscard]] Error FreeBytesForCaller(const String16& folder, unsigned long long& freeBytes);

}  // namespace sys
