// The walk over a folder's matching entries that the file searches share, in the system code
// page or in UTF-16. The folder is searched by its full path, never by making it current.
#pragma once

#include <string_view>

#include "files/path_text_rules.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/file_system_narrow.h"
#include "platform/folder_search.h"
#include "zavo/frame/result_codes.h"

namespace Korrin::folder_entries {

template <class Text>
struct Traits;

template <>
struct Traits<String16> {
  using Search = sys::FolderSearch;
  using Entry = sys::FoundEntry;
  static bool IsFolder(const String16& path) { return sys::PathIsFolder(path); }
  static bool EndsWithSeparator(const String16& path) {
    return !path.empty() && path.back() == u'\\';
  }
};

template <>
struct Traits<StringA> {
  using Search = sys::FolderSearchA;
  using Entry = sys::FoundEntryA;
  static bool IsFolder(const StringA& path) { return sys::PathIsFolderA(path); }
  // The last character, read by the code page's rules: in a double-byte code page the byte of
  // a backslash can also be the second half of another character.
  static bool EndsWithSeparator(const StringA& path) {
    if (path.empty() || path.back() != '\\') return false;
    const auto wide = sys::SystemCodePageToUTF16(path.c_str());
    return wide && !wide->empty() && wide->back() == u'\\';
  }
};

// The folder with one trailing separator: the prefix of every entry's path.
template <class Text>
Text WithSeparator(const Text& folder) {
  return Traits<Text>::EndsWithSeparator(folder) ? folder : folder + Text(1, '\\');
}

// A pattern that carries its own root names its folder itself.
template <class Text>
bool IsRooted(const Text& pattern) {
  return (!pattern.empty() && (pattern[0] == '\\' || pattern[0] == '/')) ||
         (pattern.size() >= 2 && pattern[1] == ':');
}

// What a search that can match nothing finds in the folder (given as `prefix`): nothing, or
// kErr_PathNotFound when the folder does not exist.
template <class Text>
[[nodiscard]] ResultCode NothingFound(const Text& prefix) {
  return Traits<Text>::IsFolder(prefix) ? 0 : kErr_PathNotFound;
}

// Calls `visit(name, isFolder)` for each entry of the folder (given as `prefix`, ending with a
// separator) that matches the pattern, "." and ".." left out, in the system's order. A visit
// that returns a code other than 0 ends the walk with it. kErr_PathNotFound when the folder
// does not exist or cannot be read; a pattern that matches nothing gives 0.
template <class Text, class Visit>
[[nodiscard]] ResultCode ForEach(const Text& prefix, const Text& pattern, Visit&& visit) {
  using Traits = Traits<Text>;
  if (!Traits::IsFolder(prefix)) return kErr_PathNotFound;
  typename Traits::Search search;
  typename Traits::Entry entry;
  const sys::Error error = search.First(IsRooted(pattern) ? pattern : prefix + pattern, entry);
  // Nothing matching, or a pattern naming a folder of its own that is missing, finds nothing.
  if (error == sys::Error::kFileNotFound || error == sys::Error::kPathNotFound ||
      error == sys::Error::kNoMoreFiles) {
    return 0;
  }
  if (error != sys::Error::kNone) return kErr_PathNotFound;
  do {
    if (PathText::IsDotEntry<typename Text::value_type>(entry.name)) continue;
    const bool isFolder = (entry.attributes & sys::kFileAttributeDirectory) != 0;
    if (const ResultCode result = visit(entry.name, isFolder)) return result;
  } while (search.Next(entry));
  return 0;
}

}  // namespace Korrin::folder_entries
