// The file search that packs full paths into one FileList block, descending into subfolders.
#include <cstring>
#include <limits>
#include <string>

#include "encoder/folder_entries.h"
#include "files/folder_walk.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"
#include "zavo/encoder/file_search.h"

namespace Korrin {
namespace {

// The found paths, each followed by its zero byte, one after another.
struct PackedPaths {
  std::string bytes;
  std::size_t count = 0;

  void Add(const StringA& path) {
    bytes.append(path);
    bytes.push_back('\0');
    ++count;
  }
};

// The folders a recursive search has entered, as the folder listings keep them: a folder
// entered already (a link back to a folder above, or to one searched before) is listed as an
// entry rather than searched again; a folder whose identity cannot be read is searched, and
// fails as it would have.
using folder_walk::EnteredFolders;
using folder_walk::EnterOnce;

// The entries of `folder` that match `pattern`; with `entered` (a recursive search), matching
// subfolders not entered yet are searched in place of being listed. Paths have no length
// limit. A subfolder path gets one separator after its folder, as the entries do, even when the
// folder was given ending in one.
[[nodiscard]] ResultCode SearchTree(const StringA& folder, const StringA& pattern,
                                    EnteredFolders* entered, PackedPaths& paths) {
  // An empty folder is no folder (it cannot be made current), not the root.
  if (folder.empty()) return kErr_PathNotFound;
  const StringA prefix = folder_entries::WithSeparator(folder);
  return folder_entries::ForEach(prefix, pattern, [&](const StringA& name, bool isFolder) {
    StringA path = prefix + name;
    if (isFolder && entered != nullptr && EnterOnce(path, *entered)) {
      return SearchTree(path, pattern, entered, paths);
    }
    paths.Add(path);
    return ResultCode{0};
  });
}

[[nodiscard]] ResultCode SearchTree(const StringA& folder, const StringA& pattern, bool recurse,
                                    PackedPaths& paths) {
  if (!recurse) return SearchTree(folder, pattern, nullptr, paths);
  EnteredFolders entered;
  EnterOnce(folder, entered);
  return SearchTree(folder, pattern, &entered, paths);
}

unsigned long long BlockSize(const PackedPaths& paths) {
  return sizeof(FileList) + sizeof(char*) * paths.count + paths.bytes.size();
}

// Lays the list out in the block: the record, the pointer array, the names.
void Fill(FileList& list, const PackedPaths& paths) {
  auto* array =
      reinterpret_cast<char**>(reinterpret_cast<unsigned char*>(&list) + sizeof(FileList));
  char* text = reinterpret_cast<char*>(array + paths.count);
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the bytes end with a name's zero
  std::memcpy(text, paths.bytes.data(), paths.bytes.size());
  list.count = static_cast<std::uint32_t>(paths.count);
  list.names = array;
  for (std::size_t index = 0; index < paths.count; ++index) {
    array[index] = text;
    text += std::strlen(text) + 1;
  }
}

}  // namespace

ResultCode VUtilsFindFilesFromName(const char* pattern, const char* folder, FileList* list,
                                   std::uint32_t* size, std::uint32_t noRecursion) {
  if (size == nullptr) return 0;
  if (folder == nullptr) return kErr_PathNotFound;
  PackedPaths paths;
  if (pattern != nullptr) {
    if (const ResultCode result = SearchTree(folder, pattern, noRecursion == 0, paths)) {
      return result;
    }
  } else if (*folder == '\0') {
    return kErr_PathNotFound;
  } else if (const ResultCode result =
                 folder_entries::NothingFound(folder_entries::WithSeparator(StringA(folder)))) {
    return result;
  }
  const unsigned long long needed = BlockSize(paths);
  // A list whose size does not fit the count cannot be described to the caller.
  if (needed > std::numeric_limits<std::uint32_t>::max()) return kErr_Failed;
  const auto blockSize = static_cast<std::uint32_t>(needed);
  // The caller's count holds the size of its block on the second call: a block made for a
  // smaller list is not written past its end.
  if (list != nullptr && blockSize > *size) {
    *size = blockSize;
    return kErr_BadParameter;
  }
  if (list != nullptr) Fill(*list, paths);
  *size = blockSize;
  return 0;
}

}  // namespace Korrin
