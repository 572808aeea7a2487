// The file searches that collect new strings into a caller's vector, one folder deep.
#include "zavo/encoder/file_search.h"

#include <algorithm>
#include <memory>

#include "encoder/folder_entries.h"

namespace Korrin {
namespace {

template <class Unit>
std::unique_ptr<Unit[]> NewString(const std::basic_string<Unit>& text) {
  std::unique_ptr<Unit[]> copy(new Unit[text.size() + 1]);
  std::copy(text.begin(), text.end(), copy.get());
  copy[text.size()] = Unit{};
  return copy;
}

// Searches `folder` for the files that match `pattern`, appending each as the folder without
// one trailing '\', a '\' and the name (or the name alone).
template <class Unit>
[[nodiscard]] ResultCode FindFiles(std::vector<Unit*>& results, const Unit* folder,
                                   const Unit* pattern, bool fullPaths) {
  using Text = std::basic_string<Unit>;
  if (folder == nullptr) return 0;
  // An empty folder is no folder (it cannot be made current), not the root.
  if (*folder == Unit{}) return kErr_PathNotFound;
  const Text prefix = folder_entries::WithSeparator(Text(folder));
  if (pattern == nullptr) return folder_entries::NothingFound(prefix);

  // Collected first, so that a folder that fails halfway adds nothing.
  std::vector<std::unique_ptr<Unit[]>> found;
  const ResultCode result =
      folder_entries::ForEach(prefix, Text(pattern), [&](const Text& name, bool isFolder) {
        if (!isFolder) found.push_back(NewString(fullPaths ? prefix + name : name));
        return ResultCode{0};
      });
  if (result != 0) return result;
  results.reserve(results.size() + found.size());
  for (auto& text : found) results.push_back(text.release());
  return 0;
}

}  // namespace

ResultCode VUtilsFindFilesFromName(std::vector<char*>& results, const char* folder,
                                   const char* pattern, IVServicesManager*) {
  return FindFiles(results, folder, pattern, true);
}

ResultCode VUtilsFindFilesFromName(std::vector<char16_t*>& results, const char16_t* folder,
                                   const char16_t* pattern, IVServicesManager*,
                                   unsigned char fullPaths) {
  return FindFiles(results, folder, pattern, fullPaths != 0);
}

}  // namespace Korrin
