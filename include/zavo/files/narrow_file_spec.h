// Korrin::CFileSpec: the narrow interface's file specification. It never stores a path: every
// constructor leaves it empty and every assignment leaves it as it was, so each object stands
// for the empty path, all objects compare equal and none exists. Kept for the components
// that still call it.
#pragma once

#include "zavo/types.h"

namespace Korrin {

// The narrow file specification: always the empty path.
class ZAVO_API CFileSpec {
public:
  CFileSpec();
  // Ignores the path: the object is empty.
  explicit CFileSpec(const StringA& path);
  // Ignores the path: the object is empty.
  explicit CFileSpec(const String16& path);
  // Another empty object.
  CFileSpec(const CFileSpec& other);
  virtual ~CFileSpec();

  // Leaves the object as it was.
  CFileSpec& operator=(const CFileSpec& other);
  // Leaves the object as it was.
  CFileSpec& operator=(const StringA& path);
  // Leaves the object as it was.
  CFileSpec& operator=(const String16& path);

  // True: all objects compare equal.
  virtual bool operator==(const CFileSpec& other) const;
  // False: all objects compare equal.
  virtual bool operator!=(const CFileSpec& other) const;
  // The empty path.
  virtual operator String16() const;
  // Points at the empty path's terminating NUL.
  virtual operator char16_t*();

  // The empty path.
  [[nodiscard]] String16 GetFullPathNameW() const;
  // The empty path.
  [[nodiscard]] StringA GetFullPathNameA() const;
  // Empty.
  [[nodiscard]] StringA GetFileNameA() const;
  // Empty.
  [[nodiscard]] String16 GetFileNameW() const;
  // Empty.
  [[nodiscard]] StringA GetFileTitleA() const;
  // Empty.
  [[nodiscard]] String16 GetFileTitleW() const;
  // Empty.
  [[nodiscard]] StringA GetFileExtensionA() const;
  // Empty.
  [[nodiscard]] String16 GetFileExtensionW() const;
  // Empty.
  [[nodiscard]] StringA GetFolderPathA() const;
  // Empty.
  [[nodiscard]] String16 GetFolderPathW() const;
  // Empty.
  [[nodiscard]] StringA GetRootA() const;
  // Empty.
  [[nodiscard]] String16 GetRootW() const;

  // 0: the empty path does not exist.
  [[nodiscard]] unsigned char Exists() const;
  // kErr_Generic: nothing is created.
  [[nodiscard]] ResultCode CreateNewFolder() const;
  // Creates the file as FileUtils::CFileSpec does; the empty path gives kErr_Failed.
  [[nodiscard]] ResultCode CreateNewFile() const;

  // An empty path.
  static String16 GetTempFolder();
  // An empty path; the arguments are not touched.
  static String16 GetTempFileNameW(String16& folder, String16& prefix);

private:
  String16 fullPath;
};

}  // namespace Korrin
