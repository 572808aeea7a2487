// FileUtils::CFileSpec: a file path with its components, split once, and the operations on
// the file it names.
#pragma once

#include "zavo/io/stream_interfaces.h"
#include "zavo/types.h"

namespace Korrin {

class CReadStream;
class CWriteStream;

namespace FileUtils {

// Holds the path (one trailing backslash removed) and its root, folder, title and extension
// as they were when the path was given; they are never refreshed from the file system. Takes
// no locks: one object is used by one thread at a time.
class ZAVO_API CFileSpec {
public:
  // The empty path.
  CFileSpec() = default;
  // Takes the path (one trailing backslash removed) and splits it once. A path that holds a
  // NUL names no file: it is not taken, and the file spec stays empty.
  explicit CFileSpec(const String16& path);
  // Copies the path and the components as they are.
  CFileSpec(const CFileSpec& other);
  virtual ~CFileSpec();

  // Copies the path (one trailing backslash removed) and the components as they are.
  CFileSpec& operator=(const CFileSpec& other);
  // Takes a new path, exactly as the constructor does; one that holds a NUL leaves the file spec
  // as it was.
  CFileSpec& operator=(const String16& path);

  // The paths compared exactly, code unit by code unit.
  virtual bool operator==(const CFileSpec& other) const;
  virtual bool operator!=(const CFileSpec& other) const;
  // The path.
  virtual operator String16() const;

  // The path, one trailing backslash removed.
  [[nodiscard]] String16 ZavoGetFullPathName() const;
  // Title and extension.
  [[nodiscard]] String16 ZavoGetFileName() const;
  // The name without its extension.
  [[nodiscard]] String16 ZavoGetFileTitle() const;
  // The extension without its '.'.
  [[nodiscard]] String16 ZavoGetFileExtension() const;
  // The folder without the drive and without its trailing backslash: \Media for
  // C:\Media\clip.mov, \ for a file in a root.
  [[nodiscard]] String16 ZavoGetFolderPath() const;
  // C:\, \\server\share, or empty for a relative path.
  [[nodiscard]] String16 ZavoGetRoot() const;

  // The file or folder exists.
  [[nodiscard]] unsigned char Exists() const;
  // Creates the file, or empties it when it exists: 0 or kErr_Failed.
  [[nodiscard]] ResultCode CreateNewFile() const;
  // 0, or kErr_Generic (a missing file included).
  [[nodiscard]] ResultCode DeleteTheFile() const;
  // Creates the folder the file would live in, with every missing level: 0, or kErr_Generic
  // (a folder that exists already included).
  [[nodiscard]] ResultCode CreateNewFolder() const;
  // kErr_BadParameter for a null out pointer; kErr_FileSize when the file cannot be opened
  // alone (it is missing, or another handle holds it open) or measured.
  ResultCode GetFileSize(unsigned long long* size) const;
  // UTC times; kErr_NoFileTimes, with the record untouched, when they cannot be read;
  // kErr_BadParameter for a null record.
  ResultCode GetCreationTime(VDateTime* time) const;
  // As GetCreationTime, for the time of the last change.
  ResultCode GetModificationTime(VDateTime* time) const;

  // A stream on the file (an existing file for reading; a created or emptied one for
  // writing) with a 4096-byte buffer, owned by the caller; null on any failure.
  [[nodiscard]] CReadStream* OpenReadStream(KorrByteOrdering byteOrdering) const;
  // The same for writing.
  [[nodiscard]] CWriteStream* OpenWriteStream(KorrByteOrdering byteOrdering) const;

private:
  String16 fullPath;
  String16 root;
  String16 folderPath;
  String16 fileTitle;
  String16 fileExtension;
};

}  // namespace FileUtils
}  // namespace Korrin
