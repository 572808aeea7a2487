// What the registrar's tests share: a fixture with a cache folder of its own, the child's
// answers by kind, and reading the saved registry.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ostrum/proplist.h"
#include "registrar_child_run.h"
#include "test_support.h"
#include "zavo/types.h"

namespace zavo_test {

struct Answer {
  ResultCode code;
  std::string file;
};

// What the child prints for an out string the library left alone.
inline const std::string kUnchanged = "(unchanged)";

// The answers of one kind ("register", "find", "race", ...) in the order the child gave them.
std::vector<Answer> AnswersTo(const ChildRun& run, const std::string& command);

// A folder in the library's form, as the host hands it out: backslashes, one at the end.
std::string LibraryFolder(const std::filesystem::path& folder);

// The cache file stored under a registration key in a saved registry; empty when none.
std::string SavedCacheFile(ostrum::proplist::PropList& registry, const std::string& key);

class FolderRegistrarTest : public ::testing::Test {
protected:
  [[nodiscard]] std::filesystem::path CachePath() const { return temp.path() / "Cache"; }
  [[nodiscard]] std::filesystem::path MasterListPath() const {
    return CachePath() / "MasterFolderList.xml";
  }

  // Runs a child on the cache folder to its end; it must exit normally. Some tests want only
  // what the child leaves on disk, and drop the run.
  ChildRun Run(  // NOLINT(modernize-use-nodiscard)
      const std::vector<std::string>& commands) const;
  [[nodiscard]] StartedChild Start(const std::vector<std::string>& commands) const;
  // Throws when the saved registry cannot be read.
  void LoadSavedRegistry(ostrum::proplist::PropList& registry) const;

  TempFolder temp;
};

}  // namespace zavo_test
