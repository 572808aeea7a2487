// The library's session and the folder registry of the modern interface: one session at a
// time starts and stops the library, and registrations made in one session are found in the
// next.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "test_support.h"
#include "zavo/folders/host_folders.h"
#include "zavo/modern.h"
#include "zavo_host/reference_host.h"

namespace {

namespace fs = std::filesystem;
using zavo_host::kFolderServiceName;
using zavo_test::TempFolder;

// Checks that a session owns the started library, and that folder registrations are kept under the
// root rather than in the session. The session tests count how often the host's folder service is
// acquired and released, so a refused start or a moved session that disturbed the loan would show
// in the counts. The registry tests start the library on a temporary folder, register folders
// there, then end that session and start another on the same root to look them up.
TEST(ModernLibrarySession, OneSessionAtATimeBorrowsAndGivesBackTheFolderService) {
  zavo_host::ReferenceHost host;
  {
    zavo::library_session session = zavo::start_library(host);
    EXPECT_TRUE(session);
    EXPECT_EQ(host.AcquireCalls(kFolderServiceName), 1);

    std::error_code error;
    EXPECT_FALSE(zavo::start_library(host, error));
    EXPECT_EQ(error, zavo::errc::library_already_started);
    EXPECT_FALSE(zavo::start_library(fs::path("elsewhere"), error));
    EXPECT_EQ(error, zavo::errc::library_already_started);
    EXPECT_THROW(static_cast<void>(zavo::start_library(host)), std::system_error);
    // Still one: the three refused starts above, two on the host and one on a folder, borrowed
    // nothing.
    EXPECT_EQ(host.AcquireCalls(kFolderServiceName), 1);

    zavo::library_session moved = std::move(session);
    // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from session is what is tested
    EXPECT_FALSE(session);
    // Ending the moved-from session must not end the library, because the loan now belongs to
    // `moved`; the release count below stays at 0.
    session.end();
    EXPECT_EQ(host.ReleaseCalls(kFolderServiceName), 0);
  }
  // `moved` was destroyed at the closing brace, which gave the service back exactly once and made
  // room for the next start.
  EXPECT_EQ(host.ReleaseCalls(kFolderServiceName), 1);
  zavo::library_session again = zavo::start_library(host);
  EXPECT_EQ(host.AcquireCalls(kFolderServiceName), 2);
  again.end();
  EXPECT_FALSE(again);
  EXPECT_EQ(host.ReleaseCalls(kFolderServiceName), 2);
}

TEST(ModernLibrarySession, ASessionOnAFolderRootLendsTheFoldersBelowIt) {
  TempFolder root;
  {
    const zavo::library_session session = zavo::start_library(root.path());
    EXPECT_EQ(Zavo::Paths::CacheFolder(), root.LibraryPath("Cache\\"));
    EXPECT_EQ(Zavo::Paths::ReadersFolder(), root.LibraryPath("Readers\\"));
  }
  // With the session over the folder is empty text, not the path of the last root.
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  std::error_code error;
  // The explicit length 3 keeps the NUL; built from the literal alone, the string would end after
  // "a".
  EXPECT_FALSE(zavo::start_library(fs::path(std::string("a\0b", 3)), error));
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  // A refused start leaves no session open behind it.
  EXPECT_TRUE(zavo::start_library(root.path()));
}

class ModernFolderRegistry : public testing::Test {
protected:
  // Composes a path and creates nothing, so the tests register folders they have not made on disk.
  fs::path Media(const char* name) const { return media.path() / name; }

  TempFolder root;
  TempFolder media;
};

TEST_F(ModernFolderRegistry, AFolderKeepsItsCacheFileAcrossSessions) {
  struct Case {
    fs::path folder;
    std::u16string qualifier;
    int file;  // cases with the same number share a cache file
  };
  // A trailing separator makes no difference, and the qualifier "proxy" on "day1" equals the
  // folder name "day1#proxy" without one. Letter case does count: "Day1" gets a file of its own.
  const std::vector<Case> cases = {
      {Media("day1"), u"", 0},       {Media("day1") / "", u"", 0}, {Media("day1"), u"proxy", 1},
      {Media("day1#proxy"), u"", 1}, {Media("Day1"), u"", 2},      {Media("day2"), u"proxy", 3},
  };
  std::vector<fs::path> files(4);
  {
    const zavo::library_session session = zavo::start_library(root.path());
    for (const Case& registered : cases) {
      const fs::path file = zavo::register_folder(registered.folder, registered.qualifier);
      fs::path& expected = files[static_cast<std::size_t>(registered.file)];
      // The first case of a number fills its slot, and later cases are held against it: "day1/"
      // must return what "day1" stored in slot 0.
      if (expected.empty()) expected = file;
      EXPECT_EQ(file, expected) << registered.folder;
      EXPECT_EQ(file.parent_path(), root.path() / "Cache") << registered.folder;
      EXPECT_TRUE(fs::is_regular_file(file)) << file;
      EXPECT_EQ(fs::file_size(file), 0u) << file;
    }
    // Four distinct paths are needed here, since the comparisons above would also pass if
    // unrelated folders shared one file.
    EXPECT_EQ(std::set<fs::path>(files.begin(), files.end()).size(), files.size());
  }
  const zavo::library_session next = zavo::start_library(root.path());
  for (const Case& registered : cases) {
    std::error_code error;
    EXPECT_EQ(zavo::find_folder(registered.folder, registered.qualifier, error),
              files[static_cast<std::size_t>(registered.file)])
        << registered.folder;
    EXPECT_FALSE(error);
  }
}

TEST_F(ModernFolderRegistry, FailuresAreReported) {
  std::error_code error;
  EXPECT_TRUE(zavo::register_folder(Media("day1"), error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_FolderNotCreated));  // no session

  const zavo::library_session session = zavo::start_library(root.path());
  // Looking up a folder does not register it: the second lookup of "never" fails as well.
  EXPECT_TRUE(zavo::find_folder(Media("never"), u"", error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_FolderNotRegistered));
  EXPECT_THROW(static_cast<void>(zavo::find_folder(Media("never"))), std::system_error);

  // `concat` adds no separator, so the name is "day1", a NUL and "x".
  const fs::path withNul = Media("day1").concat(std::string("\0x", 2));
  EXPECT_TRUE(zavo::register_folder(withNul, error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_TRUE(zavo::register_folder(Media("day1"), std::u16string(u"a\0b", 3), error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  // Had the NUL merely cut the path short, "day1" would now be registered and this lookup would
  // succeed.
  EXPECT_TRUE(zavo::find_folder(Media("day1"), error).empty());
  EXPECT_EQ(error, zavo::make_error_code(kErr_FolderNotRegistered));
}

}  // namespace
