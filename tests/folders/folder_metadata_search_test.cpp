// FolderMetadataSearch: both listings succeed and leave the caller's files as they came.
#include "zavo/folders/folder_metadata_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Generator final : public zavo::FolderMetadataGeneratorFunc {};
class Filter final : public zavo::FileFilterFunc {};

// Reaches the protected form, as a derived search would.
class DerivedSearch final : public zavo::FolderMetadataSearch {
public:
  using FolderMetadataSearch::FolderMetadataSearch;
  using FolderMetadataSearch::GetFileList;
};

TEST(FolderMetadataSearchTest, BothListingsSucceedAndLeaveTheFilesAsPassed) {
  Generator generator;
  Filter filter;
  DerivedSearch search(u"C:\\Media", u"*.mov", 1, generator);
  const std::vector<String16> given{u"C:\\Media\\a.mov", u"C:\\Media\\b.mov"};

  std::vector<String16> files = given;
  EXPECT_EQ(search.GetFileList(filter, files), 0u);
  EXPECT_EQ(files, given);
  EXPECT_EQ(search.GetFileList(u"D:\\Other", filter, files), 0u);
  EXPECT_EQ(files, given);

  std::vector<String16> none;
  EXPECT_EQ(search.GetFileList(filter, none), 0u);
  EXPECT_TRUE(none.empty());
}

}  // namespace
