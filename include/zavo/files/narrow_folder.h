// Korrin::Folder: the narrow twin of FileUtils::Folder. Invalid folders throw
// Korrin::ZavoNotAValidFolderPathException.
#pragma once

#include <vector>

#include "zavo/types.h"

namespace Korrin {

// An existing folder, named by a path in the system code page.
class ZAVO_API Folder {
public:
  // Throws ZavoNotAValidFolderPathException unless the path names an existing folder.
  static Folder CreateFolderObject(StringA path);

  // The path as it was given.
  [[nodiscard]] StringA GetFullPath() const;

  // True when the path names an existing folder.
  static bool IsFolder(const StringA& path);
  // 1 when the path exists and is a folder.
  static bool ExistsOnDisk(const StringA& path);
  // True only when this call created the folder (and every missing folder above it).
  static bool CreateOnDisk(const StringA& path);

  // One level, both lists emptied first. Every entry is the folder's path, a backslash and the
  // name: the backslash is added even when the path ends with one (C:\Media\\clip.mov). Throws
  // when the path is no longer a folder.
  void GetContainedFileAndFolderList(std::vector<StringA>& files,
                                     std::vector<Folder>& folders) const;
  // One level, keeping the files whose extension ('.' included) equals `extension` without
  // regard to case: .mov keeps clip.MOV.
  void GetContainedFileAndFolderList(const StringA& extension, std::vector<StringA>& files,
                                     std::vector<Folder>& folders) const;
  // Appends (without emptying) the files whose title contains `titleFilter` without regard to
  // case (null keeps all), recursing as FileUtils::Folder's filtered listing does.
  void GetContainedFileAndFolderList(const char* titleFilter, std::vector<StringA>& files,
                                     std::vector<Folder>& folders, unsigned char recursive) const;

private:
  explicit Folder(StringA path);
  StringA folderPath;
};

}  // namespace Korrin
