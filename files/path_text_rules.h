// The textual path rules shared by the wide and the narrow path functions, written once over
// the character type. They read a path as the C runtime and the shell read a C string: up to
// its first NUL. Every rule is one pass over the text and never reads past its end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace Korrin::PathText {

template <class Char>
constexpr bool IsBackslash(Char c) {
  return c == Char('\\');
}

template <class Char>
constexpr bool IsSeparator(Char c) {
  return c == Char('\\') || c == Char('/');
}

// The text as a C string sees it: everything before the first NUL.
template <class Char>
std::basic_string_view<Char> AsCString(const std::basic_string<Char>& text) {
  std::basic_string_view<Char> view(text);
  const std::size_t nul = view.find(Char(0));
  return nul == std::basic_string_view<Char>::npos ? view : view.substr(0, nul);
}

// Where the four components of a path end (drive, folder, title, extension, in that order),
// by the runtime library's split rules: a drive is the first two characters when the second
// is a colon; the folder runs through the last '\' or '/'; the extension starts at the last
// '.' that lies after the folder.
struct PathSplit {
  std::size_t driveEnd;
  std::size_t folderEnd;
  std::size_t titleEnd;
  std::size_t end;
};

template <class Char>
PathSplit SplitPositions(std::basic_string_view<Char> path) {
  PathSplit split{};
  split.end = path.size();
  split.driveEnd = (path.size() >= 2 && path[1] == Char(':')) ? 2 : 0;
  split.folderEnd = split.driveEnd;
  std::size_t lastDot = std::basic_string_view<Char>::npos;
  for (std::size_t i = split.driveEnd; i < path.size(); ++i) {
    if (IsSeparator(path[i]))
      split.folderEnd = i + 1;
    else if (path[i] == Char('.'))
      lastDot = i;
  }
  const bool dotInName =
      lastDot != std::basic_string_view<Char>::npos && lastDot >= split.folderEnd;
  split.titleEnd = dotInName ? lastDot : split.end;
  return split;
}

template <class Char>
struct PathParts {
  std::basic_string_view<Char> drive, folder, title, extension;
};

template <class Char>
PathParts<Char> Split(std::basic_string_view<Char> path) {
  const PathSplit at = SplitPositions(path);
  return {path.substr(0, at.driveEnd), path.substr(at.driveEnd, at.folderEnd - at.driveEnd),
          path.substr(at.folderEnd, at.titleEnd - at.folderEnd), path.substr(at.titleEnd)};
}

// The four components of the text up to its first NUL.
template <class Char>
PathParts<Char> SplitCString(const std::basic_string<Char>& path) {
  return Split(AsCString(path));
}

// Copies each component into its buffer, terminated; a null buffer is skipped.
template <class Char>
void CopyComponents(const PathParts<Char>& parts, Char* drive, Char* folder, Char* title,
                    Char* extension) {
  const auto copy = [](std::basic_string_view<Char> component, Char* buffer) {
    if (buffer == nullptr) return;
    *std::copy(component.begin(), component.end(), buffer) = Char(0);
  };
  copy(parts.drive, drive);
  copy(parts.folder, folder);
  copy(parts.title, title);
  copy(parts.extension, extension);
}

// The shell's root test: "\", "X:\", and "\\" followed by at most one more backslash
// ("\\server", "\\server\share").
template <class Char>
bool IsRoot(std::basic_string_view<Char> path) {
  if (path.empty()) return false;
  if (IsBackslash(path[0])) {
    if (path.size() == 1) return true;
    if (!IsBackslash(path[1])) return false;
    std::size_t backslashes = 0;
    for (std::size_t i = 2; i < path.size(); ++i) {
      if (IsBackslash(path[i])) ++backslashes;
    }
    return backslashes <= 1;
  }
  return path.size() == 3 && path[1] == Char(':') && IsBackslash(path[2]);
}

// The length of the text with one trailing backslash removed, unless the text is a root
// (C:\ and \ keep theirs). Only a backslash counts: a trailing '/' stays.
template <class Char>
std::size_t LengthWithoutTrailingBackslash(std::basic_string_view<Char> path) {
  if (path.empty() || !IsBackslash(path.back()) || IsRoot(path)) return path.size();
  return path.size() - 1;
}

// Where the shell finds the extension: the last '.' after the last backslash, unless a space
// follows it; the end of the text when there is none. A '/' does not end a name here.
template <class Char>
std::size_t ExtensionStart(std::basic_string_view<Char> path) {
  std::size_t lastDot = path.size();
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsBackslash(path[i]) || path[i] == Char(' '))
      lastDot = path.size();
    else if (path[i] == Char('.'))
      lastDot = i;
  }
  return lastDot;
}

