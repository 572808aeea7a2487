// A path that holds a NUL names no file: the system reads a path only up to its first NUL, so
// every seam function that takes one refuses it (123) rather than reach the shorter path.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/c_file.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_contents.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"
#include "platform/folder_search.h"
#include "platform/module.h"
#include "platform/native_path.h"
#include "platform/process_paths.h"
#include "platform/system_folders.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// "victim" is a file and "den" a folder; each path below is one of them with a NUL and more
// after it.
class PathWithNulTest : public ::testing::Test {
protected:
  // Sets up what the cut-off paths would reach: a file with known contents, an empty folder, and
  // "source", an ordinary file that gives the rename and copy cases a good first path. The refusal
  // there can then only come from the second path.
  PathWithNulTest() {
    zavo_test::WriteWholeFile(folder_.path() / "victim", "precious");
    fs::create_directory(folder_.path() / "den");
    zavo_test::WriteWholeFile(folder_.path() / "source", "other");
  }
  [[nodiscard]] String16 Path(const std::string& name) const { return folder_.LibraryPath(name); }
  // The NUL goes in as a single character because appending a literal stops at its first NUL:
  // `path += u"\0.tmp"` would add nothing. With ".tmp" as `rest` the string grows by five
  // characters, yet a reader that stops at a NUL still sees the path of "victim".
  static String16 WithNul(String16 path, const char16_t* rest) {
    path += u'\0';
    path += rest;
    return path;
  }
  [[nodiscard]] StringA NarrowPath(const std::string& name) const {
    return (folder_.path() / name).string();
  }
  static StringA WithNul(StringA path, const char* rest) {
    path += '\0';
    path += rest;
    return path;
  }
  // Checks, and then puts back, what a call that reached the shorter path would change.
  void ExpectNothingReached(const char* what) const {
    const fs::path victim = folder_.path() / "victim";
    EXPECT_TRUE(fs::exists(victim)) << what;
    // A missing victim has already been reported, so its contents are compared only when there is
    // something to read.
    if (fs::exists(victim)) {
      EXPECT_EQ(zavo_test::ReadWholeFile(victim), "precious") << what;
    }
    // The folder must also still be empty, since a call that cut its path short could leave a new
    // entry inside it. `is_empty` throws on a missing path, so the folder test has to come first.
    EXPECT_TRUE(fs::is_directory(folder_.path() / "den") && fs::is_empty(folder_.path() / "den"))
        << what;
    // The expectations above don't end the test, so the state is rebuilt here; otherwise one
    // failing case would make the cases after it fail too.
    zavo_test::WriteWholeFile(victim, "precious");
    fs::remove_all(folder_.path() / "den");
    fs::create_directory(folder_.path() / "den");
  }

  zavo_test::TempFolder folder_;
};

