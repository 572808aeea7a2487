// Listing a folder that the caller may not read: the listing fails as access refused, for the
// folder itself and for any folder a recursive listing meets below it. The tests run as root,
// whom no folder refuses, so each listing runs in a child process as an unprivileged user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_faults.h"
#include "test_support.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnprivilegedUser = "65534";
constexpr int kChildCannotDropPrivileges = 125;

// Runs `body` in a child process as the unprivileged user (as the user the tests run as, when
// that is not root) and gives its exit status, or -1 when it did not exit.
int RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && !zavo_test::BecomeUser(kUnprivilegedUser)) {
      ::_exit(kChildCannotDropPrivileges);
    }
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What one listing answered, as a number the child can exit with: 0 for the expected error
// with no files, 1 for a success, 2 for another error, 3 for files with the error.
int Outcome(const std::vector<fs::path>& files, const std::error_code& error, ResultCode expected) {
  if (!error) return 1;
  if (error != zavo::make_error_code(expected)) return 2;
  return files.empty() ? 0 : 3;
}

TEST(ModernListing, AFolderThatCannotBeReadIsAccessRefusedNotEmpty) {
  zavo_test::TempFolder root;
  fs::create_directories(root.path() / "media" / "day1");
  fs::create_directories(root.path() / "media" / "locked");
  zavo_test::WriteWholeFile(root.path() / "media" / "a.wav", "a");
  zavo_test::WriteWholeFile(root.path() / "media" / "day1" / "b.wav", "b");
  zavo_test::WriteWholeFile(root.path() / "media" / "locked" / "c.wav", "c");
  fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_exec |
                                   fs::perms::group_read | fs::perms::others_exec |
                                   fs::perms::others_read);
  fs::permissions(root.path() / "media" / "locked", fs::perms::none);

  const fs::path media = root.path() / "media";
  struct Case {
    const char* what;
    fs::path folder;
    bool recursive;
  };
  const Case cases[] = {
      {"the folder itself", media / "locked", false},
      {"the folder itself, recursively", media / "locked", true},
      {"a folder below, recursively", media, true},
  };
  for (const Case& test : cases) {
    const int outcome = RunUnprivileged([&] {
      std::error_code error;
      const auto files =
          zavo::list_files(test.folder, {.recursive = test.recursive, .extensions = {}}, error);
      return Outcome(files, error, kErr_AccessDenied);
    });
    EXPECT_EQ(outcome, 0) << test.what;
  }

  // One level does not enter the folder, and finds the file beside it.
  const int oneLevel = RunUnprivileged([&] {
    std::error_code error;
    const auto files = zavo::list_files(media, {}, error);
    return !error && files.size() == 1 && files[0].filename() == "a.wav" ? 0 : 1;
  });
  EXPECT_EQ(oneLevel, 0);
  fs::permissions(root.path() / "media" / "locked", fs::perms::owner_all);
}

}  // namespace
