// The recursive folder listings' walk, wide and narrow alike: which folders it enters and how
// one level is listed. Internal to the library.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"

namespace Korrin::folder_walk {

// The folders a recursive walk has entered, by identity. A link back to a folder above, or to
// any folder the walk has entered already, is not entered again: a loop of links ends and no
// file is listed twice. A link to a folder not entered yet is followed, as someone who linked a
// folder into the tree expects; whichever path reaches a folder first is the one walked. A
// folder whose identity cannot be read is entered, and its own listing finds what it can.
using EnteredFolders = std::set<sys::FolderIdentity>;

// True when the folder at `path` was not entered yet, and is now.
inline bool EnterOnce(const String16& path, EnteredFolders& entered) {
  sys::FolderIdentity identity{};
  if (sys::IdentifyFolder(path, identity) != sys::Error::kNone) return true;
  return entered.insert(identity).second;
}

inline bool EnterOnce(const StringA& path, EnteredFolders& entered) {
  sys::FolderIdentity identity{};
  if (sys::IdentifyFolderA(path, identity) != sys::Error::kNone) return true;
  return entered.insert(identity).second;
}

// Lists one level of `folder`: the files that `keep` keeps, and the subfolders. With `entered`
// (a recursive listing) the subfolders not entered yet are listed in turn, and a subfolder is
// reported only when a file was found under it; without, every subfolder is reported.
template <class FolderType, class Text, class Keep>
void ListLevel(const FolderType& folder, const Keep& keep, std::vector<Text>& files,
               std::vector<FolderType>& folders, EnteredFolders* entered) {
  std::vector<Text> levelFiles;
  std::vector<FolderType> levelFolders;
  folder.GetContainedFileAndFolderList(levelFiles, levelFolders);

  if (entered != nullptr) {
    std::size_t filesBefore = files.size();
    for (const FolderType& subfolder : levelFolders) {
      if (!EnterOnce(subfolder.GetFullPath(), *entered)) continue;
      ListLevel(subfolder, keep, files, folders, entered);
      if (files.size() > filesBefore) {
        folders.push_back(subfolder);
        filesBefore = files.size();
      }
    }
  } else {
    folders.insert(folders.end(), levelFolders.begin(), levelFolders.end());
  }

  for (Text& file : levelFiles) {
    if (keep(file)) files.push_back(std::move(file));
  }
}

// The whole listing of `folder`, recursive or one level.
template <class FolderType, class Text, class Keep>
void List(const FolderType& folder, const Keep& keep, std::vector<Text>& files,
          std::vector<FolderType>& folders, bool recursive) {
  if (!recursive) {
    ListLevel(folder, keep, files, folders, nullptr);
    return;
  }
  EnteredFolders entered;
  EnterOnce(folder.GetFullPath(), entered);
  ListLevel(folder, keep, files, folders, &entered);
}

}  // namespace Korrin::folder_walk
