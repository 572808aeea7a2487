// Adding and removing the Windows long-path prefix ("\\?\", "\\?\UNC"); text only.
#include "zavo/files/path_normalization.h"

#include <string_view>

namespace Korrin::PathUtilities {
namespace {

// Backslashes, question mark and "UNC", written with C++ escapes.
constexpr std::u16string_view kLongPathPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC";
constexpr std::u16string_view kUncPrefix = u"\\\\";

bool StartsWith(const String16& path, std::u16string_view prefix) {
  return std::u16string_view(path).substr(0, prefix.size()) == prefix;
}

}  // namespace

unsigned char IsNormalizedPath(const String16& path) {
  return StartsWith(path, kLongPathPrefix) ? 1 : 0;
}

String16 ToNormalizedPath(const String16& path) {
  if (StartsWith(path, kLongPathPrefix)) return path;
  String16 normalized;
  if (StartsWith(path, kUncPrefix)) {
    // \\server\share: the first backslash gives way to \\?\UNC, the second stays.
    normalized.reserve(kLongUncPrefix.size() + path.size() - 1);
    normalized.append(kLongUncPrefix).append(path, 1);
  } else {
    normalized.reserve(kLongPathPrefix.size() + path.size());
    normalized.append(kLongPathPrefix).append(path);
  }
  return normalized;
}

String16 RemovePathNormalization(const String16& path) {
  if (StartsWith(path, kLongUncPrefix)) {
    return String16(u"\\").append(path, kLongUncPrefix.size());
  }
  if (StartsWith(path, kLongPathPrefix)) return path.substr(kLongPathPrefix.size());
  return path;
}

}  // namespace Korrin::PathUtilities
