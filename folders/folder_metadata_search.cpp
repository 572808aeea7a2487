// FolderMetadataSearch: what a search over one folder's files was made with.
#include "zavo/folders/folder_metadata_search.h"

namespace zavo {

FolderMetadataGeneratorFunc::~FolderMetadataGeneratorFunc() = default;

FileFilterFunc::~FileFilterFunc() = default;

struct FolderMetadataSearch::SearchRecord {
  String16 searchFolder;
  String16 searchText;
  unsigned char searchFlag;
  FolderMetadataGeneratorFunc* generator;  // borrowed
};

FolderMetadataSearch::FolderMetadataSearch(const String16& folder, const String16& searchText,
                                           unsigned char flag,
                                           FolderMetadataGeneratorFunc& generator)
    : record_(std::make_unique<SearchRecord>(SearchRecord{folder, searchText, flag, &generator})) {}

FolderMetadataSearch::~FolderMetadataSearch() = default;

// The search keeps its arguments for a listing that this library does not perform: both
// forms succeed and leave the caller's vector exactly as it came.
ResultCode FolderMetadataSearch::GetFileList(FileFilterFunc& /*filter*/,
                                             std::vector<String16>& /*files*/) {
  return 0;
}

ResultCode FolderMetadataSearch::GetFileList(const String16& /*folder*/, FileFilterFunc& /*filter*/,
                                             std::vector<String16>& /*files*/) {
  return 0;
}

}  // namespace zavo
