// The user's home drive and home path, Windows side: the system's own "HOMEDRIVE" and
// "HOMEPATH" variables.
#include "platform/user_profile.h"

#include "platform/environment.h"

namespace sys {

String16 HomeDrive() { return GetEnvironmentVariable("HOMEDRIVE").value_or(String16()); }

String16 HomePath() { return GetEnvironmentVariable("HOMEPATH").value_or(String16()); }

}  // namespace sys
