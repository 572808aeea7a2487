// The narrow folder search: each entry's name in the system code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"
#include "scoped_environment.h"
#include "seam_error_printer.h"
#include "test_support.h"

namespace {

using zavo_test::ScopedEnvironmentVariable;
using zavo_test::TempFolder;

struct Listed {
  std::string name;
  bool isFolder;
  bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& listed, std::ostream* out) {
  *out << '"' << listed.name << '"' << (listed.isFolder ? " (folder)" : "");
}

std::vector<Listed> SearchA(const StringA& pattern) {
  std::vector<Listed> listed;
  sys::FolderSearchA search;
  sys::FoundEntryA entry;
  if (search.First(pattern, entry) != sys::Error::kNone) return listed;
  do {
    if (entry.name == "." || entry.name == "..") continue;
    listed.push_back({entry.name, (entry.attributes & sys::kFileAttributeDirectory) != 0});
  } while (search.Next(entry));
  std::sort(listed.begin(), listed.end(),
            [](const Listed& a, const Listed& b) { return a.name < b.name; });
  return listed;
}

// A name the code page cannot hold reads with a '?' for the character it lacks, as the
// system's narrow search gives it, and the entry is still found; where the code page does hold
// the character, the name reads in the code page's form.
TEST(NarrowFolderSearchTest, ANameTheCodePageLacksReadsWithAQuestionMark) {
  // On POSIX the code page follows the locale, and the classic one holds 7-bit text alone. No
  // single-byte Windows code page has U+65E5, nor a stand-in for it.
  const ScopedEnvironmentVariable locale("LC_ALL", "C");
  TempFolder root;
  const String16 file = u"caf\u65e5.txt";
  const String16 subfolder = u"sub\u65e5";
  std::ofstream(root.path() / std::filesystem::path(file)) << "x";
  std::ofstream(root.path() / "plain.txt") << "x";
  std::filesystem::create_directory(root.path() / std::filesystem::path(subfolder));

  const auto folder = sys::UTF16ToSystemCodePage(root.LibraryPath());
  ASSERT_TRUE(folder) << "the temporary folder's path must be in the code page";
  const std::vector<Listed> expected{
      {sys::UTF16ToSystemCodePage(file).value_or("caf?.txt"), false},
      {"plain.txt", false},
      {sys::UTF16ToSystemCodePage(subfolder).value_or("sub?"), true},
  };
  EXPECT_EQ(SearchA(*folder + "*"), expected);
}

}  // namespace
