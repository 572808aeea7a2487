// Environment variables, POSIX side: the value's bytes decoded as UTF-8, nothing else changed.
// The environment promises no valid UTF-8; a byte that does not decode comes up as system names
// do (platform/posix/path_translation.h), so that a folder named in a variable can be reached.
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

#include "platform/posix/path_translation.h"

namespace sys {

std::optional<String16> GetEnvironmentVariable(const char* name) {
  if (name == nullptr) return std::nullopt;
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return posix::FromSystemText(value, std::strlen(value));
}

}  // namespace sys
