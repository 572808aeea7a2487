// Making a library-form path absolute against the current directory, drive-relative and
// rooted forms included, before it takes the long-path prefix.
#include "io/absolute_path.h"

#include <cstddef>

#include "platform/current_directory.h"
#include "zavo/files/path_normalization.h"

namespace Korrin {
namespace {

bool IsSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

bool HasDrive(const String16& path) { return path.size() >= 2 && path[1] == u':'; }

char16_t UpperAscii(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool SameDrive(const String16& left, const String16& right) {
  return HasDrive(left) && HasDrive(right) && UpperAscii(left[0]) == UpperAscii(right[0]);
}

// The length of the root of an absolute library-form path: "C:\" (3), "\\server\share\" up to
// and including the separator after the share, "\" (1) for a path rooted without a drive.
std::size_t RootLength(const String16& path) {
  if (HasDrive(path)) return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t separators = 0;
    for (std::size_t index = 2; index < path.size(); ++index) {
      if (IsSeparator(path[index]) && ++separators == 2) return index + 1;
    }
    return path.size();
  }
  return path.empty() || !IsSeparator(path[0]) ? 0 : 1;
}

// The root without its closing separator: "C:", "\\server\share", or empty for a root "\".
String16 RootWithoutSeparator(const String16& directory) {
  String16 root = directory.substr(0, RootLength(directory));
  if (!root.empty() && IsSeparator(root.back())) root.pop_back();
  return root;
}

// Appends the segments of `relative` to the absolute `base`, resolving "." and "..".
String16 Resolve(String16 base, const String16& relative) {
  const std::size_t rootLength = RootLength(base);
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    const String16 segment = relative.substr(start, end - start);
    if (segment == u"..") {
      while (base.size() > rootLength && IsSeparator(base.back())) base.pop_back();
      while (base.size() > rootLength && !IsSeparator(base.back())) base.pop_back();
    } else if (!segment.empty() && segment != u".") {
      if (!base.empty() && !IsSeparator(base.back())) base.push_back(u'\\');
      base.append(segment);
    }
    // Keep a separator that ends the relative path: it says the path names a folder.
    if (end == relative.size() && end > 0 && IsSeparator(relative.back()) && !base.empty() &&
        !IsSeparator(base.back())) {
      base.push_back(u'\\');
    }
    start = end + 1;
  }
  // ".." at the end leaves the separator of the folder it stepped out of.
  if (!(relative.size() > 0 && IsSeparator(relative.back())) && base.size() > rootLength &&
      IsSeparator(base.back())) {
    base.pop_back();
  }
  return base;
}

}  // namespace

bool IsAbsoluteOrEmpty(const String16& path) {
  if (path.empty() || PathUtilities::IsNormalizedPath(path)) return true;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  return HasDrive(path) && path.size() >= 3 && IsSeparator(path[2]);
}

String16 AbsolutePathFrom(const String16& path, const String16& currentDirectory) {
  if (IsAbsoluteOrEmpty(path)) return path;
  if (IsSeparator(path[0])) return RootWithoutSeparator(currentDirectory) + path;
  if (HasDrive(path)) {
    const String16 rest = path.substr(2);
    if (SameDrive(path, currentDirectory)) return Resolve(currentDirectory, rest);
    return Resolve(path.substr(0, 2) + u'\\', rest);
  }
  return Resolve(currentDirectory, path);
}

std::optional<String16> AbsolutePath(const String16& path) {
  if (IsAbsoluteOrEmpty(path)) return path;
  const std::optional<String16> currentDirectory = sys::CurrentDirectory();
  if (!currentDirectory) return std::nullopt;
  return AbsolutePathFrom(path, *currentDirectory);
}

}  // namespace Korrin
