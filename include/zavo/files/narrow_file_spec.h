// Korrin::CFileSpec: the narrow interface's file specification. It never stores a path: every
// constructor leaves it empty and every assignment leaves it as it was, so each object stands
// for the empty path, all objects compare equal and none exists. Kept for the components
// that still call it.
#pragma once

#include "zavo/types.h"

namespace Korrin {

class ZAVO_API CFileSpec {
public:
  CFileSpec();
  explicit CFileSpec(const StringA& path);
  explicit CFileSpec(const String16& path);
  CFileSpec(const CFileSpec& other);
  virtual ~CFileSpec();

  CFileSpec& operator=(const CFileSpec& other);
  CFileSpec& operator=(const StringA& path);
  CFileSpec& operator=(const String16& path);

  virtual bool operator==(const CFileSpec& other) const;
  virtual bool operator!=(const CFileSpec& other) const;
  virtual operator String16() const;
  // Points at the empty path's terminating NUL.
  virtual operator char16_t*();

  String16 GetFullPathNameW() const;
  StringA GetFullPathNameA() const;
  StringA GetFileNameA() const;
  String16 GetFileNameW() const;
  StringA GetFileTitleA() const;
  String16 GetFileTitleW() const;
  StringA GetFileExtensionA() const;
  String16 GetFileExtensionW() const;
  StringA GetFolderPathA() const;
  String16 GetFolderPathW() const;
  StringA GetRootA() const;
  String16 GetRootW() const;

  unsigned char Exists() const;
  // kErr_Generic: nothing is created.
  ResultCode CreateNewFolder() const;
  // Creates the file as FileUtils::CFileSpec does; the empty path gives kErr_Failed.
  ResultCode CreateNewFile() const;

  // An empty path.
  static String16 GetTempFolder();
  // An empty path; the arguments are not touched.
  static String16 GetTempFileNameW(String16& folder, String16& prefix);

private:
  String16 fullPath;
};

}  // namespace Korrin
