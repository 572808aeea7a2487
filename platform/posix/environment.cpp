// Environment variables, POSIX side: the value's bytes decoded as UTF-8, nothing else changed.
// The environment promises no valid UTF-8; a malformed sequence becomes U+FFFD.
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

#include "platform/unicode_codec.h"

namespace sys {

std::optional<String16> GetEnvironmentVariable(const char* name) {
  if (name == nullptr) return std::nullopt;
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  const char* next = value;
  const char* const end = value + std::strlen(value);
  String16 text;
  text.reserve(static_cast<std::size_t>(end - next));
  char16_t units[2];
  while (next != end) {
    const char32_t codePoint = unicode::DecodeUTF8(next, end);
    text.append(units, unicode::EncodeUTF16(codePoint, units));
  }
  return text;
}

}  // namespace sys
