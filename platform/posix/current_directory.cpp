// The process's current directory on POSIX: getcwd(3), in the library's path form.
#include "platform/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/path_translation.h"

namespace sys {

std::optional<String16> CurrentDirectory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return posix::FromSystemPath(buffer);
}

}  // namespace sys
