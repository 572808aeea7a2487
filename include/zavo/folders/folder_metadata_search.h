// FolderMetadataSearch: a search over one folder's files with a caller's metadata generator.
// The search keeps what it was made with; its file lists are not filled in this library.
#pragma once

#include <memory>
#include <vector>

#include "zavo/types.h"

namespace zavo {

// Callers derive from these two and pass them by reference; the library never calls them.
// Makes the metadata of a folder's files; a caller's class derives from it.
class ZAVO_API FolderMetadataGeneratorFunc {
public:
  virtual ~FolderMetadataGeneratorFunc();
};

// Chooses the files of a search; a caller's class derives from it.
class ZAVO_API FileFilterFunc {
public:
  virtual ~FileFilterFunc();
};

// A search over one folder's files, keeping what it was made with.
class ZAVO_API FolderMetadataSearch {
public:
  // Keeps copies of the folder, the search text and the flag; the generator is borrowed and
  // must outlive the search.
  FolderMetadataSearch(const String16& folder, const String16& searchText, unsigned char flag,
                       FolderMetadataGeneratorFunc& generator);
  ~FolderMetadataSearch();
  FolderMetadataSearch(const FolderMetadataSearch&) = delete;
  FolderMetadataSearch& operator=(const FolderMetadataSearch&) = delete;

  // Returns 0 and lists nothing: `files` is left as passed, and neither the filter nor the
  // generator is called.
  ResultCode GetFileList(FileFilterFunc& filter, std::vector<String16>& files);

protected:
  // The same for a folder of the caller's choice: returns 0 and lists nothing.
  ResultCode GetFileList(const String16& folder, FileFilterFunc& filter,
                         std::vector<String16>& files);

private:
  struct SearchRecord;
  std::unique_ptr<SearchRecord> record_;
};

}  // namespace zavo
