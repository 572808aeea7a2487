// A link to a folder on POSIX: a symbolic link, made and removed by the standard library.
#include <system_error>

#include "test_platform.h"

namespace zavo_test {

FolderLink::FolderLink(const std::filesystem::path& target, std::filesystem::path link)
    : link_(std::move(link)) {
  std::error_code error;
  std::filesystem::create_directory_symlink(target, link_, error);
  if (error) failure_ = error.message();
}

FolderLink::~FolderLink() {
  std::error_code ignored;
  if (failure_.empty()) std::filesystem::remove(link_, ignored);
}

}  // namespace zavo_test
