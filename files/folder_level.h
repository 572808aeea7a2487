// One level of a folder as the wide and the narrow folder objects list it, written once over
// the character type: each entry but "." and ".." by its full path, the subfolders as folder
// objects and the rest as files, in the system's order. Internal to the library.
#pragma once

#include <utility>
#include <vector>

#include "files/path_text_rules.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace Korrin::folder_level {

// Appends what the search `Search` (giving `Entry`s) finds for `pattern`, each entry's name
// put after `entryBase`; `makeFolder` turns a subfolder's path into its folder object, which
// only the folder type itself may construct. A folder that cannot be searched, or has no
// entry, appends nothing.
template <class Search, class Entry, class FolderType, class Text, class MakeFolder>
void Append(const Text& pattern, const Text& entryBase, std::vector<Text>& files,
            std::vector<FolderType>& folders, const MakeFolder& makeFolder) {
  Search search;
  Entry entry;
  if (search.First(pattern, entry) != sys::Error::kNone) return;
  do {
    if (PathText::IsDotEntry<typename Text::value_type>(entry.name)) continue;
    Text path = entryBase + entry.name;
    if ((entry.attributes & sys::kFileAttributeDirectory) != 0) {
      folders.push_back(makeFolder(std::move(path)));
    } else {
      files.push_back(std::move(path));
    }
  } while (search.Next(entry));
}

}  // namespace Korrin::folder_level
