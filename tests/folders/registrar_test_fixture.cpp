// What the registrar's tests share: the child's answers by kind and reading the saved registry.
#include "registrar_test_fixture.h"

#include <algorithm>

#include "ostrum/utility.h"

namespace zavo_test {

std::vector<Answer> AnswersTo(const ChildRun& run, const std::string& command) {
  std::vector<Answer> answers;
  for (const ChildAnswer& fields : run.answers) {
    // The code and the file are counted from the end of the line, so {"register", "Y:\New", "0",
    // "a.vpc"} gives code 0 and "a.vpc". Shorter answers, such as the two fields of "pid", are
    // passed over.
    if (fields.size() >= 3 && fields[0] == command) {
      answers.push_back(
          {static_cast<ResultCode>(std::stoul(fields[fields.size() - 2])), fields.back()});
    }
  }
  return answers;
}

std::string LibraryFolder(const std::filesystem::path& folder) {
  std::string text = folder.string();
  // "/tmp/t/Cache" becomes "\tmp\t\Cache\". The closing backslash is added without a look at the
  // end, so `folder` must not end in a separator.
  std::replace(text.begin(), text.end(), '/', '\\');
  return text + '\\';
}

std::string SavedCacheFile(ostrum::proplist::PropList& registry, const std::string& key) {
  ostrum::proplist::PropList* registration = registry.FindChild(String8(key.begin(), key.end()));
  String16 file;
  // A missing registration and one without a CacheFile value both come back as an empty string.
  if (registration == nullptr || !registration->GetValue(u8"CacheFile", file)) return {};
  const String8 text = ostrum::utility::UTF16to8(file);
  return std::string(text.begin(), text.end());
}

ChildRun FolderRegistrarTest::Run(const std::vector<std::string>& commands) const {
  ChildRun run = RunRegistrarChild(LibraryFolder(CachePath()), commands);
  // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
  // value. The test goes on with the run it gets.
  EXPECT_EQ(run.exitStatus, 0);
  return run;
}

StartedChild FolderRegistrarTest::Start(const std::vector<std::string>& commands) const {
  return StartRegistrarChild(LibraryFolder(CachePath()), commands);
}

void FolderRegistrarTest::LoadSavedRegistry(ostrum::proplist::PropList& registry) const {
  ostrum::proplist::utils::LoadPropList(ToLibraryPath(MasterListPath()), registry, false);
}

}  // namespace zavo_test
