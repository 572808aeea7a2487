// What the test programs know of the platform they run on. The build says it (the
// ZAVO_TEST_ON_WINDOWS definition); tests never ask the system themselves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zavo_test {

inline constexpr bool kOnWindows = ZAVO_TEST_ON_WINDOWS != 0;

// The environment variable that the system's temporary folder follows first: TMPDIR on POSIX,
// TMP on Windows (GetTempPathW).
inline constexpr const char* kTempFolderVariable = kOnWindows ? "TMP" : "TMPDIR";

// True when the Windows programs run under Wine rather than Windows: for the few places where
// Wine is known to fall short of the system it imitates (each says how where it asks).
bool RunningUnderWine();

// A symbolic link to the folder `target` (absolute, or relative to the link's folder), made as a
// user would and removed, the link alone, when the object goes away: hold it after the folders
// it lies in, since removing a folder tree on Windows follows the links in it. Under Wine the
// link is a Unix one, which Wine shows as the folder it leads to.
class FolderLink {
public:
  FolderLink(const std::filesystem::path& target, std::filesystem::path link);
  ~FolderLink();
  FolderLink(const FolderLink&) = delete;
  FolderLink& operator=(const FolderLink&) = delete;

  // Empty when the link was made, else why not (Windows makes links only for an administrator
  // or in developer mode).
  [[nodiscard]] const std::string& failure() const { return failure_; }

private:
  std::filesystem::path link_;
  std::string failure_;
};

}  // namespace zavo_test

// Skips the rest of a test that holds on one platform only; `reason` says why, in one line.
#define ZAVO_SKIP_ON_WINDOWS(reason) \
  if (::zavo_test::kOnWindows) GTEST_SKIP() << "POSIX only: " << (reason)
#define ZAVO_SKIP_ON_POSIX(reason) \
  if (!::zavo_test::kOnWindows) GTEST_SKIP() << "Windows only: " << (reason)
