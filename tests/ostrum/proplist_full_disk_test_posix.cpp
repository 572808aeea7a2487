// Saves onto a full volume: a small tmpfs mounted for the test (the tests run as root in CI;
// where mounting is not allowed they are skipped).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ostrum/proplist.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using ostrum::proplist::PropList;
using ostrum::proplist::utils::SavePropList;

// A tmpfs of the given options mounted on a fresh folder, unmounted at the end.
class SmallVolume {
public:
  explicit SmallVolume(const std::string& options) : path_(folder_.path() / "volume") {
    fs::create_directory(path_);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~SmallVolume() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;

  [[nodiscard]] bool mounted() const { return mounted_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const fs::path& path() const { return path_; }

private:
  zavo_test::TempFolder folder_;
  fs::path path_;
  bool mounted_ = false;
  std::string error_;
};

struct FullVolumeCase {
  const char* what;
  const char* options;
  std::size_t newTextLength;
};

// The old list fits; the new one does not, for lack of room for its bytes, or of an inode for
// its sibling file (the root folder and the target take the only two).
const FullVolumeCase kFullVolumeCases[] = {
    {"no room for the bytes", "size=64k", std::size_t{200} * 1024},
    {"no inode for the sibling", "size=1m,nr_inodes=2", 10},
};

TEST(PropListFullDisk, ASaveThatDoesNotFitThrowsAndLeavesTheOldFileAndNoSibling) {
  for (const FullVolumeCase& test : kFullVolumeCases) {
    SCOPED_TRACE(test.what);
    SmallVolume volume(test.options);
    if (!volume.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << volume.error();
    const fs::path target = volume.path() / "MasterFolderList.xml";
    PropList old;
    old.SetValue(u8"old", u"1");
    SavePropList(zavo_test::ToLibraryPath(target), old);
    const std::string before = zavo_test::ReadWholeFile(target);

    PropList list;
    list.SetValue(u8"new", String16(test.newTextLength, u'x'));
    EXPECT_THROW(SavePropList(zavo_test::ToLibraryPath(target), list), std::runtime_error);
    EXPECT_EQ(zavo_test::ReadWholeFile(target), before);
    for (const auto& entry : fs::directory_iterator(volume.path())) {
      EXPECT_EQ(entry.path(), target) << "left behind";
    }
  }
}

}  // namespace
