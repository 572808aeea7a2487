// The home drive and path on POSIX. The Windows variables are honoured when a user sets them;
// otherwise the home is HOME alone, with no drive.
#include "platform/user_profile.h"

#include <cstdlib>

#include "platform/environment.h"
#include "platform/posix/path_translation.h"

namespace sys {
namespace {

bool WindowsProfileSet() {
  return std::getenv("HOMEDRIVE") != nullptr || std::getenv("HOMEPATH") != nullptr;
}

}  // namespace

String16 HomeDrive() {
  if (!WindowsProfileSet()) return {};
  return GetEnvironmentVariable("HOMEDRIVE").value_or(String16());
}

String16 HomePath() {
  if (WindowsProfileSet()) return GetEnvironmentVariable("HOMEPATH").value_or(String16());
  const char* home = std::getenv("HOME");
  return home == nullptr ? String16() : posix::FromSystemPath(home);
}

}  // namespace sys
