// Translation between library-form paths and POSIX paths.
#include "platform/posix/path_translation.h"

#include <string_view>

#include "platform/unicode_codec.h"

namespace sys::posix {
namespace {

constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";
constexpr std::u16string_view kLongPrefix = u"\\\\?\\";

}  // namespace

std::optional<std::string> ToSystemPath(const String16& path) {
  std::u16string_view rest = path;
  std::string result;
  if (rest.starts_with(kLongUncPrefix)) {
    rest.remove_prefix(kLongUncPrefix.size());
    result = "//";
  } else if (rest.starts_with(kLongPrefix)) {
    rest.remove_prefix(kLongPrefix.size());
  }
  result.reserve(result.size() + rest.size() * 3);

  const char16_t* next = rest.data();
  const char16_t* const end = next + rest.size();
  char bytes[4];
  while (next != end) {
    const char32_t value = unicode::DecodeUTF16(next, end);
    if (unicode::IsSurrogate(value)) return std::nullopt;
    if (value == u'\\') {
      result.push_back('/');
      continue;
    }
    result.append(bytes, unicode::EncodeUTF8(value, bytes));
  }
  return result;
}

String16 FromSystemPath(const std::string& path) {
  String16 result;
  result.reserve(path.size());
  const char* next = path.data();
  const char* const end = next + path.size();
  char16_t units[2];
  while (next != end) {
    const char32_t value = unicode::DecodeUTF8(next, end);
    if (value == U'/') {
      result.push_back(u'\\');
      continue;
    }
    result.append(units, unicode::EncodeUTF16(value, units));
  }
  return result;
}

}  // namespace sys::posix