TEST_F(PathWithNulTest, EveryFunctionThatTakesAPathRefusesIt) {
  const String16 victim = WithNul(Path("victim"), u".tmp");
  // The part before the NUL names a folder that exists, so a function that cut the path there
  // could succeed instead of failing for some other reason.
  const String16 den = WithNul(Path("den"), u"\\x");
  const StringA narrowDen = WithNul(NarrowPath("den"), "\\x");
  struct Case {
    const char* what;
    std::function<sys::Error()> call;
  };
  // The lambdas capture the paths above by reference and run only in the loop below, so those
  // locals must outlive the table.
  const Case cases[] = {
      {"OpenFile",
       [&] {
         sys::ScopedFileHandle handle;
         return sys::OpenFile(victim, sys::FileAccess::kWrite, sys::kShareNone,
                              sys::FileDisposition::kCreateAlways, sys::FileHint::kNone,
                              handle.out());
       }},
      {"RemoveFile", [&] { return sys::RemoveFile(victim); }},
      {"RenameFile from", [&] { return sys::RenameFile(victim, Path("moved")); }},
      {"RenameFile onto",
       [&] { return sys::RenameFile(Path("source"), WithNul(Path("den"), u"x")); }},
      {"CopyFile onto",
       [&] {
         return sys::CopyFileWithProgress(Path("source"), victim, nullptr, nullptr, nullptr, 0);
       }},
      {"MakeFolder", [&] { return sys::MakeFolder(WithNul(Path("den\\made"), u"x")); }},
      {"MakeFolderWithParents", [&] { return sys::MakeFolderWithParents(den); }},
      {"IdentifyFolder",
       [&] {
         sys::FolderIdentity identity{};
         return sys::IdentifyFolder(den, identity);
       }},
      {"ReadFileAttributes",
       [&] {
         sys::FileAttributeData data{};
         return sys::ReadFileAttributes(victim, data);
       }},
      {"FreeBytesForCaller",
       [&] {
         unsigned long long bytes = 0;
         return sys::FreeBytesForCaller(den, bytes);
       }},
      {"MakeTempFileName",
       [&] {
         String16 made;
         return sys::MakeTempFileName(den, u"abc", made);
       }},
      {"SetCurrentFolder", [&] { return sys::SetCurrentFolder(den); }},
      {"ReadFileContents",
       [&] {
         std::string contents;
         return sys::ReadFileContents(victim, contents);
       }},
      {"ReplaceFileContents", [&] { return sys::ReplaceFileContents(victim, "replaced"); }},
      {"ExclusiveFileLock",
       [&] { return sys::ExclusiveFileLock(WithNul(Path("den\\lock"), u"x")).error(); }},
      {"FolderSearch",
       [&] {
         // Cut at its NUL, this pattern would be the plain path of "den", which exists and could
         // be found.
         sys::FolderSearch search;
         sys::FoundEntry entry;
         return search.First(WithNul(Path("den"), u"\\*"), entry);
       }},
      {"MakeFolderWithParentsA", [&] { return sys::MakeFolderWithParentsA(narrowDen); }},
      {"IdentifyFolderA",
       [&] {
         sys::FolderIdentity identity{};
         return sys::IdentifyFolderA(narrowDen, identity);
       }},
      {"MakeTempFileNameA",
       [&] {
         StringA made;
         return sys::MakeTempFileNameA(WithNul(NarrowPath("den"), "x"), "abc", made);
       }},
      {"FolderSearchA",
       [&] {
         sys::FolderSearchA search;
         sys::FoundEntryA entry;
         return search.First(WithNul(NarrowPath("den"), "\\*"), entry);
       }},
  };
  // The state is checked after each call, so a change on disk is reported under the name of the
  // function that caused it.
  for (const Case& test : cases) {
    EXPECT_EQ(test.call(), sys::Error::kInvalidName) << test.what;
    ExpectNothingReached(test.what);
  }
}

// These functions answer with a bool, an optional or a pointer instead of an error code. The names
// before the NUL all exist, so a "no" can't come from a missing file.
TEST_F(PathWithNulTest, QueriesAnswerNoAndOpensGiveNothing) {
  const String16 victim = WithNul(Path("victim"), u".tmp");
  EXPECT_FALSE(sys::PathExists(victim));
  EXPECT_FALSE(sys::PathIsFolder(WithNul(Path("den"), u"x")));
  EXPECT_FALSE(sys::PathExistsA(WithNul(NarrowPath("victim"), ".tmp")));
  EXPECT_FALSE(sys::PathIsFolderA(WithNul(NarrowPath("den"), "x")));
  EXPECT_FALSE(sys::NativePathFromLibrary(victim).has_value());

  std::FILE* stream = sys::OpenCFile(victim, u"w");
  EXPECT_EQ(stream, nullptr);
  // A stream opened by mistake is closed before the check below, which reads and rewrites the same
  // file.
  if (stream != nullptr) std::fclose(stream);
  ExpectNothingReached("OpenCFile");

  // The module is first loaded by its plain path, so that a null handle in the loop can't be put
  // down to a module that won't load at all.
  const String16 module = zavo_test::ToLibraryPath(ZAVO_TEST_PLAIN_MODULE_PATH);
  sys::ModuleHandle loaded = sys::LoadModule(module, sys::ModuleLoadMode::kNormal);
  ASSERT_NE(loaded, nullptr) << "the module itself loads";
  EXPECT_TRUE(sys::FreeModule(loaded));
  for (const auto mode : {sys::ModuleLoadMode::kNormal, sys::ModuleLoadMode::kDataOnly}) {
    loaded = sys::LoadModule(WithNul(module, u".tmp"), mode);
    EXPECT_EQ(loaded, nullptr);
    // The failure is already recorded; this only gives back the unexpected handle, so the result
    // is dropped.
    if (loaded != nullptr) static_cast<void>(sys::FreeModule(loaded));
  }
}

}  // namespace
