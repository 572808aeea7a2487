// A path that holds a NUL names no file: every file function refuses it on its own error path
// (false, null, or its exception) and never reaches the file that the text before the NUL
// names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scoped_environment.h"
#include "test_support.h"
#include "zavo/files.h"
#include "zavo/frame/exceptions.h"
#include "zavo/io.h"

namespace {

namespace fs = std::filesystem;
namespace PU = Korrin::PathUtilities;
using Korrin::FileUtils::CFileSpec;
using Korrin::FileUtils::Folder;

String16 WithNul(String16 path, const char16_t* rest) {
  path += u'\0';
  path += rest;
  return path;
}

// Each answer is true when the call reports success (or, for a query, a yes).
TEST(PathWithNulTest, EveryFileFunctionRefusesIt) {
  zavo_test::TempFolder root;
  const zavo_test::ScopedEnvironmentVariable trash("XDG_DATA_HOME",
                                                   (root.path() / "data").string().c_str());
  zavo_test::WriteWholeFile(root.path() / "victim", "precious");
  zavo_test::WriteWholeFile(root.path() / "source", "other");
  fs::create_directory(root.path() / "den");
  const String16 victim = WithNul(root.LibraryPath("victim"), u".tmp");
  const String16 den = WithNul(root.LibraryPath("den"), u"x");
  const String16 fresh = WithNul(root.LibraryPath("fresh"), u"x");
  const StringA narrowDen = (root.path() / "den").string() + '\0' + "x";
  const StringA narrowFresh = (root.path() / "fresh").string() + '\0' + "x";

  struct Case {
    const char* what;
    std::function<bool()> succeeds;
  };
  const Case cases[] = {
      {"ZavoDeleteFile", [&] { return PU::ZavoDeleteFile(victim) != 0; }},
      {"ZavoMoveToTrash", [&] { return PU::ZavoMoveToTrash(victim) != 0; }},
      {"ZavoMoveFile", [&] { return PU::ZavoMoveFile(victim, root.LibraryPath("moved")) != 0; }},
      {"ZavoCopyFile", [&] { return PU::ZavoCopyFile(root.LibraryPath("source"), victim) != 0; }},
      {"ZavoCopyFileEx",
       [&] {
         return PU::ZavoCopyFileEx(root.LibraryPath("source"), victim, nullptr, nullptr) != 0;
       }},
      {"PathUtilities::ExistsOnDisk", [&] { return PU::ExistsOnDisk(victim) != 0; }},
      {"PathUtilities::IsFolder", [&] { return PU::IsFolder(den) != 0; }},
      {"Folder::IsFolder", [&] { return Folder::IsFolder(den) != 0; }},
      {"Folder::CreateOnDisk", [&] { return Folder::CreateOnDisk(fresh) != 0; }},
      {"PathUtils::ExistsOnDisk (wide)",
       [&] { return Korrin::PathUtils::ExistsOnDisk(victim) != 0; }},
      {"PathUtils::IsFolder (wide)", [&] { return Korrin::PathUtils::IsFolder(den) != 0; }},
      {"PathUtils::IsFolder (narrow)", [&] { return Korrin::PathUtils::IsFolder(narrowDen) != 0; }},
      {"narrow Folder::CreateOnDisk", [&] { return Korrin::Folder::CreateOnDisk(narrowFresh); }},
      {"OpenAsCFile",
       [&] {
         std::FILE* file = Korrin::FileUtils::OpenAsCFile(victim, "wb");
         if (file != nullptr) static_cast<void>(Korrin::FileUtils::CloseCFile(file));
         return file != nullptr;
       }},
      {"CFileSpec::OpenWriteStream",
       [&] {
         Korrin::CWriteStream* stream =
             CFileSpec(victim).OpenWriteStream(Korrin::kByteOrder_LittleEndian);
         if (stream != nullptr) stream->Release();
         return stream != nullptr;
       }},
      {"ZavoGetTempFileName",
       [&] {
         String16 prefix = u"tmp";
         try {
           PU::ZavoGetTempFileName(den, prefix);
         } catch (const Korrin::PathUtilities::NotAValidFolderPath&) {
           return false;
         }
         return true;
       }},
  };
  for (const Case& test : cases) {
    EXPECT_FALSE(test.succeeds()) << test.what;
    // What a call that reached the shorter path would change, checked and then put back.
    const fs::path victimFile = root.path() / "victim";
    EXPECT_TRUE(fs::exists(victimFile) && zavo_test::ReadWholeFile(victimFile) == "precious")
        << test.what;
    EXPECT_TRUE(fs::is_empty(root.path() / "den")) << test.what;
    EXPECT_FALSE(fs::exists(root.path() / "fresh")) << test.what;
    zavo_test::WriteWholeFile(victimFile, "precious");
    fs::remove_all(root.path() / "den");
    fs::create_directory(root.path() / "den");
    fs::remove_all(root.path() / "fresh");
  }

  // A file spec or a listing of such a path does not stand for the shorter path.
  EXPECT_EQ(CFileSpec(victim).ZavoGetFullPathName(), u"");
  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(WithNul(root.LibraryPath(), u"den"))
      .GetContainedFileAndFolderList(files, folders);
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(folders.empty());
}

}  // namespace
