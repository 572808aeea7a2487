// FileUtils::Folder: a folder path with its listings, free space and creation; and opening a
// file as a runtime-library stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "zavo/types.h"

namespace Korrin::FileUtils {

// Holds the folder's path exactly as given. Made with CreateFolderObject or received from a
// listing; copyable.
class ZAVO_API Folder {
public:
  // The path is not checked.
  static Folder CreateFolderObject(const String16& path);

  // The path as it was given.
  [[nodiscard]] String16 GetFullPath() const;

  // The path names an existing folder.
  static unsigned char IsFolder(const String16& path);
  // The same test, its true result given as 1.
  static unsigned char ExistsOnDisk(const String16& path);
  // Creates the folder with every missing folder above it; true only when this call created
  // it (an existing path gives false and is left alone).
  static unsigned char CreateOnDisk(const String16& path);
  // The bytes free to the caller on the folder's volume. On failure 0, and `errorCode` (when
  // not null) receives kErr_PathNotFound, kErr_AccessDenied, kErr_AlreadyExists or
  // kErr_Generic; on success `errorCode` is left as it was, so a caller that must tell a full
  // volume from a failure sets it to 0 first.
  static unsigned long long GetFreeSpaceOnDisk(const String16& folder, std::uint32_t* errorCode);

  // One level, unfiltered: both lists are emptied, then the files and the subfolders are
  // listed ("." and ".." never; hidden entries too), in the system's order.
  void GetContainedFileAndFolderList(std::vector<String16>& files,
                                     std::vector<Folder>& folders) const;
  // Appends (without emptying) the files whose title contains `titleFilter` (A-Z compared
  // without regard to case; null keeps all) and whose extension, '.' included, equals the
  // UTF-8 `extensionFilter` exactly (null keeps all). Not recursive: every subfolder is
  // appended. Recursive: the files below each subfolder come first, and a subfolder is
  // appended, after the folders found below it, only when a file below it was kept.
  // A recursive listing enters each folder once: a link to a folder it has entered already
  // (a loop, or a second way to one folder) is not entered again, and so not appended; a link
  // to a folder not entered yet is followed.
  void GetContainedFileAndFolderList(const char16_t* titleFilter,
                                     const unsigned char* extensionFilter,
                                     std::vector<String16>& files, std::vector<Folder>& folders,
                                     unsigned char recursive) const;
  // The filtered listing's files alone.
  void GetDynamicLoadObjects(const char16_t* titleFilter, const unsigned char* extensionFilter,
                             std::vector<String16>& files, unsigned char recursive) const;

private:
  explicit Folder(String16 path);
  String16 folderPath;
};

// Opens the file as the runtime library's _wfopen does, the 7-bit mode widened; null when the
// mode is null or the open fails. Close it with CloseCFile.
ZAVO_API std::FILE* OpenAsCFile(String16 path, const char* mode);
// 0, or kErr_FileClose when closing fails (a null stream included).
ZAVO_API ResultCode CloseCFile(std::FILE* file);

}  // namespace Korrin::FileUtils