// Where the shell finds the last name: after the last '\', '/' or ':' that is followed by a
// character other than a separator; the start of the text when there is none.
template <class Char>
std::size_t FileNameStart(std::basic_string_view<Char> path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const bool marks = IsSeparator(path[i]) || path[i] == Char(':');
    if (marks && !IsSeparator(path[i + 1])) start = i + 1;
  }
  return start;
}

// The last name of a folder component, its trailing backslash left out.
template <class Char>
std::basic_string_view<Char> LastFolderName(std::basic_string_view<Char> folder) {
  const std::basic_string_view<Char> trimmed =
      folder.substr(0, LengthWithoutTrailingBackslash(folder));
  return trimmed.substr(FileNameStart(trimmed));
}

// "." or "..", the entries a folder listing leaves out.
template <class Char>
bool IsDotEntry(std::basic_string_view<Char> name) {
  return !name.empty() && name.size() <= 2 &&
         name.find_first_not_of(Char('.')) == std::basic_string_view<Char>::npos;
}

// The length of "server\share" at the start of the text: up to its second backslash.
template <class Char>
std::size_t ShareNameLength(std::basic_string_view<Char> text) {
  const std::size_t first = text.find(Char('\\'));
  if (first == std::basic_string_view<Char>::npos) return text.size();
  const std::size_t second = text.find(Char('\\'), first + 1);
  return second == std::basic_string_view<Char>::npos ? text.size() : second;
}

template <class Char>
constexpr Char kLongPathPrefix[] = {Char('\\'), Char('\\'), Char('?'), Char('\\'), Char(0)};
template <class Char>
constexpr Char kLongUncPrefix[] = {Char('\\'), Char('\\'), Char('?'),  Char('\\'), Char('U'),
                                   Char('N'),  Char('C'),  Char('\\'), Char(0)};

template <class Char>
std::size_t RootLengthWithoutPrefix(std::basic_string_view<Char> path) {
  if (path.size() >= 2 && IsBackslash(path[0]) && IsBackslash(path[1])) {
    return 2 + ShareNameLength(path.substr(2));
  }
  if (!path.empty() && IsBackslash(path[0])) return 1;
  if (path.size() >= 3 && path[1] == Char(':') && IsBackslash(path[2])) return 3;
  return 0;
}

// The length of the path's root, 0 when it has none. For the ordinary forms this is the root
// the shell reports when it strips a path to its root: "C:\" for a drive path, "\\server\share"
// for a share, "\" for a path rooted without a drive, nothing for a relative or drive-relative
// path (C:clip.mov). The shell's answers for odd forms are not kept where they are unsound:
// a path in long-path form has the root of the path behind its prefix, prefix included
// ("\\?\C:\", "\\?\UNC\server\share"), and a share or a rooted path keeps its root whatever
// colons follow. Linear, where stripping name after name would be quadratic.
template <class Char>
std::size_t RootLength(std::basic_string_view<Char> path) {
  const std::basic_string_view<Char> longUnc(kLongUncPrefix<Char>);
  const std::basic_string_view<Char> longPath(kLongPathPrefix<Char>);
  if (path.substr(0, longUnc.size()) == longUnc) {
    return longUnc.size() + ShareNameLength(path.substr(longUnc.size()));
  }
  if (path.substr(0, longPath.size()) == longPath) {
    const std::size_t inner = RootLengthWithoutPrefix(path.substr(longPath.size()));
    return inner == 0 ? 0 : longPath.size() + inner;
  }
  return RootLengthWithoutPrefix(path);
}

// ASCII letters folded to lower case; every other unit as it is.
template <class Char>
constexpr Char FoldAscii(Char c) {
  return (c >= Char('A') && c <= Char('Z')) ? Char(c - Char('A') + Char('a')) : c;
}

// True when `needle` occurs in `text`, A to Z compared without regard to case and every other
// unit exactly. An empty needle occurs everywhere.
template <class Char>
bool ContainsIgnoringAsciiCase(std::basic_string_view<Char> text,
                               std::basic_string_view<Char> needle) {
  if (needle.size() > text.size()) return false;
  for (std::size_t start = 0; start + needle.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < needle.size() && FoldAscii(text[start + i]) == FoldAscii(needle[i])) ++i;
    if (i == needle.size()) return true;
  }
  return false;
}

template <class Char>
bool EqualIgnoringAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace Korrin::PathText
